// Turns the primary pointer into gesture events on the bus: tap, hold start and end, swipe start and end.
//
// Every frame, in this order: the tap (the press itself), the hold (from press to release, timed in real
// time), the swipe (from press until the pointer has moved more than a tenth of the screen width, or
// until release, which ends it without an event). One press therefore raises TapDetected,
// HoldStartDetected and SwipeStartDetected in that order in its frame, and at most one
// SwipeEndDetected. Positions are screen pixels, y up; every event says whether its position is over a
// UI element.
//
// The input layer reports a press and a release that fall into one frame together. They are taken in
// the order the pointer's state shows: released at the end of the frame means press then release (the
// hold ends at once with a duration of 0 and the swipe is dropped); held at the end means release then
// press (the running hold and swipe end first, then the new ones start).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/core/event_enums.h"

namespace ck {

class TouchInputManager : public Component {
public:
    // A swipe is recognised once the pointer is farther than this fraction of the screen width from
    // where it went down.
    static constexpr float SwipeDistancePercentage = 0.1f;

    // Right or Left when the horizontal travel is the larger, else Up or Down: equal travel counts as
    // vertical.
    static SwipeDirection CalculateSwipeDirection(glm::vec2 start, glm::vec2 end);

protected:
    void Update() override;

    // Whether a pointer ray at this screen position hits at least one UI element.
    virtual bool IsOverUI(glm::vec2 position) const;

private:
    void UpdateTap(bool pressed, glm::vec2 position);
    void UpdateHold(bool pressed, bool released, bool heldAtEnd, glm::vec2 position);
    void UpdateSwipe(bool pressed, bool released, bool heldAtEnd, glm::vec2 position);
    void EndHold(glm::vec2 position);

    bool isHolding = false;
    float holdDuration = 0.0f;  // real seconds
    bool isSwiping = false;
    glm::vec2 swipeStartPosition{0.0f};
};

}  // namespace ck
