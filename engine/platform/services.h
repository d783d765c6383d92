// Where the game finds its outside services: haptics, the URL opener, the publisher kit, ad mediation,
// event analytics, attribution. Every one is plugged in the same way.
//
// A service is an interface that makes its local implementation, the one a desktop or a headless run
// uses until something else is installed:
//
//     class Haptics {
//     public:
//         static std::shared_ptr<Haptics> MakeLocal();  // a HeadlessHaptics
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

// An interface whose MakeLocal() makes its local implementation.
template <class Interface>
concept Service = requires {
    { Interface::MakeLocal() } -> std::convertible_to<std::shared_ptr<Interface>>;
};

class Services {
public:
    Services() = delete;

    // The current implementation of `I`; a local one until another is set.
    template <Service I>
    static I& Get() {
        std::shared_ptr<I>& current = Slot<I>();
        if (!current) current = I::MakeLocal();
        return *current;
    }

    // Installs `implementation` (nullptr: a fresh local one) and returns the previous one, which is empty
    // when `I` had not been used yet.
    template <Service I>
    static std::shared_ptr<I> Set(std::shared_ptr<I> implementation) {
        if (!implementation) implementation = I::MakeLocal();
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
