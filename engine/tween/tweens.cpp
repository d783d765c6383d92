// The tween manager: creation, the per-frame update, and what the handles do.
#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/detail/nodes.h"
#include "engine/tween/tween.h"

namespace ck {

using tween_detail::Id;
using tween_detail::Node;
using tween_detail::Reg;
using tween_detail::SequenceNode;

namespace {

// Holds off freeing while callbacks may still be on the stack, and sweeps when the outermost one ends.
class Busy {
public:
    // The count nests: a Complete called from a callback inside Update raises it from 1 to 2 and
    // drops it back to 1, so nothing is freed until Update itself returns.
    Busy() { ++Reg().busy; }
    ~Busy() {
        if (--Reg().busy == 0) Reg().Sweep();
    }
    // A copy would lower the count without having raised it, and the sweep would run too early.
    Busy(const Busy&) = delete;
};

// Resolve can still hand back a finished node that waits for its sweep, so callers that change a
// node come through here.
Node* Live(Id id) {
    Node* node = Reg().Resolve(id);
    return node && !node->finished ? node : nullptr;
}

// Live and not placed in a sequence.
Node* Own(Id id) {
    // The sequence governs a placed tween, so delay, clock, pause, play and complete requests on
    // its handle are dropped here without a message.
    Node* node = Live(id);
    return node && !node->parent ? node : nullptr;
}

// A sequence that can still take items.
SequenceNode* Open(Id id) {
    // Null for a stale or finished id and for a node that is not a sequence; only the late item is
    // logged. With asserts compiled out the caller gets null and leaves the sequence as it was.
    Node* node = Live(id);
    SequenceNode* sequence = node ? node->AsSequence() : nullptr;
    if (sequence && sequence->begun) {
        Log("tween")->error("a sequence took an item after it started; the item is ignored");
        assert(!"place items before the sequence's first update");
        return nullptr;
    }
    return sequence;
}

// Builds a node of the given kind and hands its ownership to the registry; callers keep just the
// id. A negative duration becomes 0. Sequences do not come through here, since their length grows
// with their items.
template <class Kind, class... Args>
Id Make(float duration, Args&&... args) {
    auto node = std::make_unique<Kind>(std::forward<Args>(args)...);
    node->duration = std::max(0.0f, duration);
    return Reg().Add(std::move(node));
}

}  // namespace

// ---- Handles ----------------------------------------------------------------------------------------------

namespace tween_detail {

bool IsActive(Id id) {
    return Live(id) != nullptr;
}

// Walks up through the enclosing sequences, because pausing a sequence sets only its own flag: a
// tween inside a paused one reports false although its own flag is clear.
bool IsPlaying(Id id) {
    Node* node = Live(id);
    if (!node) return false;
    for (Node* n = node; n; n = n->parent)
        if (n->paused) return false;
    return true;
}

// Resolves without the finished check, so a completed tween still reports its length until it is
// swept, and 0 after that.
float Duration(Id id) {
    Node* node = Reg().Resolve(id);
    return node ? static_cast<float>(node->duration) : 0.0f;
}

float Elapsed(Id id) {
    Node* node = Reg().Resolve(id);
    return node ? static_cast<float>(node->position) : 0.0f;
}

// Works only until the node is picked and while it stands alone. Insert has already added the
// delay into the item's start, so a later change could not move it.
void SetDelay(Id id, float seconds) {
    Node* node = Own(id);
    if (node && !node->picked) node->delay = std::max(0.0f, seconds);
}

// Update chooses between the two clocks for roots only, which is why a placed tween refuses the
// flag.
void SetUnscaled(Id id, bool unscaled) {
    if (Node* node = Own(id)) node->unscaled = unscaled;
}

void SetTarget(Id id, ObjectId target) {
    if (Node* node = Live(id)) node->target = target;
}

void SetOnComplete(Id id, std::function<void()> callback) {
    if (Node* node = Live(id)) node->onComplete = std::move(callback);
}

void SetOnUpdate(Id id, std::function<void()> callback) {
    if (Node* node = Live(id)) node->onUpdate = std::move(callback);
}

// The cast gives null for a null node and for one that is no TweenNode, so easing such a handle
// does nothing.
void SetEase(Id id, Ease ease, float overshoot) {
    if (auto* tween = dynamic_cast<TweenNode*>(Live(id))) {
        tween->ease = ease;
        tween->overshoot = overshoot;
    }
}

// Busy must be in place before Finish: a callback may kill this very tween, and its memory has to
// outlast the call.
void Complete(Id id, bool withCallbacks) {
    Busy busy;
    if (Node* node = Own(id)) node->Finish(withCallbacks);
}

// Takes placed tweens too, unlike Complete and Pause. Outside any Busy scope it sweeps at once;
// within one, the node is only marked and the outermost scope frees it.
void Kill(Id id) {
    if (Node* node = Live(id)) node->Kill();
    if (Reg().busy == 0) Reg().Sweep();
}

void Pause(Id id) {
    if (Node* node = Own(id)) node->paused = true;
}

void Play(Id id) {
    if (Node* node = Own(id)) node->paused = false;
}

// Example: a tween with delay 0.5 and duration 2 inserted at 1 runs from 1.5 to 3.5, and a
// sequence of length 3 grows to 3.5. Both times are fixed here from the tween's present delay and
// duration, so set those first.
void Insert(Id sequenceId, float atTime, Id tweenId) {
    SequenceNode* sequence = Open(sequenceId);
    Node* tween = Live(tweenId);
    if (!sequence || !tween) return;
    // Refusing a tween that has a parent keeps it in one sequence at most, so two sequences never
    // drive it.
    if (tween->parent || tween->picked) {
        Log("tween")->error("a tween that is already running or placed cannot go into a sequence");
        assert(!"a tween goes into one sequence, before its first update");
        return;
    }
    tween->parent = sequence;
    Reg().dirty = true;  // it leaves the roots at the next sweep
    const double at = std::max(0.0f, atTime);
    SequenceNode::Item item;
    item.start = at + tween->delay;
    item.end = item.start + tween->duration;
    item.node = tween;
    sequence->items.push_back(std::move(item));
    // Keeps the time asked for, before the delay, so a joined tween starts from 1 in the example
    // above and adds its own delay.
    sequence->lastInsert = at;
    sequence->duration = std::max(sequence->duration, sequence->items.back().end);
}

// Callbacks and intervals leave lastInsert alone, so this pairs with the last tween inserted even
// when one of them came in between.
void Join(Id sequenceId, Id tweenId) {
    if (SequenceNode* sequence = Open(sequenceId))
        Insert(sequenceId, static_cast<float>(sequence->lastInsert), tweenId);
}

// Adds no item, just length: 2 seconds plus an interval of 0.5 gives 2.5, and an item that ends at
// 2.2 leaves it there.
void AppendInterval(Id sequenceId, float seconds) {
    if (SequenceNode* sequence = Open(sequenceId)) sequence->duration += std::max(0.0f, seconds);
}

// An item of no length. Placed past the end it stretches the sequence, so a callback at 3 makes a
// sequence of length 2 last 3.
void InsertCallback(Id sequenceId, float atTime, std::function<void()> callback) {
    SequenceNode* sequence = Open(sequenceId);
    if (!sequence) return;
    SequenceNode::Item item;
    item.start = item.end = std::max(0.0f, atTime);
    item.callback = std::move(callback);
    sequence->items.push_back(std::move(item));
    sequence->duration = std::max(sequence->duration, sequence->items.back().end);
}

}  // namespace tween_detail

// ---- Tweens -----------------------------------------------------------------------------------------------

void Tweens::Install(Runtime& runtime) {
    KillAll();
    // Each hook remembers its own install number. After a second install the first hook still
    // holds 1 while the count is 2, so it does nothing and tweens are not stepped twice a frame.
    const std::uint64_t install = ++Reg().installs;
    runtime.AddHook(Runtime::Stage::Tweens, [install] {
        if (Reg().installs == install) Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    auto& reg = Reg();
    // Holds back the sweep, so nodes and their places in the roots stay put while callbacks kill
    // tweens.
    Busy busy;
    // Tweens made by callbacks during this update are appended behind `end` and wait for the next one.
    const std::size_t end = reg.roots.size();
    // Goes by index, since a callback that adds a tween may reallocate the roots and would
    // invalidate an iterator.
    for (std::size_t i = 0; i < end; ++i) {
        Node* node = reg.slots[reg.roots[i]].node.get();
        // A placed tween stays among the roots until the next sweep; without the parent check it
        // would be stepped here as well as belonging to its sequence.
        if (!node || node->finished || node->parent || node->paused) continue;
        // Checked before the step, so no setter runs for a target that is gone. A paused tween was
        // skipped above and is not checked until it plays again.
        if (!node->TargetAlive()) {
            node->Kill();
            continue;
        }
        node->Step(node->unscaled ? unscaledDeltaTime : deltaTime);
    }
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Tween(Make<tween_detail::ValueNode<float>>(duration, from, to, std::move(setter)));
}
Tween Tweens::Value(int from, int to, float duration, std::function<void(int)> setter) {
    return Tween(Make<tween_detail::ValueNode<int>>(duration, from, to, std::move(setter)));
}
Tween Tweens::Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter) {
    return Tween(Make<tween_detail::ValueNode<glm::vec2>>(duration, from, to, std::move(setter)));
}
Tween Tweens::Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter) {
    return Tween(Make<tween_detail::ValueNode<glm::vec3>>(duration, from, to, std::move(setter)));
}
Tween Tweens::Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter) {
    return Tween(Make<tween_detail::ValueNode<glm::vec4>>(duration, from, to, std::move(setter)));
}

namespace {
// Value tweens have no target unless the caller sets one; these get the object's id right after
// creation, before any update can step them.
template <class T>
Id MakeTo(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T to,
          float duration) {
    Id id = Make<tween_detail::ValueNode<T>>(duration, T(0), to, std::move(setter), std::move(getter));
    tween_detail::SetTarget(id, target.Id());
    return id;
}
}  // namespace

Tween Tweens::To(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, float duration) {
    return Tween(MakeTo<float>(target, std::move(getter), std::move(setter), to, duration));
}
Tween Tweens::To(const Object& target, std::function<glm::vec2()> getter,
                 std::function<void(glm::vec2)> setter, glm::vec2 to, float duration) {
    return Tween(MakeTo<glm::vec2>(target, std::move(getter), std::move(setter), to, duration));
}
Tween Tweens::To(const Object& target, std::function<glm::vec3()> getter,
                 std::function<void(glm::vec3)> setter, glm::vec3 to, float duration) {
    return Tween(MakeTo<glm::vec3>(target, std::move(getter), std::move(setter), to, duration));
}
Tween Tweens::To(const Object& target, std::function<glm::vec4()> getter,
                 std::function<void(glm::vec4)> setter, glm::vec4 to, float duration) {
    return Tween(MakeTo<glm::vec4>(target, std::move(getter), std::move(setter), to, duration));
}

Tween Tweens::Scale(Transform& target, glm::vec3 to, float duration) {
    using Channel = tween_detail::TransformNode::Channel;
    return Tween(
        Make<tween_detail::TransformNode>(duration, target.GetGameObject(), Channel::LocalScale, to));
}

Tween Tweens::Move(Transform& target, glm::vec3 to, float duration, Space space) {
    using Channel = tween_detail::TransformNode::Channel;
    // The space is settled here, once, by the choice of channel; the target value is taken as
    // given and not converted.
    return Tween(Make<tween_detail::TransformNode>(
        duration, target.GetGameObject(), space == Space::Local ? Channel::LocalPosition : Channel::Position,
        to));
}

Tween Tweens::Path(Transform& target, std::vector<glm::vec3> points, float duration, Space space) {
    assert(!points.empty() && "a path needs at least one point");
    return Tween(
        Make<tween_detail::PathNode>(duration, target.GetGameObject(), points, space == Space::Local));
}

Sequence Tweens::NewSequence() {
    // Starts without a duration argument, as Insert, InsertCallback and AppendInterval lengthen
    // it.
    Id id = Reg().Add(std::make_unique<SequenceNode>());
    return Sequence(id);
}

void Tweens::KillAll() {
    auto& reg = Reg();
    for (std::uint32_t index : reg.roots)
        if (Node* node = reg.slots[index].node.get()) node->Kill();
    reg.Sweep();
}

// A sequence counts as one however many tweens it holds, and paused tweens count too. Placed
// tweens may linger in the roots until a sweep, hence the parent check.
std::size_t Tweens::ActiveCount() {
    auto& reg = Reg();
    std::size_t count = 0;
    for (std::uint32_t index : reg.roots) {
        const Node* node = reg.slots[index].node.get();
        if (node && !node->parent && !node->finished) ++count;
    }
    return count;
}

}  // namespace ck
