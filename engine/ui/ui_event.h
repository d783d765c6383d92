// The listener list of a widget (a button's click, a toggle's or slider's value change).
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ck {

// Listeners run in the order they were added. While Invoke runs, listeners added wait for the next
// Invoke and listeners removed are skipped; a listener may remove itself. A listener that throws is
// logged and the ones after it still run.
template <class... Args>
class UiEvent {
public:
    using ListenerId = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        entries.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    // A member function of a scene object; skipped once that object is destroyed.
    template <class T>
    requires std::derived_from<T, Object> ListenerId AddListener(T& target, void (T::*method)(Args...)) {
        Ref<T> ref(target);
        return AddListener([ref, method](Args... args) {
            if (T* t = ref.Get()) (t->*method)(args...);
        });
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries)
            if (e.id == id) e.run = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries)
            e.run = nullptr;
        Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (auto& e : entries)
            n += e.run ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking;
        const std::size_t end = entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (!entries[i].run) continue;
            // A copy: the listener may remove itself (or everything) while it runs.
            auto run = entries[i].run;
            try {
                run(args...);
            } catch (const std::exception& e) {
                Log("ui")->error("a UI listener threw: {}", e.what());
            } catch (...) {
                Log("ui")->error("a UI listener threw something that is not an exception");
            }
        }
        --invoking;
        Compact();
    }

private:
    void Compact() {
        if (invoking == 0) std::erase_if(entries, [](const Entry& e) { return !e.run; });
    }
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> run;
    };
    std::vector<Entry> entries;
    ListenerId nextId = 1;
    int invoking = 0;
};

}  // namespace ck
