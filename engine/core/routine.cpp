// The routine scheduler and the waits.
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ck {

using P = Routine::promise_type;

// Parks coroutines at their waits and resumes them when these are due. The await_transform
// overloads note in the promise what is awaited; each stage then asks Due about the innermost
// frame of every entry and lets Advance resume it. Starts, stops and stages share the entries and
// a depth counter: while depth is above zero, ended entries are only marked, and Sweep destroys
// them after the outermost pass.
P::Suspend P::await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    // An absolute deadline: 0.5 seconds awaited at time 10 is due from 10.5 on. The frame is noted
    // too, so that a wait of 0 still lasts until a later frame.
    until = Time::TimeAsDouble() + w.seconds;
    frame = Time::FrameCount();
    return {};
}
P::Suspend P::await_transform(WaitRealtime w) {
    wait = Wait::Realtime;
    until = Time::State().unscaledTime + w.seconds;
    frame = Time::FrameCount();
    return {};
}
P::Suspend P::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    frame = Time::FrameCount();
    return {};
}
P::Suspend P::await_transform(EndOfFrame) {
    wait = Wait::EndOfFrame;
    frame = Time::FrameCount();
    return {};
}
P::Suspend P::await_transform(NextFixedStep) {
    wait = Wait::FixedStep;
    // Compared with the counter later, so the routine goes on only after the counter has moved
    // past this value.
    fixedStep = RoutineScheduler::FixedStepCounter();
    return {};
}
P::Suspend P::await_transform(WaitUntil w) {
    wait = Wait::Until;
    predicate = std::move(w.predicate);
    frame = Time::FrameCount();
    return {};
}
P::ChildAwaiter P::await_transform(Routine&& routine) {
    // Takes the handle out of the temporary, whose destructor would otherwise destroy the child
    // while it is still needed.
    return ChildAwaiter{routine.Release()};
}

void P::ChildAwaiter::await_resume() {
    if (!child) return;
    // Copied out before the child is destroyed, as the promise holding it dies with the frame. The
    // parent is unlinked first so that no chain walk meets a dead handle, and the rethrow then
    // surfaces at the parent's co_await.
    auto error = child.promise().error;
    child.promise().parent.promise().child = {};
    child.destroy();
    child = {};
    if (error) std::rethrow_exception(error);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

namespace {
// Destroys a routine and every child it is waiting on, innermost first.
void DestroyChain(Routine::Handle root) {
    std::vector<Routine::Handle> chain;
    // A parent's frame holds only a bare handle to its child, so destroying the root alone would
    // leak the children.
    for (auto h = root; h; h = h.promise().child)
        chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->destroy();
}
// Only the deepest child is really waiting; the frames above it go on when it ends.
Routine::Handle Innermost(Routine::Handle root) {
    auto h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}
}  // namespace

std::int64_t& RoutineScheduler::FixedStepCounter() {
    static std::int64_t counter = 0;
    return counter;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        DestroyChain(e.root);
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log("routine")->error("cannot start a routine on '{}': the object is inactive",
                              owner.GetGameObject().Name());
        // The body has not begun, because routines start suspended, so none of it runs here.
        handle.destroy();
        return 0;
    }
    RoutineId id = nextId++;
    entries.push_back(Entry{id, owner.Id(), handle});
    // Keeps a Stop or a nested Start made by the routine from sweeping entries while this one
    // executes.
    ++depth;
    Advance(entries.size() - 1);
    --depth;
    Sweep();
    // The id is returned even when the routine has already finished, in which case IsRunning is
    // false for it.
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e.id == id) e.stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& e : entries)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries)
        e.stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Due(const Routine::promise_type& p, Stage stage) const {
    using W = Routine::Wait;
    auto frame = Time::FrameCount();
    switch (p.wait) {
        // No frame test here: several fixed steps may fall within one frame, and each can resume
        // the routine.
        case W::FixedStep: return stage == Stage::Fixed && FixedStepCounter() > p.fixedStep;
        case W::EndOfFrame: return stage == Stage::EndOfFrame;
        case W::None:
        case W::NextFrame: return stage == Stage::Frame && frame > p.frame;
        case W::Seconds: return stage == Stage::Frame && frame > p.frame && Time::TimeAsDouble() >= p.until;
        case W::Realtime:
            return stage == Stage::Frame && frame > p.frame && Time::State().unscaledTime >= p.until;
        // The predicate is called last, so only in the frame stage of a later frame. An empty one
        // is never due.
        case W::Until: return stage == Stage::Frame && frame > p.frame && p.predicate && p.predicate();
    }
    return false;
}

void RoutineScheduler::Advance(std::size_t index) {
    auto handle = entries[index].root;
    entries[index].running = true;
    auto inner = Innermost(handle);
    inner.promise().wait = Routine::Wait::None;
    inner.resume();
    // The vector may have grown during the resume: look the entry up again.
    auto& e = entries[index];
    e.running = false;
    // Tests the root although the innermost frame was resumed: a child that ends passes control to
    // its parent within the same resume, which may carry the whole chain to its end.
    if (handle.done()) {
        // unhandled_exception stored the error in the promise, so resume itself did not throw; it
        // is rethrown here just to read its message.
        if (auto error = handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log("routine")->error("a routine threw and was ended: {}", ex.what());
            } catch (...) {
                Log("routine")->error("a routine threw and was ended");
            }
        }
        e.stopped = true;
    }
}

void RoutineScheduler::RunStage(Stage stage) {
    ++depth;
    // Fixed before the loop, so routines started during this stage are left for a later one.
    std::size_t end = entries.size();
    for (std::size_t i = 0; i < end && i < entries.size(); ++i) {
        if (entries[i].stopped) continue;
        // Without this check a routine could resume on an owner that has been destroyed.
        if (!Object::Resolve(entries[i].owner)) {
            entries[i].stopped = true;
            continue;
        }
        // Each entry is resumed at most once per stage, so one that awaits EndOfFrame again in a
        // loop waits for the next such stage.
        if (Due(Innermost(entries[i].root).promise(), stage)) Advance(i);
    }
    --depth;
    Sweep();
}

void RoutineScheduler::RunFixedStep(std::int64_t) {
    RunStage(Stage::Fixed);
}
void RoutineScheduler::RunFrame() {
    RunStage(Stage::Frame);
}
void RoutineScheduler::RunEndOfFrame() {
    RunStage(Stage::EndOfFrame);
}

void RoutineScheduler::Sweep() {
    // Never destroy a frame that is executing (a routine may stop itself); the outermost pass does it.
    if (depth > 0) return;
    auto it = std::remove_if(entries.begin(), entries.end(), [](const Entry& e) {
        if (e.stopped && !e.running) {
            DestroyChain(e.root);
            return true;
        }
        return false;
    });
    entries.erase(it, entries.end());
}

}  // namespace ck
