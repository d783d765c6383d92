// The tween registry and the kinds of tween behind the handles of tween.h. Internal to engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace ck::tween_detail {

// A time within this many seconds of an end counts as reached.
inline constexpr double TimeEpsilon = 1e-5;

class SequenceNode;

// One tween or sequence. Times are seconds in the node's own span [0, duration], delay excluded.
class Node {
public:
    virtual ~Node() = default;

    // Plays to `local` seconds into the span (clamped), starting the node on the first call; runs the
    // callbacks it passes only when `callbacks` is set. Reaching the end finishes the node.
    virtual void StepTo(double local, bool callbacks) = 0;
    virtual SequenceNode* AsSequence() { return nullptr; }

    // One update of a node of its own: the delay first, then the span. Returns the time not used.
    double Step(double dt);
    void Finish(bool withCallbacks);  // Complete
    void Kill();                      // silently, with everything nested in it
    bool TargetAlive() const { return target.index == 0 || Object::Resolve(target) != nullptr; }

    Id id;
    SequenceNode* parent = nullptr;  // set once placed in a sequence
    ObjectId target;                 // {0, 0}: none
    double delay = 0, waited = 0;
    double duration = 0, position = 0;
    bool picked = false;    // stepped by an update of its own at least once
    bool begun = false;     // StepTo ran (from-values taken, sequence items ordered)
    bool finished = false;  // complete or killed
    bool paused = false;
    bool unscaled = false;
    std::function<void()> onUpdate, onComplete;

protected:
    void MarkFinished();
};

// A tween: an eased fraction applied to something.
class TweenNode : public Node {
public:
    void StepTo(double local, bool callbacks) final;

    Ease ease = easing::DefaultEase;
    float overshoot = easing::DefaultOvershoot;

protected:
    virtual void Begin() {}               // read from-values
    virtual void Apply(float eased) = 0;  // eased fraction, may leave [0, 1]
};

template <class T>
class ValueNode final : public TweenNode {
public:
    ValueNode(T from, T to, std::function<void(T)> setter, std::function<T()> getter = {})
        : from(from), to(to), setter(std::move(setter)), getter(std::move(getter)) {}

private:
    void Begin() override {
        if (getter) from = getter();
    }
    void Apply(float eased) override;

    T from, to;
    std::function<void(T)> setter;
    std::function<T()> getter;  // when set, `from` is read at the start
};

class TransformNode final : public TweenNode {
public:
    enum class Channel { LocalScale, LocalPosition, Position };
    TransformNode(GameObject& object, Channel channel, glm::vec3 to);

private:
    void Begin() override;
    void Apply(float eased) override;
    glm::vec3 Read() const;

    Ref<GameObject> object;
    Channel channel;
    glm::vec3 from{0.0f}, to;
};

class PathNode final : public TweenNode {
public:
    static constexpr int Subdivisions = 10;
    PathNode(GameObject& object, const std::vector<glm::vec3>& points, bool local);

private:
    void Apply(float eased) override;

    Ref<GameObject> object;
    bool local;
    std::vector<glm::vec3> samples;  // the sampled curve
    std::vector<float> distance;     // distance along the samples to each one
};

class SequenceNode final : public Node {
public:
    struct Item {
        double start = 0, end = 0;
        Node* node = nullptr;            // a tween, or
        std::function<void()> callback;  // a callback at `start`
        bool done = false;
    };

    void StepTo(double local, bool callbacks) override;
    SequenceNode* AsSequence() override { return this; }

    std::vector<Item> items;
    double lastInsert = 0;  // where Join places

private:
    double NextTime(double after, double limit) const;
    void ActAt(double time, bool callbacks);
};

// Every live node, by slot; the roots are the nodes of their own, in creation order.
struct Registry {
    struct Slot {
        std::unique_ptr<Node> node;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is "nothing"
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> roots;
    int busy = 0;        // updates and Complete calls running; nothing is freed meanwhile
    bool dirty = false;  // a root finished or was placed in a sequence since the last sweep
    std::uint64_t installs = 0;

    Id Add(std::unique_ptr<Node> node);
    Node* Resolve(Id id) const;
    // Frees finished roots (with their nested nodes) and drops placed ones; only when not busy.
    void Sweep();
};

Registry& Reg();

}  // namespace ck::tween_detail
