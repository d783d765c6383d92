// Stepping the kinds of tween: values, transforms, paths and sequences.
#include "engine/tween/detail/nodes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace ck::tween_detail {

// ---- Node -----------------------------------------------------------------------------------------------

double Node::Step(double dt) {
    // Set before the delay is looked at, so a node that is still waiting already counts as
    // stepped.
    picked = true;
    if (waited < delay) {
        waited += dt;
        if (waited < delay - TimeEpsilon) return 0;
        // The part of dt beyond the delay goes into the span: delay 0.5, waited 0.4 and dt 0.25
        // leave 0.15 to play. When the wait falls short by less than TimeEpsilon the difference is
        // negative, hence the max.
        dt = std::max(0.0, waited - delay);
        waited = delay;
    }
    // Kept unclamped for the return value, since StepTo changes `position`. From 0.9 of a 1 s
    // span, dt 0.25 gives 1.15 and returns 0.15.
    double to = position + dt;
    StepTo(to, true);
    return std::max(0.0, to - duration);
}

void Node::Finish(bool withCallbacks) {
    if (finished) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    // Whatever is left of the delay is skipped, not played.
    waited = delay;
    StepTo(duration, withCallbacks);
    if (!finished) MarkFinished();  // a callback cannot undo the end; this only guards odd re-entry
}

void Node::Kill() {
    // Goes down into nested nodes even when the sequence itself has finished; nodes already
    // finished are left as they are.
    if (auto* sequence = AsSequence())
        for (auto& item : sequence->items)
            if (item.node) item.node->Kill();
    if (!finished) MarkFinished();
}

void Node::MarkFinished() {
    // Sets flags and frees nothing, so a node can be finished from within its own callback. Sweep
    // returns early unless `dirty` is set.
    finished = true;
    Reg().dirty = true;
}

// ---- TweenNode ------------------------------------------------------------------------------------------

void TweenNode::StepTo(double local, bool callbacks) {
    if (finished) return;
    if (!begun) {
        // Set before Begin, so a getter that re-enters this node does not start it a second time.
        begun = true;
        Begin();
    }
    position = std::clamp(local, 0.0, duration);
    // Also covers a zero duration: 0 >= −TimeEpsilon holds, so the fraction becomes 1 without
    // dividing by zero.
    const bool end = position >= duration - TimeEpsilon;
    if (end) position = duration;
    const float fraction = end ? 1.0f : static_cast<float>(position / duration);
    Apply(easing::Evaluate(ease, fraction, overshoot));
    if (callbacks && onUpdate) {
        onUpdate();
        // onUpdate may have killed or completed this node; going on would finish it again and
        // could repeat onComplete.
        if (finished) return;
    }
    if (end) {
        // Marked before onComplete runs, so a Complete or Kill made by that callback finds the
        // node finished and cannot run it twice.
        MarkFinished();
        if (callbacks && onComplete) onComplete();
    }
}

namespace {
// a·(1 − f) + b·f rather than a + (b − a)·f: exact at both ends.
template <class T>
T Mix(T a, T b, float f) {
    return a * (1.0f - f) + b * f;
}
}  // namespace

template <class T>
void ValueNode<T>::Apply(float eased) {
    if (!setter) return;
    // Mixed in double because float cannot hold all whole numbers above 2^24. lround takes halves
    // away from zero: 0 to 5 at 0.5 is 2.5, which becomes 3.
    if constexpr (std::is_same_v<T, int>)
        setter(static_cast<int>(std::lround(Mix(static_cast<double>(from), static_cast<double>(to), eased))));
    else
        setter(Mix(from, to, eased));
}

// Apply is defined in this source file, so a T used elsewhere needs its instantiation here or the
// link fails.
template class ValueNode<float>;
template class ValueNode<int>;
template class ValueNode<glm::vec2>;
template class ValueNode<glm::vec3>;
template class ValueNode<glm::vec4>;

// ---- TransformNode --------------------------------------------------------------------------------------

TransformNode::TransformNode(GameObject& o, Channel c, glm::vec3 t) : object(o), channel(c), to(t) {
    // Lets TargetAlive notice that the object is gone.
    target = o.Id();
}

glm::vec3 TransformNode::Read() const {
    const Transform& t = object->GetTransform();
    switch (channel) {
        case Channel::LocalScale: return t.LocalScale();
        case Channel::LocalPosition: return t.LocalPosition();
        case Channel::Position: return t.Position();
    }
    return {};
}

void TransformNode::Begin() {
    if (object) from = Read();
}

void TransformNode::Apply(float eased) {
    GameObject* o = object.Get();
    if (!o) return;
    // An overshooting ease carries the value past `to`: from 1 to 2 at 1.1 gives 2.1.
    const glm::vec3 v = Mix(from, to, eased);
    Transform& t = o->GetTransform();
    switch (channel) {
        case Channel::LocalScale: t.SetLocalScale(v); break;
        case Channel::LocalPosition: t.SetLocalPosition(v); break;
        case Channel::Position: t.SetPosition(v); break;
    }
}

// ---- PathNode -------------------------------------------------------------------------------------------

namespace {
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
    // u = 0 gives p1 and u = 1 gives p2. The slope at p1 is (p2 − p0) / 2, shared with the
    // preceding segment, so segments join smoothly.
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}
}  // namespace

PathNode::PathNode(GameObject& o, const std::vector<glm::vec3>& points, bool l) : object(o), local(l) {
    target = o.Id();
    const std::size_t n = points.size();
    if (n <= 2) {
        samples = points;  // a point or a straight segment: the curve is the line itself
    } else {
        samples.reserve((n - 1) * Subdivisions + 1);
        // Phantom ends mirror the neighbouring point, so the curve leaves and enters along its end segments.
        auto at = [&](std::ptrdiff_t i) {
            if (i < 0) return 2.0f * points[0] - points[1];
            if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points[n - 1] - points[n - 2];
            return points[static_cast<std::size_t>(i)];
        };
        for (std::size_t s = 0; s + 1 < n; ++s) {
            // Signed, because the first segment asks for point −1.
            const auto i = static_cast<std::ptrdiff_t>(s);
            samples.push_back(points[s]);  // exact: the curve passes through every point
            // k = 0 is the point just pushed, and k = Subdivisions would repeat the next segment's
            // first point. Three points give 2 · 10 + 1 = 21 samples.
            for (int k = 1; k < Subdivisions; ++k)
                samples.push_back(
                    CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / Subdivisions));
        }
        samples.push_back(points[n - 1]);
    }
    // New entries are zero, so the first distance is 0 and the running sum never decreases, as the
    // binary search in Apply requires.
    distance.resize(samples.size());
    for (std::size_t i = 1; i < samples.size(); ++i)
        distance[i] = distance[i - 1] + glm::length(samples[i] - samples[i - 1]);
}

void PathNode::Apply(float eased) {
    GameObject* o = object.Get();
    if (!o || samples.empty()) return;
    const float total = distance.back();
    const float d = std::clamp(eased, 0.0f, 1.0f) * total;
    glm::vec3 p = samples.back();
    if (total <= 0.0f || d <= 0.0f) {
        p = samples.front();
    } else if (d < total) {
        // Finds the first sample beyond d. With distances 0, 2, 5 and d = 3, hi is 2 and f is (3 −
        // 2) / 3, a third of the way from sample 1 to sample 2.
        const auto hi = static_cast<std::size_t>(std::upper_bound(distance.begin(), distance.end(), d) -
                                                 distance.begin());  // in [1, size)
        const float span = distance[hi] - distance[hi - 1];
        const float f = span > 0.0f ? (d - distance[hi - 1]) / span : 0.0f;
        p = Mix(samples[hi - 1], samples[hi], f);
    }
    Transform& t = o->GetTransform();
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

// ---- SequenceNode ---------------------------------------------------------------------------------------

void SequenceNode::StepTo(double local, bool callbacks) {
    if (finished) return;
    if (!begun) {
        begun = true;
        // Stable, so items with equal starts stay in placement order. ActAt relies on the sorting
        // to stop early.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
    }
    double to = std::clamp(local, 0.0, duration);
    if (to >= duration - TimeEpsilon) to = duration;
    // Item by item in time order: every start, end and callback time on the way is a stop.
    for (double at = position;;) {
        const double next = NextTime(at, to);
        // Moved before acting, so callbacks find the sequence at their own time and a re-entrant
        // StepTo continues from here.
        position = next;
        ActAt(next, callbacks);
        if (finished) return;  // a callback completed or killed this sequence
        if (next >= to) break;
        at = next;
    }
    if (callbacks && onUpdate) {
        onUpdate();
        if (finished) return;
    }
    if (position >= duration) {
        MarkFinished();
        if (callbacks && onComplete) onComplete();
    }
}

double SequenceNode::NextTime(double after, double limit) const {
    double next = limit;
    for (const auto& item : items) {
        if (item.done) continue;
        // Times within TimeEpsilon of `after` were handled by the previous stop. Those that close
        // to `next` share its stop, since ActAt applies the same tolerance.
        if (item.start > after + TimeEpsilon && item.start < next - TimeEpsilon) next = item.start;
        if (item.node && item.end > after + TimeEpsilon && item.end < next - TimeEpsilon) next = item.end;
    }
    return next;
}

void SequenceNode::ActAt(double time, bool callbacks) {
    for (auto& item : items) {
        if (item.start > time + TimeEpsilon) break;  // sorted by start
        if (item.done) continue;
        if (!item.node) {
            // Marked first, so a callback that re-enters the sequence is not run again. With
            // `callbacks` off it is used up silently.
            item.done = true;
            if (callbacks && item.callback) item.callback();
        } else if (item.node->finished) {
            item.done = true;  // killed through its handle
        } else if (!item.node->TargetAlive()) {
            item.node->Kill();
            item.done = true;
        } else {
            item.node->StepTo(time - item.start, callbacks);
            item.done = item.node->finished;
        }
        // The item may have ended the whole sequence, and the later ones must then not act.
        if (finished) return;
    }
}

// ---- Registry -------------------------------------------------------------------------------------------

Registry& Reg() {
    static Registry registry;
    return registry;
}

Id Registry::Add(std::unique_ptr<Node> node) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // Growing may move the slots but not the nodes, which live on the heap, so Node pointers
        // stay valid.
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    node->id = {index, slots[index].generation};
    slots[index].node = std::move(node);
    roots.push_back(index);
    return slots[index].node->id;
}

Node* Registry::Resolve(Id id) const {
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const auto& slot = slots[id.index];
    // After slot 3 is released its generation goes from 1 to 2, so an old {3, 1} resolves to null
    // even when a new node occupies the slot.
    return slot.generation == id.generation ? slot.node.get() : nullptr;
}

void Registry::Sweep() {
    if (busy > 0 || !dirty) return;
    dirty = false;
    // Destroyed only after the bookkeeping is consistent: a captured object's destructor may make tweens.
    std::vector<std::unique_ptr<Node>> dead;
    // Takes itself as a parameter in order to recurse. Nested nodes are released along with their
    // root because they have no lasting entry in `roots`.
    auto release = [&](std::uint32_t index, auto& self) -> void {
        auto& slot = slots[index];
        if (auto* sequence = slot.node->AsSequence())
            for (auto& item : sequence->items)
                if (item.node) self(item.node->id.index, self);
        dead.push_back(std::move(slot.node));
        ++slot.generation;
        freeSlots.push_back(index);
    };
    std::size_t kept = 0;
    for (std::uint32_t index : roots) {
        Node* node = slots[index].node.get();
        // The node is null when its sequence was released earlier in this same loop while its own
        // root entry was still listed.
        if (!node || node->parent) continue;
        if (node->finished) {
            release(index, release);
            continue;
        }
        roots[kept++] = index;
    }
    roots.resize(kept);
    // A destructor run by clear may call Sweep again; the raised count makes that call return and
    // leaves `dirty` set for a later one.
    ++busy;
    dead.clear();
    --busy;
}

}  // namespace ck::tween_detail
