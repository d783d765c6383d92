// Where a UI element sits inside its parent's rectangle: anchors, pivot, position and size.
//
// Every object of a UI tree carries one, the canvas's own object included; objects without one (and
// everything under them) are neither drawn nor hit. An element's rectangle follows from its parent's:
// the anchors (AnchorMin, AnchorMax) are fractions of the parent's rectangle; the element's size is
// the anchors' span plus SizeDelta; its pivot (a fraction of its own rectangle) sits AnchoredPosition
// away from the anchors' reference point (the point between the two anchor corners that the pivot
// picks). OffsetMin and OffsetMax say the same from the corners: how far the element's bottom-left and
// top-right corners lie from the matching anchor corners. Anchors together make a fixed-size element
// pinned to that point of the parent; anchors apart stretch it with the parent.
//
// Position. The element's place is its Transform's local position: the pivot in the parent's space,
// whose origin is the parent's pivot. So the Transform's rotation and scale act about the pivot, and
// anything that moves the Transform (a move or path tween) moves the element; AnchoredPosition reads
// such moves back. When the parent's size changes (another screen size, new anchors), the local
// position follows at the next layout so that AnchoredPosition stays: the canvas lays its tree out
// every frame after the per-frame updates, before it draws and before the pointer's ray cast; reading
// any value here lays out the element's own branch first. Under a canvas, world space is screen
// pixels (y up), so Transform::Position() is where the pivot is on screen.
//
// Re-parenting keeps whatever local position the Transform leaves (SetParent with or without
// worldPositionStays); AnchoredPosition is then read against the new parent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace ck {

class Canvas;
class Scene;

class RectTransform final : public Component {
public:
    RectTransform() { ++created; }
    // A new object under `parent` (nullptr: a root object) carrying a rect transform with anchors and
    // pivot in the middle, at the parent's centre, 100 x 100 units.
    static RectTransform& Create(Scene& scene, std::string name, RectTransform* parent = nullptr);

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    // Changing anchors or pivot keeps AnchoredPosition and SizeDelta, so the rectangle moves with them.
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    // Each moves one corner and keeps the other.
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Anchored on the parent's corners with every edge `inset` units inside it.
    void FillParent(float inset = 0.0f);

    // The rectangle's size in its own units.
    glm::vec2 Size() const;
    // Sets SizeDelta so that Size() is `size` under the present anchors and parent.
    void SetSize(glm::vec2 size);
    // The rectangle in its own space: the pivot is the origin.
    Rect GetRect() const;

    // The rect transform of the parent object, nullptr at the top of a tree.
    RectTransform* ParentRect() const;
    // The canvas at the top of this element's tree; nullptr outside one.
    Canvas* RootCanvas() const;

    // The rectangle's corners in world space (screen pixels under a canvas): bottom-left, bottom-right,
    // top-right, top-left.
    std::array<glm::vec2, 4> WorldCorners() const;
    // The smallest screen-aligned rectangle around the corners.
    Rect WorldBounds() const;
    // The rectangle's centre in world space (not the pivot, unless the pivot is the centre).
    glm::vec2 WorldCenter() const;
    // A world point (a pointer's pixel) in this element's own space; empty while the element is scaled
    // to nothing in either direction.
    std::optional<glm::vec2> WorldToLocal(glm::vec2 world) const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    // A scale applied about the pivot only when drawing (a button's pressed look): positions, hit tests
    // and children's layout ignore it, so a pressed element does not shrink away from the finger.
    float DisplayScale() const { return displayScale; }
    void SetDisplayScale(float value) { displayScale = value; }

    // Layout internals, for the canvas's walk over its tree (which knows the parent's values already).
    glm::vec2 SizeIn(glm::vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    void LayOut(glm::vec2 parentSize, glm::vec2 parentPivot, ObjectId parentId) const;
    // Marks for the canvas's walk. A change that can move elements at the next layout (anchors, pivot
    // or size set to new values, the element joining a laid-out tree) marks the element's branch, and
    // each rect transform above it as leading to one, so the walk visits only marked branches.
    // Re-parenting and a new canvas size are the canvas's to notice: they lay the whole tree out.
    bool BranchMarked() const { return branchMarked; }
    bool LeadsToMarked() const { return leadsToMarked; }
    void ClearMarks() const { branchMarked = leadsToMarked = false; }
    // Rect transforms made so far, in every scene: a search for UI elements by name is only out of
    // date once this moved.
    static std::uint64_t CreatedCount() { return created; }

protected:
    void OnEnable() override { MarkForLayout(); }

private:
    inline static std::uint64_t created = 0;

    void MarkForLayout();
    // Lays out every ancestor and then this element; its size, which the walk down has worked out.
    glm::vec2 LayOutBranch() const;
    glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const;
    glm::mat4 WorldMatrix() const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    float displayScale = 1.0f;
    // The anchor reference point the Transform's local position was last measured from, and under
    // which parent; layout shifts the position when the reference moves.
    mutable glm::vec2 referenceUsed{0.0f};
    mutable ObjectId parentUsed;
    mutable bool placed = false;
    mutable bool branchMarked = false;
    mutable bool leadsToMarked = false;
};

}  // namespace ck
