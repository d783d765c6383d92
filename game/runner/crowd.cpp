// The crowd's per-frame pass.
#include "game/runner/crowd.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/runner_pose.h"
#include "game/runner/third_person_user_control.h"

namespace ck {

void Crowd::Join(MainMember& member) {
    if (member.crowdSlot != MainMember::kNotInCrowd) return;
    Member m{&member, member.FindParts(), member.GetGameObject().GetComponentInChildren<RunnerPose>(true)};
    // Their per-frame calls are made here from now on.
    member.LeaveFrameWalks();
    if (m.parts.control) m.parts.control->LeaveFrameWalks();
    if (m.parts.animator) m.parts.animator->LeaveFrameWalks();
    if (m.pose) m.pose->LeaveFrameWalks();
    member.crowdSlot = members.size();
    members.push_back(m);
}

void Crowd::Leave(MainMember& member) {
    const std::size_t slot = member.crowdSlot;
    if (slot >= members.size() || members[slot].member != &member) return;
    members[slot] = members.back();
    members[slot].member->crowdSlot = slot;
    members.pop_back();
    member.crowdSlot = MainMember::kNotInCrowd;
}

void Crowd::Update() {
    const MainCharacter* character = MainCharacter::Instance.Get();
    if (!character) return;
    const float dt = Time::DeltaTime();
    const bool jumpKey = Input::GetKeyDown(Key::Space);
    for (const Member& m : members) {
        if (m.parts.control) m.parts.control->ReadJumpKey(jumpKey);
        m.member->Run(*character, dt, m.parts);
    }
}

void Crowd::LateUpdate() {
    const float dt = Time::DeltaTime();
    for (const Member& m : members) {
        if (m.parts.animator) m.parts.animator->Advance(dt);
        if (m.pose) m.pose->Place(dt, m.parts.animator);
    }
}

}  // namespace ck
