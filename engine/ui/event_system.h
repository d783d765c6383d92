// Sends the pointer to the UI: the topmost element under it that takes input gets the press, the
// release, the click and the drag (see pointer_event_data.h), and anyone may ask whether a screen
// point is over the UI.
//
// One per scene, on any object; it reads Input in its per-frame update (so make it early in the scene
// to have the UI answer before gameplay reads the same frame). In one frame it handles the press, then
// movement and drags, then the release, so a press and a release queued in one frame are still a click.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_raycast_hit.h"

namespace ck {

class EventSystem : public Component {
public:
    // The latest enabled event system; nullptr when none is.
    static EventSystem* Current();

    // Every element under the point that catches the pointer, over all canvases, topmost first (see
    // Canvas::Raycast). Works without an event system.
    static std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint);
    // Whether the point (pixels, y up) hits at least one UI element.
    static bool IsPointerOverUI(glm::vec2 screenPoint);

    // Pixels a held pointer moves before a drag begins.
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // The object that took the present press, nullptr when the pointer is up.
    GameObject* PressedObject() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(GameObject* over);
    void Move(GameObject* over);
    void Release(GameObject* over);
    // Exits from the objects the pointer left and enters into those it came over.
    void Hover(GameObject* over);
    void Cancel();

    float dragThreshold = 10.0f;
    PointerEventData data;
    std::vector<Ref<GameObject>> hoveredChain;  // the object under the held pointer and its ancestors
    Ref<GameObject> press;     // the object whose component took the press (down or click handler)
    Ref<GameObject> drag;      // the object whose component takes the drag
    bool pointerHeld = false;  // a press is being tracked
    bool eligibleForClick = false;
};

}  // namespace ck
