// Transform maths and re-parenting.
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/parent_changes.h"

namespace ck {
namespace {
// Turns local poses into world poses and back by going up the parent chain, and moves transforms
// between parents. World positions and rotations are kept once worked out; a change of pose or
// parent makes the transform and those below it forget them. Child lists may hold nulls where a
// child has left, so code that renumbers them tidies them first. The counter here lets other code
// notice that a hierarchy has changed.
std::uint64_t parentChangeCount = 0;
}  // namespace

std::uint64_t ParentChanges() {
    return parentChangeCount;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::SetLocalEulerAngles(glm::vec3 d) {
    localRotation = glm::quat(glm::radians(d));
    // Turning a transform does not move its own origin, so its kept position remains true; its
    // children's does not.
    Moved(kPosition);
}

void Transform::Forget(std::uint8_t stillTrue) const {
    // Read before the mask clears it. Without the flag no descendant keeps anything, so the whole
    // subtree can be skipped.
    const bool below = kept & kBelow;
    kept &= stillTrue;  // and nothing is kept below any more
    ++version;
    if (below)
        for (const Transform* child : children)
            if (child && child->kept) child->Forget();
}

void Transform::KeepAbove() const {
    // Marks the ancestors so that a later Forget on one of them finds its way down. The climb ends
    // at the first one already marked, since those above it were marked along with it.
    for (const Transform* p = parent; p && !(p->kept & kBelow); p = p->parent)
        p->kept |= kBelow;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::WorkOutPosition() const {
    worldPosition = parent ? parent->TransformPoint(localPosition) : localPosition;
    Keep(kPosition);
    return worldPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    Moved(kRotation);
}

glm::quat Transform::WorkOutRotation() const {
    worldRotation = parent ? parent->Rotation() * localRotation : localRotation;
    Keep(kRotation);
    return worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    // The parent's rotation is taken off on the left, the reverse of WorkOutRotation; normalizing
    // keeps rounding errors from building up.
    localRotation = glm::normalize(parent ? InverseRotation(parent->Rotation()) * world : world);
    Moved(kPosition);
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}
void Transform::SetEulerAngles(glm::vec3 d) {
    SetRotation(glm::quat(glm::radians(d)));
}

glm::vec3 Transform::LossyScale() const {
    // A product per axis: 3 under a parent of 2 gives 6. Rotations between the levels are ignored,
    // so with uneven scales this is an approximation.
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // Scale, then rotate, then move: with position (1,0,0), scale 2 and no rotation, the point
    // (3,0,0) becomes (7,0,0).
    glm::vec3 p = localPosition + Rotate(localRotation, localScale * local);
    return parent ? parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // The outermost parent is undone first, then each level in reverse order: move back, unrotate,
    // unscale. From the example above, 7 - 1 = 6 and 6 / 2 = 3.
    glm::vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    glm::vec3 unrotated = Rotate(InverseRotation(localRotation), p - localPosition);
    if (localScale == glm::vec3(1.0f)) return unrotated;  // dividing by 1 changes nothing
    // An axis scaled to zero cannot be undone; dividing by 1 instead avoids infinities.
    auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
    return unrotated / glm::vec3(safe(localScale.x), safe(localScale.y), safe(localScale.z));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // A direction parallel to up leaves the roll undefined. Looking straight up with up (0,1,0)
    // gives a dot product of 1, so the z axis takes over.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (auto* p = newParent; p; p = p->parent)
        if (p == this) return;  // would make a cycle
    // World values and activity must be read while the old parent is still in place.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool wasActive = owner->ActiveInHierarchy();
    // A new object taking its first parent has nothing placed under the old hierarchy to forget.
    if (parent || !owner->Components().empty()) ++parentChangeCount;
    if (parent) {
        parent->Tidy();
        auto& siblings = parent->children;
        if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) {
            auto at = static_cast<std::size_t>(it - siblings.begin());
            siblings.erase(it);
            parent->Renumber(at);
        }
    }
    parent = newParent;
    Moved();
    if (parent) {
        siblingSlot = static_cast<std::uint32_t>(parent->children.size());
        parent->children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The local scale is what remains after the new parent's: a world scale of 2 under a
        // parent scaled by 4 becomes 0.5.
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
        localScale = worldScale / glm::vec3(safe(ps.x), safe(ps.y), safe(ps.z));
        Moved();
    }
    // Comes last, so that OnEnable and OnDisable callbacks see the final parent and pose.
    owner->HierarchyActivityMayHaveChanged(wasActive);
}

void Transform::Squeeze() const {
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    departed = 0;
    Renumber(0);
}

void Transform::Renumber(std::size_t from) const {
    // Every entry is dereferenced, so the list must be free of nulls from this index on.
    for (std::size_t i = from; i < children.size(); ++i)
        children[i]->siblingSlot = static_cast<std::uint32_t>(i);
}

void Transform::Leave() {
    if (!parent) return;
    auto& siblings = parent->children;
    if (siblingSlot < siblings.size() && siblings[siblingSlot] == this) {
        // Nulling the slot avoids a search and a shift for each child that is destroyed, and
        // departed counts the gaps left behind.
        siblings[siblingSlot] = nullptr;
        ++parent->departed;
    } else if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) {
        *it = nullptr;
        ++parent->departed;
    }
    parent = nullptr;
    Moved();
}

Transform* Transform::Find(std::string_view childName) const {
    // Looks at direct children only, in sibling order.
    for (auto* c : Tidy())
        if (c->owner->Name() == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The climb starts at this transform, so it counts as a child of itself.
    for (auto* p = this; p; p = p->parent)
        if (p == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto& s = parent->Tidy();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent) return;
    parent->Tidy();
    auto& s = parent->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    // Taking one out shifts those behind it: moving A last turns A, B, C into B, C, A, and all
    // three slots change.
    parent->Renumber(0);
}

void Transform::SetAsFirstSibling() {
    if (!parent) return;
    parent->Tidy();
    auto& s = parent->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
    parent->Renumber(0);
}

}  // namespace ck
