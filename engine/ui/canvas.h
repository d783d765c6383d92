// The root of a UI tree drawn over the screen: it lays its tree out, draws it after the world and its
// post-processing, and answers the pointer's ray cast.
//
// A canvas sits on a root object (one without a parent) that also carries a RectTransform; a
// CanvasScaler on the same object sets its scale factor (else one unit is one pixel). The canvas's
// rectangle is the whole screen in UI units (the screen's pixels divided by the factor), so its
// children anchor to the screen's edges. A Canvas under another UI object is not a canvas of its own:
// its object is laid out, drawn and hit as part of the tree above.
//
// Drawing: canvases in SortingOrder (ties in the order they were enabled), each in hierarchy order,
// depth first, parents before children and siblings in order, so later elements cover earlier ones.
// Consecutive pieces on the same texture share one draw call: plain and rounded images share the shape
// texture, texts their font's glyph atlas. Install the overlay once per renderer; headless, nothing is
// drawn but layout and ray casts work the same.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_raycast_hit.h"

namespace ck {

class OverlayPainter;
class Renderer;

class Canvas final : public Component {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // Screen pixels per UI unit: the CanvasScaler's factor, or 1 without one.
    float ScaleFactor() const;
    // The canvas's rectangle in UI units: the screen divided by the scale factor.
    glm::vec2 Size() const;
    // Whether this canvas draws and ray casts a tree of its own (it sits on a root object).
    bool IsRoot() const;

    // Places the tree for the present screen size (see RectTransform). Runs after every frame's updates
    // and before drawing and ray casting; call it after a change to read fresh world positions at once.
    // It walks only the branches where something that places elements changed since its last walk (an
    // anchor, pivot or size, an element joining the tree), or the whole tree after a re-parenting or a
    // new canvas size; everywhere else the elements are where that walk left them.
    void UpdateLayout() const;
    void Draw(OverlayPainter& painter) const;
    // The elements under a screen point that catch the pointer, topmost first: graphics that are ray
    // cast targets, enabled, on active objects, inside every mask above them, in no group that lets
    // rays through, and not scaled to nothing.
    void Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& hits) const;

    // Enabled root canvases on active objects, in drawing order.
    static std::vector<Canvas*> All();
    static void UpdateAllLayouts();
    static void DrawAll(OverlayPainter& painter);
    // Adds an overlay to the renderer that draws every canvas each frame; returns its hook id.
    static std::uint64_t InstallOverlay(Renderer& renderer);

    // Layout internals: puts a root canvas's Transform on the screen (its pivot at the same place of the
    // screen, scaled by the factor).
    void PlaceOnScreen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What the last layout walk saw; a new stamp lays the whole tree out.
    struct LayoutStamp {
        std::uint64_t parentChanges = 0;
        glm::vec2 size{-1.0f};
        bool operator==(const LayoutStamp&) const = default;
    };

    int sortingOrder = 0;
    std::uint64_t enableOrder = 0;
    mutable LayoutStamp laidOut;
};

}  // namespace ck
