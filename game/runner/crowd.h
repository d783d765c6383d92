// The player's crowd in one pass a frame: every running member's motion, animation clock and pose.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "game/runner/main_member.h"

namespace ck {

class RunnerPose;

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
    // Its parts, looked up when it joins (they live and go with the member's object), so the pass
    // reaches each without a chain of lookups.
    struct Member {
        MainMember* member;
        MainMember::Parts parts;
        RunnerPose* pose;      // may be null, as its transform
        Transform* poseFrame;  // the figure's, which the pose moves
    };
    std::vector<Member> members;
};

}  // namespace ck
