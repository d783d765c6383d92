// Anchored layout on top of the Transform's local position.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace ck {

// Sizes elements from their anchors and their parent's size, and keeps each Transform's local
// position in step with the anchors. Position and world queries first run LayOutBranch, which
// settles the ancestors from the root down and then this element. LayOut remembers the last anchor
// reference and shifts the Transform by its change, so the anchored position is simply the
// distance from that reference. Setters that alter size, anchors or pivot also mark the branch for
// layout.
RectTransform& RectTransform::Create(Scene& scene, std::string name, RectTransform* parent) {
    GameObject& object = scene.CreateGameObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    const RectTransform* top = this;
    while (RectTransform* p = top->ParentRect())
        top = p;
    // The climb stops at the first parent without a RectTransform. If that leaves the top below a
    // plain object, there is no root canvas.
    Canvas* canvas = top->GetComponent<Canvas>();
    return canvas && !top->GetGameObject().Parent() ? canvas : nullptr;
}

glm::vec2 RectTransform::Size() const {
    // Recurses to the top, where a canvas supplies the size; without one, the anchors work against
    // a zero parent.
    if (RectTransform* parent = ParentRect()) return SizeIn(parent->Size());
    if (!GetGameObject().Parent())
        if (Canvas* canvas = GetComponent<Canvas>()) return canvas->Size();
    return SizeIn(glm::vec2(0.0f));
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == sizeDelta) return;
    sizeDelta = value;
    MarkForLayout();
}

void RectTransform::MarkForLayout() {
    branchMarked = true;
    // All the way up, every time: a walk that stopped at an inactive object may have left marks below
    // it whose ancestors it cleared.
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect())
        p->leadsToMarked = true;
}

void RectTransform::SetSize(glm::vec2 size) {
    RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // Subtracts the share the anchors already give: in a parent 1000 wide with anchors 0.25 and
    // 0.75, a width of 600 stores a delta of 100. With anchors apart, a later parent resize
    // changes the width again.
    SetSizeDelta(size - parentSize * (anchorMax - anchorMin));
}

Rect RectTransform::GetRect() const {
    glm::vec2 size = Size();
    // The pivot is the origin of the element's space, so a width of 200 with pivot 0.5 starts at
    // -100.
    glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    glm::vec2 parentMin = -parentPivot * parentSize;
    // For a parent 400 wide with a centred pivot, anchors 0.5 and 1 and an own pivot of 0.5 give
    // -200 + 400 * 0.75 = 100.
    return parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::LayOut(glm::vec2 parentSize, glm::vec2 parentPivot, ObjectId parentId) const {
    glm::vec2 reference = AnchorReference(parentSize, parentPivot);
    if (!placed || parentId != parentUsed) {
        // First layout, or a new parent: the Transform's position is taken as it stands.
        referenceUsed = reference;
        parentUsed = parentId;
        placed = true;
        return;
    }
    if (reference == referenceUsed) return;
    Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    // Adding the difference preserves moves made directly on the Transform. If the reference goes
    // from 200 to 300, an x of 180 becomes 280 and the anchored position stays -20.
    p.x += reference.x - referenceUsed.x;
    p.y += reference.y - referenceUsed.y;
    t.SetLocalPosition(p);
    referenceUsed = reference;
}

glm::vec2 RectTransform::LayOutBranch() const {
    RectTransform* parent = ParentRect();
    if (!parent) {
        if (!GetGameObject().Parent())
            if (Canvas* canvas = GetComponent<Canvas>()) canvas->PlaceOnScreen();
        // A root's position is its own (or its canvas's): there is no parent rectangle to follow.
        LayOut(glm::vec2(0.0f), glm::vec2(0.5f), ObjectId{});
        return Size();
    }
    // The parent must settle first, and its returned size spares another climb through the
    // ancestors.
    const glm::vec2 parentSize = parent->LayOutBranch();
    LayOut(parentSize, parent->Pivot(), parent->GetGameObject().Id());
    return SizeIn(parentSize);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    LayOutBranch();
    glm::vec3 p = GetTransform().LocalPosition();
    return glm::vec2(p.x, p.y) - referenceUsed;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Brings referenceUsed up to date before it is used; with a stale one, the next layout would
    // shift the position just set.
    LayOutBranch();
    Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({referenceUsed.x + value.x, referenceUsed.y + value.y, p.z});
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Settles the element under the old anchors, so that the second call shifts it by the anchor
    // change alone and the anchored position survives.
    LayOutBranch();
    if (min != anchorMin || max != anchorMax) MarkForLayout();
    anchorMin = min;
    anchorMax = max;
    LayOutBranch();
}

void RectTransform::SetPivot(glm::vec2 value) {
    // Same two-step as SetAnchors: with anchors apart, the reference depends on the pivot too.
    LayOutBranch();
    if (value != pivot) MarkForLayout();
    pivot = value;
    LayOutBranch();
}

glm::vec2 RectTransform::OffsetMin() const {
    // With a size delta of 100, pivot 0.5 and anchored position 20, the offsets are -30 and 70.
    return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 d = value - OffsetMin();
    glm::vec2 position = AnchoredPosition();
    SetSizeDelta(sizeDelta - d);
    // Moves the pivot by its share of the change so the opposite offset holds. From offsets -30
    // and 70, setting -10 gives a delta of 80 and position 30, and the maximum stays 70.
    SetAnchoredPosition(position + d * (glm::vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 d = value - OffsetMax();
    glm::vec2 position = AnchoredPosition();
    SetSizeDelta(sizeDelta + d);
    SetAnchoredPosition(position + d * pivot);
}

void RectTransform::FillParent(float inset) {
    // Anchors come first because the offsets are measured from them. An inset of 10 ends with a
    // size delta of -20.
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin(glm::vec2(inset));
    SetOffsetMax(glm::vec2(-inset));
}

glm::mat4 RectTransform::WorldMatrix() const {
    LayOutBranch();
    return GetTransform().LocalToWorldMatrix();
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    glm::mat4 m = WorldMatrix();
    Rect r = GetRect();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)};
}

Rect RectTransform::WorldBounds() const {
    auto c = WorldCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

glm::vec2 RectTransform::WorldCenter() const {
    glm::mat4 m = WorldMatrix();
    // The rectangle's centre, which differs from the Transform's position unless the pivot is 0.5.
    glm::vec2 c = GetRect().Center();
    return glm::vec2(m * glm::vec4(c, 0.0f, 1.0f));
}

std::optional<glm::vec2> RectTransform::WorldToLocal(glm::vec2 world) const {
    glm::mat4 m = WorldMatrix();
    // The UI is flat on screen: the map from the element's plane to the screen is the affine part.
    glm::mat3 affine(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
    // The determinant is the area scale of the map. Near zero, as with an element scaled to
    // nothing, it has no inverse, so there is no local point and ContainsWorldPoint reports a
    // miss.
    float det = m[0].x * m[1].y - m[1].x * m[0].y;
    if (std::abs(det) < 1e-12f) return std::nullopt;
    return glm::vec2(glm::inverse(affine) * glm::vec3(world, 1.0f));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    auto local = WorldToLocal(world);
    return local && GetRect().Contains(*local);
}

}  // namespace ck
