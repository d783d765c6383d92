// The canvas's walks over its tree: layout, drawing and the pointer's ray cast.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/parent_changes.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace ck {
namespace {

// Holds plain pointers and owns nothing: OnEnable adds a canvas and OnDisable must take it out
// again. Orders start at 1, so 0 means never enabled.
struct Registry {
    std::vector<Canvas*> enabled;
    std::uint64_t nextOrder = 1;
};

// Built on first use, so it exists whenever the first canvas is enabled.
Registry& Canvases() {
    static Registry registry;
    return registry;
}

// The components of one node that the walks care about.
struct Node {
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Mask* mask = nullptr;
};

// The first enabled component of each kind wins. A disabled one counts as absent: a disabled mask
// does not clip, and a disabled RectTransform takes the node and its subtree out of the walks.
Node PartsOf(const GameObject& object) {
    Node node;
    for (const auto& c : object.Components()) {
        Component* p = c.get();
        if (!p->Enabled()) continue;
        if (!node.rect && (node.rect = GameObject::ComponentCast<const RectTransform>(p))) continue;
        if (!node.group && (node.group = GameObject::ComponentCast<const CanvasGroup>(p))) continue;
        if (!node.mask) node.mask = GameObject::ComponentCast<const Mask>(p);
    }
    return node;
}

// Scales first, then rotates, then moves, so the scale works along the element's own axes around
// its pivot.
glm::mat4 LocalMatrix(const Transform& t, float extraScale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale() * extraScale);
}

// The element's plane to the screen; the UI is flat, so depth and tilt drop out.
glm::mat3 Affine(const glm::mat4& m) {
    // Keeps the x axis, the y axis and the translation as columns. With scale 2 and translation
    // (100, 50), the local point (10, 5) lands on (120, 60).
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

// The determinant is the factor by which areas grow; near 0 the plane has collapsed to a line or
// point. HitNode relies on this test before it inverts the matrix.
bool Degenerate(const glm::mat3& a) {
    return std::abs(a[0].x * a[1].y - a[1].x * a[0].y) < 1e-12f;
}

// Takes all four corners because a rotated rectangle can have its extremes at any of them. A 2 by
// 2 square turned by 45 degrees gives a box about 2.83 wide, so a turned mask clips to its
// surrounding box.
PixelRect ScreenBounds(const glm::mat3& toScreen, const Rect& r) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {r.Min(), glm::vec2(r.x + r.width, r.y), r.Max(), glm::vec2(r.x, r.y + r.height)}) {
        glm::vec2 p(toScreen * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// What a node hands its children.
struct Frame {
    // The defaults are what a root canvas receives. The identity matrix is right there because
    // PlaceOnScreen has already put the canvas's own transform in screen pixels.
    glm::mat4 matrix{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    ObjectId id;
    float alpha = 1.0f;
    bool blocks = true;
};

// Lays the node out against its parent and works out its own frame; false when the node is not
// part of the UI (inactive, or without a rect transform).
bool Enter(const GameObject& object, const Frame& parent, bool root, bool forDrawing, Node& node,
           Frame& own) {
    if (!object.ActiveSelf()) return false;
    node = PartsOf(object);
    if (!node.rect) return false;
    const RectTransform& rt = *node.rect;
    // A root has no parent rectangle to be laid out against, so it uses its own size.
    if (root) {
        own.size = rt.Size();
    } else {
        rt.LayOut(parent.size, parent.pivot, parent.id);
        own.size = rt.SizeIn(parent.size);
    }
    // The display scale applies to drawing alone; the ray cast passes 1, so an element's hit area
    // does not change with it.
    own.matrix = parent.matrix * LocalMatrix(object.GetTransform(), forDrawing ? rt.DisplayScale() : 1.0f);
    own.pivot = rt.Pivot();
    own.id = object.Id();
    own.alpha = parent.alpha;
    own.blocks = parent.blocks;
    // Example: a group of 0.5 inside one of 0.5 gives 0.25, but 0.5 if the inner one ignores its
    // parents.
    if (node.group) {
        own.alpha =
            node.group->IgnoreParentGroups() ? node.group->Alpha() : parent.alpha * node.group->Alpha();
        own.blocks = node.group->IgnoreParentGroups() ? node.group->BlocksRaycasts()
                                                      : parent.blocks && node.group->BlocksRaycasts();
    }
    return true;
}

// Local coordinates have their origin at the pivot. A size of 200 by 100 with pivot (0.5, 0) spans
// x from -100 to 100 and y from 0 to 100.
Rect OwnRect(const Frame& f) {
    glm::vec2 min = -f.pivot * f.size;
    return {min.x, min.y, f.size.x, f.size.y};
}

// Lays out the marked branches (every branch with `everything`), clearing their marks; an element's
// place only follows from its parent's size and pivot, so an unmarked branch has nothing to move.
void LayOutNode(const GameObject& object, const Frame& parent, bool root, bool everything) {
    // Returns before the marks are cleared, so an inactive branch keeps them for the walk after it
    // is activated.
    if (!object.ActiveSelf()) return;
    const RectTransform* rt = PartsOf(object).rect;
    if (!rt) return;
    // Passed down by value: a marked node has its whole subtree laid out, while its siblings are
    // still judged by their own marks.
    everything = everything || rt->BranchMarked();
    if (!everything && !rt->LeadsToMarked()) return;
    rt->ClearMarks();
    Frame own;
    if (root) {
        own.size = rt->Size();
    } else {
        // A node that merely leads to a marked one keeps its place, but its size is still worked
        // out below because the children need it.
        if (everything) rt->LayOut(parent.size, parent.pivot, parent.id);
        own.size = rt->SizeIn(parent.size);
    }
    own.pivot = rt->Pivot();
    own.id = object.Id();
    for (const Transform* child : object.GetTransform().Children())
        LayOutNode(child->GetGameObject(), own, false, everything);
}

void DrawNode(const GameObject& object, const Frame& parent, bool root, OverlayPainter& painter) {
    Node node;
    Frame own;
    if (!Enter(object, parent, root, true, node, own)) return;
    glm::mat3 toScreen = Affine(own.matrix);
    if (Degenerate(toScreen)) return;  // scaled to nothing: neither it nor its children show
    Rect rect = OwnRect(own);
    // Pushed before the node's own graphics, so those are clipped too. Every push needs the pop at
    // the end, so no return may come in between.
    if (node.mask) painter.PushClip(ScreenBounds(toScreen, rect));
    // Skips only this node's graphics. The children are walked even at alpha 0, since a group
    // below may ignore its parents and be visible.
    if (own.alpha > 0.0f && (!node.mask || node.mask->ShowMaskGraphic()))
        for (const auto& c : object.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
                g->Draw({painter, toScreen, rect, own.alpha});
    for (const Transform* child : object.GetTransform().Children())
        DrawNode(child->GetGameObject(), own, false, painter);
    if (node.mask) painter.PopClip();
}

void HitNode(const GameObject& object, const Frame& parent, bool root, glm::vec2 point, const Canvas& canvas,
             std::vector<UiRaycastHit>& hits) {
    Node node;
    Frame own;
    if (!Enter(object, parent, root, false, node, own)) return;
    glm::mat3 toScreen = Affine(own.matrix);
    if (Degenerate(toScreen)) return;
    // The reverse of the drawing transform: with scale 2 and translation (100, 50), the screen
    // point (120, 60) becomes (10, 5), which can be compared with the unrotated rectangle.
    glm::vec2 local(glm::inverse(toScreen) * glm::vec3(point, 1.0f));
    Rect rect = OwnRect(own);
    if (node.mask && !rect.Contains(local)) return;  // clipped away: nothing beneath the mask can be hit
    // Leaves out this node's graphics only; a child group that ignores its parents can still catch
    // the pointer. Alpha is not consulted here.
    if (own.blocks)
        for (const auto& c : object.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->Enabled() && g->RaycastTarget() && g->HitTest(local, rect))
                hits.push_back(
                    {const_cast<Graphic*>(g), &g->GetGameObject(), const_cast<Canvas*>(&canvas), point});
    for (const Transform* child : object.GetTransform().Children())
        HitNode(child->GetGameObject(), own, false, point, canvas, hits);
}

}  // namespace

// A disabled scaler counts as none.
float Canvas::ScaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

// A screen of 1920 by 1080 at factor 1.5 gives 1280 by 720 units.
glm::vec2 Canvas::Size() const {
    return glm::vec2(Screen::Size()) / ScaleFactor();
}

bool Canvas::IsRoot() const {
    return GetGameObject().Parent() == nullptr;
}

void Canvas::PlaceOnScreen() const {
    if (!IsRoot()) return;
    auto* rt = GetComponent<RectTransform>();
    glm::vec2 pivot = rt ? rt->Pivot() : glm::vec2(0.5f);
    Transform& t = GetTransform();
    // With pivot (0.5, 0.5) a 1920 by 1080 screen puts the canvas at (960, 540). Depth is left as
    // it was.
    glm::vec2 at = glm::vec2(Screen::Size()) * pivot;
    t.SetLocalPosition({at.x, at.y, t.LocalPosition().z});
    t.SetLocalScale(glm::vec3(ScaleFactor()));
}

void Canvas::UpdateLayout() const {
    if (!IsRoot()) return;
    PlaceOnScreen();
    // Read before the walk and stored after it, so a re-parenting during the walk makes the next
    // stamp differ and brings another full layout.
    const LayoutStamp now{ParentChanges(), Size()};
    LayOutNode(GetGameObject(), Frame{}, true, now != laidOut);
    laidOut = now;
}

void Canvas::Draw(OverlayPainter& painter) const {
    if (!IsRoot()) return;
    if (!GetComponent<RectTransform>()) {
        Log("ui")->warn("canvas '{}' has no RectTransform on its object; nothing is drawn",
                        GetGameObject().Name());
        return;
    }
    PlaceOnScreen();
    DrawNode(GetGameObject(), Frame{}, true, painter);
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& hits) const {
    if (!IsRoot()) return;
    PlaceOnScreen();
    // Only the hits added here are reversed. If the list held two and the walk adds A, B, C, it
    // ends as the first two, then C, B, A.
    std::size_t first = hits.size();
    HitNode(GetGameObject(), Frame{}, true, screenPoint, *this, hits);
    // The walk finds them in drawing order; the last drawn is on top.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

// Returns a fresh list, so the registry may change while a caller loops over it.
std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvases().enabled)
        if (c->IsRoot() && c->IsActiveAndEnabled()) out.push_back(c);
    // Enable orders are unique, so canvases with equal sorting order have a fixed sequence from
    // frame to frame.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableOrder < b->enableOrder;
    });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : All())
        c->UpdateLayout();
}

void Canvas::DrawAll(OverlayPainter& painter) {
    for (Canvas* c : All())
        c->Draw(painter);
}

// Captures no canvas: the list is gathered anew at each draw, so canvases enabled later are
// included.
std::uint64_t Canvas::InstallOverlay(Renderer& renderer) {
    return renderer.AddOverlay([](OverlayPainter& painter) { DrawAll(painter); });
}

void Canvas::OnEnable() {
    // The default stamp has size -1, which no real canvas size equals, so the first layout after
    // enabling covers the whole tree.
    laidOut = {};
    // A fresh number each time: a canvas that is switched off and on again moves on top of others
    // with the same sorting order.
    enableOrder = Canvases().nextOrder++;
    Canvases().enabled.push_back(this);
}

// Without this, All would go on reading a pointer to a canvas that may be gone.
void Canvas::OnDisable() {
    std::erase(Canvases().enabled, this);
}

void Canvas::LateUpdate() {
    UpdateLayout();
}

}  // namespace ck
