// The tap, hold and swipe recognisers, fed once a frame from the primary
// pointer.
#include "game/core/touch_input_manager.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"

namespace ck {

SwipeDirection TouchInputManager::CalculateSwipeDirection(glm::vec2 start, glm::vec2 end) {
    const glm::vec2 d = end - start;
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void TouchInputManager::Update() {
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    const bool heldAtEnd = Input::GetMouseButton(0);
    const glm::vec2 position = Input::MousePosition();
    UpdateTap(pressed, position);
    UpdateHold(pressed, released, heldAtEnd, position);
    UpdateSwipe(pressed, released, heldAtEnd, position);
}

bool TouchInputManager::IsOverUI(glm::vec2 position) const {
    return EventSystem::IsPointerOverUI(position);
}

void TouchInputManager::UpdateTap(bool pressed, glm::vec2 position) {
    if (pressed) TapDetected::Raise(position, IsOverUI(position));
}

void TouchInputManager::UpdateHold(bool pressed, bool released, bool heldAtEnd, glm::vec2 position) {
    if (isHolding) {
        holdDuration += Time::UnscaledDeltaTime();
        if (released) EndHold(position);
    }
    if (!isHolding && pressed) {
        HoldStartDetected::Raise(position, IsOverUI(position));
        isHolding = true;
        holdDuration = 0.0f;
        // Pressed and released within this frame: the hold is over as soon as it
        // began.
        if (released && !heldAtEnd) EndHold(position);
    }
}

void TouchInputManager::EndHold(glm::vec2 position) {
    HoldEndDetected::Raise(position, holdDuration, IsOverUI(position));
    isHolding = false;
}

void TouchInputManager::UpdateSwipe(bool pressed, bool released, bool heldAtEnd, glm::vec2 position) {
    if (isSwiping) {
        // Released and pressed again within this frame: the position is the new
        // press's, so it says nothing about how far the old swipe went.
        const bool pressedAgain = pressed && released && heldAtEnd;
        const float width = static_cast<float>(Screen::Width());
        if (!pressedAgain && width > 0 &&
            glm::distance(swipeStartPosition, position) / width > SwipeDistancePercentage) {
            const bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
            SwipeEndDetected::Raise(CalculateSwipeDirection(swipeStartPosition, position), swipeStartPosition,
                                    position, overUI);
            isSwiping = false;
        }
        if (released) isSwiping = false;
    }
    if (!isSwiping && pressed) {
        SwipeStartDetected::Raise(position, IsOverUI(position));
        isSwiping = true;
        swipeStartPosition = position;
        if (released && !heldAtEnd) isSwiping = false;
    }
}

}  // namespace ck
