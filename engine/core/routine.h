// Routines: C++20 coroutines owned by a component and resumed by its scene once per frame stage.
//
//   Routine Blink() { for (;;) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs at once, inside StartRoutine, up to its first wait. Waits: WaitSeconds (scaled time),
// WaitRealtime (unscaled), NextFrame, EndOfFrame (after rendering, same frame), NextFixedStep,
// WaitUntil(pred) (tested once a frame), and `co_await Child()` (runs the child at once; the parent goes
// on when it ends). Every wait except EndOfFrame and NextFixedStep lasts at least until the next frame,
// a wait of 0 included. Deactivating the owner's object, destroying the owner or StopRoutine ends it;
// an exception escaping a routine is logged and ends that routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace ck {

class Component;

struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    enum class Wait { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until };
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;
        std::int64_t frame = 0;
        std::int64_t fixedStep = 0;
        std::function<bool()> predicate;
        Handle child;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(EndOfFrame);
        Suspend await_transform(NextFixedStep);
        Suspend await_transform(WaitUntil w);

        struct ChildAwaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                parent.promise().child = child;
                child.promise().parent = parent;
                return child;
            }
            void await_resume();
        };
        ChildAwaiter await_transform(Routine&& routine);
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

// Runs the routines of one scene. Frame stages call the Run* functions; routines started during a
// stage wait for the next one.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(ObjectId owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    void RunFixedStep(std::int64_t fixedStepIndex);
    void RunFrame();
    void RunEndOfFrame();

    // Fixed steps taken so far, for NextFixedStep.
    static std::int64_t& FixedStepCounter();

private:
    struct Entry {
        RoutineId id;
        ObjectId owner;
        Routine::Handle root;
        bool stopped = false;
        bool running = false;
    };
    enum class Stage { Fixed, Frame, EndOfFrame };
    void RunStage(Stage stage);
    bool Due(const Routine::promise_type& p, Stage stage) const;
    void Advance(std::size_t index);
    void Sweep();

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int depth = 0;  // stage or start currently resuming routines
};

}  // namespace ck
