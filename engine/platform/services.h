// Where the game finds its outside services: haptics, the URL opener, the publisher kit, ad mediation,
// event analytics, attribution. Every one is plugged in the same way.
//
// A service is an interface that names its local implementation, the one a desktop or a headless run
// uses until something else is installed:
//
//     class Haptics {
//     public:
//         using Local = HeadlessHaptics;  // default-constructible, derives from Haptics
//         virtual void Haptic(HapticKind kind, bool fallbackToVibration) = 0;
//     };
//
//     Services::Get<Haptics>().Haptic(kind, false);        // the current implementation
//     auto previous = Services::Set<Haptics>(mine);        // install, get the previous one back
//     Services::Set<Haptics>(nullptr);                     // a fresh local implementation again
//     Services::Reset();                                   // every service back to a fresh local one
//
// A phone build installs its SDK bindings at start-up; tests install recorders and put the previous
// implementation back, or call Services::Reset() (ResetProcessState() in game/ also clears the event
// bus's Last records). The current implementation is shared: whoever installed it may keep a pointer to
// read what it recorded. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace ck {

template <class Interface>
concept Service = requires {
    typename Interface::Local;
}
&&std::derived_from<typename Interface::Local, Interface>&&
    std::default_initializable<typename Interface::Local>;

class Services {
public:
    Services() = delete;

    // The current implementation of `I`; a local one until another is set.
    template <Service I>
    static I& Get() {
        std::shared_ptr<I>& current = Slot<I>();
        if (!current) current = std::make_shared<typename I::Local>();
        return *current;
    }

    // Installs `implementation` (nullptr: a fresh local one) and returns the previous one, which is empty
    // when `I` had not been used yet.
    template <Service I>
    static std::shared_ptr<I> Set(std::shared_ptr<I> implementation) {
        if (!implementation) implementation = std::make_shared<typename I::Local>();
        return std::exchange(Slot<I>(), std::move(implementation));
    }

    // Drops every installed implementation; each service makes a fresh local one when next used.
    static void Reset();

private:
    using Clear = void (*)();
    static void Remember(Clear clear);

    template <class I>
    static std::shared_ptr<I>& Slot() {
        static std::shared_ptr<I> slot;
        [[maybe_unused]] static const bool remembered = (Remember([] { Slot<I>().reset(); }), true);
        return slot;
    }
};

}  // namespace ck
