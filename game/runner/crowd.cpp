// The crowd's per-frame pass.
#include "game/runner/crowd.h"

#include "engine/anim/animator.h"
#include "engine/anim/third_person_character.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/runner_pose.h"
#include "game/runner/third_person_user_control.h"

namespace ck {
namespace {

// Each member's parts are heap objects of their own, a few kilobytes apart: asking for those of a
// member a few places ahead lets their loads overlap instead of waiting for one after another.
constexpr std::size_t kAhead = 8;

// Hints the processor to load an object's memory, one request per 64 bytes: a 200-byte object gets
// four, at 0, 64, 128 and 192. Only the object's own bytes are covered, not what it points to.
template <class T>
void Prefetch(const T* object) {
    if (!object) return;
    const char* p = reinterpret_cast<const char*>(object);
    for (std::size_t line = 0; line < sizeof(T); line += 64)
        __builtin_prefetch(p + line);
}

}  // namespace

void Crowd::Join(MainMember& member) {
    // Join is called from more than one place; a second entry would run the member twice a frame.
    if (member.crowdSlot != MainMember::kNotInCrowd) return;
    Member m{&member, member.FindParts(), member.GetGameObject().GetComponentInChildren<RunnerPose>(true),
             nullptr};
    // Without a pose, poseFrame stays null and LateUpdate skips the placing.
    if (m.pose) m.poseFrame = &m.pose->GetTransform();
    // Their per-frame calls are made here from now on.
    member.LeaveFrameWalks();
    if (m.parts.control) m.parts.control->LeaveFrameWalks();
    if (m.parts.animator) m.parts.animator->LeaveFrameWalks();
    if (m.pose) m.pose->LeaveFrameWalks();
    // The index the new entry is about to get, so it is read before the push.
    member.crowdSlot = members.size();
    members.push_back(m);
}

void Crowd::Leave(MainMember& member) {
    const std::size_t slot = member.crowdSlot;
    // A member that never joined, or that sits in another crowd, fails this check and nothing
    // changes.
    if (slot >= members.size() || members[slot].member != &member) return;
    // The last entry fills the gap, so leaving costs the same at any crowd size but changes the
    // order. With five members, when slot 1 leaves, the entry from slot 4 moves there and its
    // crowdSlot becomes 1.
    members[slot] = members.back();
    members[slot].member->crowdSlot = slot;
    members.pop_back();
    // Must come last: when the leaving member is itself the last entry, the lines above have just
    // written its old slot back.
    member.crowdSlot = MainMember::kNotInCrowd;
}

void Crowd::Update() {
    const MainCharacter* character = MainCharacter::Instance.Get();
    if (!character) return;
    const float dt = Time::DeltaTime();
    // Read once, so every member gets the same answer this frame.
    const bool jumpKey = Input::GetKeyDown(Key::Space);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // With 20 members this runs for i = 0 to 11; the last eight turns have nothing left to
        // fetch ahead.
        if (i + kAhead < members.size()) {
            const Member& next = members[i + kAhead];
            Prefetch(next.member);
            Prefetch(next.parts.transform);
            Prefetch(next.parts.control);
            Prefetch(next.parts.figure);
            Prefetch(next.parts.animator);
        }
        const Member& m = members[i];
        // Before Run, so the control already has this frame's key when the member moves.
        if (m.parts.control) m.parts.control->ReadJumpKey(jumpKey);
        m.member->Run(*character, dt, m.parts);
    }
}

void Crowd::LateUpdate() {
    const float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i + kAhead < members.size()) {
            const Member& next = members[i + kAhead];
            Prefetch(next.parts.animator);
            Prefetch(next.parts.transform);
            Prefetch(next.pose);
            Prefetch(next.poseFrame);
        }
        const Member& m = members[i];
        // The clock advances first, so Place works from this frame's animation time.
        if (m.parts.animator) m.parts.animator->Advance(dt);
        if (m.pose) m.pose->Place(dt, m.parts.animator, m.parts.transform);
    }
}

}  // namespace ck
