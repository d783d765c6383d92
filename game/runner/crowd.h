// The player's crowd in one pass a frame: every running member's motion, animation clock and pose.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"

namespace ck {

class Animator;
class MainMember;
class RunnerPose;
class ThirdPersonCharacter;
class ThirdPersonUserControl;
class Transform;

// Sits on the character's object; a member joins it once started and while enabled (thrown ones
// too), and from then on its motion, control, animator and pose components leave the scene's walks:
// the crowd makes their per-frame calls, member after member, from one dense list instead of a
// dozen walked components per member. The members' own components keep their state.
class Crowd final : public Component {
public:
    // From MainMember's Start and OnEnable / OnDisable and OnDestroy.
    void Join(MainMember& member);
    void Leave(MainMember& member);
    std::size_t Size() const { return members.size(); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    struct Member {
        MainMember* member;
        ThirdPersonUserControl* control;  // may be null, as the three below
        Animator* animator;
        RunnerPose* pose;
    };
    std::vector<Member> members;
};

}  // namespace ck
