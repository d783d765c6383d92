// The camera rig that follows the head of the crowd; the character's camFollowScript.
#pragma once

#include "engine/core/component.h"

namespace ck {

// Its enabled flag doubles as "the finish has not been crossed yet": InitGame enables it, the first
// crossing disables it, which leaves the camera standing at the finish.
class LaneFollow1stDude : public Component {
public:
    // Also follow the head sideways.
    bool followX = true;

protected:
    // After all per-frame work, so it sees where the crowd ended up this frame.
    void LateUpdate() override;
};

}  // namespace ck
