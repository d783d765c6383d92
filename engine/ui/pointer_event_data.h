// What the event system tells UI components about the pointer, and the interfaces through which it
// tells them.
//
// A component receives pointer events by deriving from the handler interfaces it wants. The event
// system finds the receiver by walking up from the element that the pointer's ray cast hit: the first
// enabled component on an active object that implements the interface gets the event. Only the pointer
// that is held takes part (the first touch or the left button): enter and exit follow it while it is
// down, so a press is also an enter and a release also an exit, as fingers behave.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace ck {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // pixels, y up
    glm::vec2 delta{0.0f};          // since the previous frame
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    Ref<GameObject> pressed;        // the object that took the press
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release on the same object (the release may come after moving about inside it).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Sent to every object from the hit element up that implements it, when the held pointer comes over
// it, and again when it leaves or is released.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A held pointer that moves. The drag begins once it has moved the event system's drag threshold
// from where it went down, or at once for handlers that do not use the threshold (sliders). A drag
// taken by another object than the one that took the press ends that press without a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace ck
