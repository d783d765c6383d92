// One runner of the player's crowd: moves itself each frame towards its place in its lane's formation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class ThirdPersonCharacter;
class ThirdPersonUserControl;

class MainMember final : public Component {
public:
    // The lane this member runs in; it takes a new one from each lane-change marker it runs through.
    int lane = 1;
    // Sideways offset from the lane centre in the formation.
    float posXdelta = 0.0f;
    // Taken from the member's own object when the scene leaves them empty.
    Ref<ThirdPersonCharacter> thirdPersonCharacter;
    Ref<ThirdPersonUserControl> thirdPersonUserControl;

protected:
    void Awake() override;
    // Runs for members in the crowd and for thrown ones alike. Forward at speedBase x speedMultipier,
    // sideways towards the formation place at the same speed; forward motion stops while the level is
    // not on or the home screen is hidden.
    void Update() override;
};

}  // namespace ck
