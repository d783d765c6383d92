// A lane-change marker: each crowd member that runs through it takes the marker's lane.
#pragma once

#include "engine/core/component.h"

namespace ck {

class LaneChangeTrigger : public Component {
public:
    // The lane to switch to; set by MainCharacter when it places the marker.
    int laneTarget = 1;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
