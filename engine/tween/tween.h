// Tweens: eased changes of a value over time, sequences (timelines) of them, and the easings.
//
// Sections: 1. easings  2. Tween and Sequence handles  3. the Tweens manager (creation, update, kill).
//
// Timing. Tweens::Update steps every tween; Install registers it on the runtime's tween stage (after
// routines, before LateUpdate). A tween is picked up by the first update that begins after its creation
// and advances by that update's whole delta, so a tween made in a component's Update moves in the same
// frame, and one made inside a tween callback waits for the next update. A zero-length tween or sequence
// therefore reaches its end state and runs its callbacks at the next update, never inside the call that
// made it. A tween that reads its target (To, Scale, Move, Fade) takes its from-value when it starts,
// after its delay: a tween queued behind another starts where that one left off. Tweens run on scaled
// game time unless SetUpdate(true) puts them on unscaled real time. A time within 10 µs of an end counts
// as reached, so summed frame times land on ends written in whole seconds.
//
// Lifetimes. The manager owns every tween and sequence; Tween and Sequence are weak handles, cheap to
// copy and safe to keep after the tween ended or was killed: they then read inactive and every call on
// them does nothing. A tween holds its target (the transform's object, the faded component, or what
// SetTarget names) by weak reference, and the first update that finds the target destroyed kills the
// tween silently, without callbacks. Give SetTarget to any tween or sequence whose callbacks touch an
// object, so they cannot run after it is gone.
//
// Callbacks run inside Tweens::Update, or inside the Complete call that ran them. They may create,
// complete and kill any tween, their own included; each callback runs at most once.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace ck {

class Runtime;
class Transform;

// ---- 1. Easings ---------------------------------------------------------------------------------------
//
// Penner's easings as pure functions of the elapsed fraction t in [0, 1], f(0) = 0 and f(1) = 1. The
// back family overshoots by s (DefaultOvershoot gives 10 %): in-back (s + 1)t³ − s t², out-back
// 1 + (s + 1)(t − 1)³ + s(t − 1)². Elastic uses amplitude 1 and period 0.3 (0.45 for in-out).

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace easing {

inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr Ease DefaultEase = Ease::OutQuad;

// f(t) for any easing; t is clamped to [0, 1] and the ends are exact. `overshoot` is read by Back only.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
// The elapsed fraction, with the zero-duration guard: a span of 0 (or less) is already complete.
float Progress(float elapsed, float duration);

namespace sine {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace sine
namespace quad {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace quad
namespace cubic {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace cubic
namespace quart {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace quart
namespace quint {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace quint
namespace expo {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace expo
namespace circ {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace circ
namespace back {
float In(float t, float s = DefaultOvershoot);
float Out(float t, float s = DefaultOvershoot);
float InOut(float t, float s = DefaultOvershoot);  // s is scaled by 1.525 for the two halves
}  // namespace back
namespace elastic {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace elastic
namespace bounce {
float In(float t);
float Out(float t);
float InOut(float t);
}  // namespace bounce

}  // namespace easing

// ---- 2. Handles -----------------------------------------------------------------------------------------

namespace tween_detail {
// Slot in the manager's registry plus the generation of that slot; {0, 0} is "nothing".
struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Id&) const = default;
};
bool IsActive(Id id);
bool IsPlaying(Id id);
float Duration(Id id);
float Elapsed(Id id);
void SetDelay(Id id, float seconds);
void SetUnscaled(Id id, bool unscaled);
void SetTarget(Id id, ObjectId target);
void SetOnComplete(Id id, std::function<void()> callback);
void SetOnUpdate(Id id, std::function<void()> callback);
void SetEase(Id id, Ease ease, float overshoot);
void Complete(Id id, bool withCallbacks);
void Kill(Id id);
void Pause(Id id);
void Play(Id id);
void Insert(Id sequence, float atTime, Id tween);
void Join(Id sequence, Id tween);
void AppendInterval(Id sequence, float seconds);
void InsertCallback(Id sequence, float atTime, std::function<void()> callback);
}  // namespace tween_detail

// What Tween and Sequence share. Setters return the handle so calls chain:
//   Tweens::Scale(t, 1.1f, 0.15f).SetEase(Ease::OutCubic).OnComplete([] { ... });
// Delay, SetUpdate and Pause act on a tween or sequence of its own; on a tween placed in a sequence they
// are ignored, since the sequence's clock drives it.
template <class Self>
class TweenHandle {
public:
    // Alive: not yet complete and not killed (waiting for its first update or its delay counts).
    bool IsActive() const { return tween_detail::IsActive(id); }
    // Active and not paused (nor inside a paused sequence).
    bool IsPlaying() const { return tween_detail::IsPlaying(id); }
    // Seconds from start to end, delay not included (a sequence: its timeline's length); 0 once gone.
    float Duration() const { return tween_detail::Duration(id); }
    // Seconds played so far, delay not included.
    float Elapsed() const { return tween_detail::Elapsed(id); }

    // Waits this long before starting. Set it before the first update (and before placing the tween in
    // a sequence, where it adds to the tween's offset).
    Self& SetDelay(float seconds) { return tween_detail::SetDelay(id, seconds), self(); }
    // Unscaled real time instead of scaled game time: runs while the time scale is 0.
    Self& SetUpdate(bool unscaled) { return tween_detail::SetUnscaled(id, unscaled), self(); }
    // Dies (silently) with this object. Scale, Move, Path and Fade name their target themselves.
    Self& SetTarget(const Object& target) { return tween_detail::SetTarget(id, target.Id()), self(); }
    // Runs once, when the end is reached (by playing or by Complete with callbacks).
    Self& OnComplete(std::function<void()> callback) {
        return tween_detail::SetOnComplete(id, std::move(callback)), self();
    }
    // Runs after every step that changed the value (a sequence: after every step of its timeline).
    Self& OnUpdate(std::function<void()> callback) {
        return tween_detail::SetOnUpdate(id, std::move(callback)), self();
    }

    // Jumps to the end: the end value is applied and, with callbacks, the callbacks not yet run follow
    // (OnUpdate, OnComplete; for a sequence every placed callback and nested OnComplete, in time order,
    // then its own OnComplete). A tween whose target is gone is killed instead. Ignored inside a sequence.
    void Complete(bool withCallbacks = true) { tween_detail::Complete(id, withCallbacks); }
    // Stops where it is, no callbacks. A tween killed inside a sequence drops out of the timeline.
    void Kill() { tween_detail::Kill(id); }
    void Pause() { tween_detail::Pause(id); }
    void Play() { tween_detail::Play(id); }

    bool operator==(const TweenHandle& other) const { return id == other.id; }
    tween_detail::Id HandleId() const { return id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(tween_detail::Id i) : id(i) {}
    tween_detail::Id id;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// One value changing from a start to an end over a duration along an easing (ease-out-quad by default).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    // `overshoot` is read by the back easings only.
    Tween& SetEase(Ease ease, float overshoot = easing::DefaultOvershoot) {
        return tween_detail::SetEase(id, ease, overshoot), *this;
    }

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(tween_detail::Id i) : TweenHandle(i) {}
};

// A timeline of tweens placed at time offsets and of callbacks placed at points in time.
//
// Place everything before the sequence's first update; placing into a sequence that has started is a bug
// (asserted, ignored in release builds). A tween can be in one sequence only, and only if it was not
// already picked up by an update of its own; from then on the sequence drives it. The tween's delay adds
// to its offset. Within one update the sequence moves from one item time (a start, an end, a callback)
// to the next, so tweens and callbacks act in time order, and items at the same time in the order they
// were placed: a callback placed before a tween at the same time runs before that tween reads its
// from-value. The duration is the latest end or callback time placed, or the append point moved on by
// AppendInterval.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    Sequence& Insert(float atTime, const Tween& tween) {
        return tween_detail::Insert(id, atTime, tween.HandleId()), *this;
    }
    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween) { return Insert(Duration(), tween); }
    // At the offset of the tween placed last (0 when none was).
    Sequence& Join(const Tween& tween) { return tween_detail::Join(id, tween.HandleId()), *this; }
    // Moves the append point on by this many seconds.
    Sequence& AppendInterval(float seconds) { return tween_detail::AppendInterval(id, seconds), *this; }
    Sequence& InsertCallback(float atTime, std::function<void()> callback) {
        return tween_detail::InsertCallback(id, atTime, std::move(callback)), *this;
    }
    Sequence& AppendCallback(std::function<void()> callback) {
        return InsertCallback(Duration(), std::move(callback));
    }

private:
    friend class Tweens;
    explicit Sequence(tween_detail::Id i) : TweenHandle(i) {}
};

// A component whose opacity can be faded (UI groups, images, text).
template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

// ---- 3. The manager ---------------------------------------------------------------------------------------

class Tweens {
public:
    enum class Space { World, Local };

    // Registers Update on the runtime's tween stage with the frame's scaled and unscaled deltas. Starts
    // afresh: tweens still running from before are killed silently. Only the latest install updates.
    static void Install(Runtime& runtime);
    // One update of every tween (what the installed hook calls; tests and benchmarks may call it).
    static void Update(float deltaTime, float unscaledDeltaTime);

    // From `from` to `to`, handing each value to `setter`. Colours are RGBA glm::vec4. The int form
    // rounds to the nearest whole number.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(int from, int to, float duration, std::function<void(int)> setter);
    static Tween Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
    static Tween Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    static Tween Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);

    // A property of `target` from its value at the start (read with `getter`) to `to`; dies with target.
    static Tween To(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    static Tween To(const Object& target, std::function<glm::vec2()> getter,
                    std::function<void(glm::vec2)> setter, glm::vec2 to, float duration);
    static Tween To(const Object& target, std::function<glm::vec3()> getter,
                    std::function<void(glm::vec3)> setter, glm::vec3 to, float duration);
    static Tween To(const Object& target, std::function<glm::vec4()> getter,
                    std::function<void(glm::vec4)> setter, glm::vec4 to, float duration);

    // The transform's local scale.
    static Tween Scale(Transform& target, glm::vec3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration) {
        return Scale(target, glm::vec3(to), duration);
    }
    // The transform's world or local position.
    static Tween Move(Transform& target, glm::vec3 to, float duration, Space space = Space::World);
    // The target's Alpha().
    template <AlphaTarget T>
    static Tween Fade(T& target, float to, float duration) {
        Ref<T> ref(target);
        return To(
            target, [ref] { return ref ? static_cast<float>(ref->Alpha()) : 0.0f; },
            [ref](float a) {
                if (T* t = ref.Get()) t->SetAlpha(a);
            },
            to, duration);
    }
    // Along a Catmull-Rom curve through `points` (world or local positions), sampled with 10 subdivisions
    // per segment, at constant speed along the samples; the eased fraction picks the distance travelled
    // (clamped to the path, so overshooting easings stop at its ends). The target is put on the first
    // point when the tween starts. The curve's ends continue the first and last segments.
    static Tween Path(Transform& target, std::vector<glm::vec3> points, float duration,
                      Space space = Space::World);

    static Sequence NewSequence();

    // Kills every tween and sequence silently.
    static void KillAll();
    // Tweens and sequences of their own (not placed in a sequence) that are still active.
    static std::size_t ActiveCount();
};

}  // namespace ck
