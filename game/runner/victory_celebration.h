// The crowd's celebration once it has crossed the finish line: the front members sparkle and every
// member dances while the level's last two seconds run out.
//
// Sits on the character's object. The crossing is read from the game, not caused: the level is on and
// the camera rig (the character's camFollowScript) has been switched off by the finish. It shows the
// members' victorySparkles and sets their "Dance4" flag, which is what the control component's victory
// does for the look; the end of the level stays with MainCharacter.
#pragma once

#include "engine/core/component.h"

namespace ck {

class VictoryCelebration : public Component {
public:
    // Only this many front members sparkle: a big crowd would bury the finish in particles.
    int sparklingMembers = 12;

    bool Celebrating() const { return celebrating; }

protected:
    void LateUpdate() override;

private:
    bool celebrating = false;
};

}  // namespace ck
