// Crowd size and formation, steering, and the end of a level.
#include "game/runner/main_character.h"
#include "game/runner/runner_geometry.h"

#include <algorithm>
#include <string>

#include "engine/anim/third_person_character.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/publisher_analytics.h"
#include "engine/platform/services.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/slider.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/runner/crowd.h"
#include "game/runner/game_manager.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/main_member.h"
#include "game/runner/slider_progress.h"
#include "game/runner/throw_member.h"
#include "game/runner/tile.h"

namespace ck {
namespace {

void Play(FeedbackEventType type) {
    if (auto* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(type);
}

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

void MainCharacter::Awake() {
    Instance = this;
}

void MainCharacter::Start() {
    // Before the first member, so that the crowd's pass takes the members' place in the frame.
    if (!GetComponent<Crowd>()) GetGameObject().AddComponent<Crowd>();
    // points starts at 1, so this places the first member.
    UpdateTeamCount();
}

void MainCharacter::Update() {
    // Done before the manager check, so thrown members expire even when there is no GameManager.
    DestroyExpiredThrown();
    GameManager* manager = GameManager::instance.Get();
    if (!manager) return;
    const glm::vec3 head = HeadPos();
    // Null when the head is off the track; the lane keys are then ignored, as they are on a tile
    // that forbids lane changes.
    const Tile* under = manager->GetTileOverDistance(head.z);
    if (under && under->canChangeLanes) {
        if (Input::GetKeyDown(Key::Left)) MoveLeft();
        if (Input::GetKeyDown(Key::Right)) MoveRight();
    }
    // Progress is in tiles: a head at z = 93 gives (93 + 7) / 10 = 10, which on a level of 20
    // tiles sets the slider to 0.5.
    if (auto* progress = SliderProgress::instance.Get())
        if (auto* slider = progress->slider.Get())
            slider->SetValue(GameManager::tileIndex(HeadPos().z) / manager->LevelLength());
}

void MainCharacter::SetPoints(int p) {
    points = p;
    if (p <= 0) {
        points = 0;
        Fail();
    }
    // Runs after a failure too. From 3 points, SetPoints(-2) stores 0, fails the level, throws two
    // members and leaves one standing under the label 0.
    UpdateTeamCount();
}

// Taking the offset out gives the line the crowd runs on rather than the front member's own place:
// a front member at x = 3.6 with offset 0.1 yields 3.5. During a lane change the result slides
// across with that member.
glm::vec3 MainCharacter::HeadPos() const {
    if (!team.empty())
        if (const MainMember* front = team.front().Get())
            return front->GetTransform().Position() - glm::vec3(front->posXdelta, 0.0f, 0.0f);
    return GetTransform().Position();
}

float MainCharacter::LaneX(int lane) {
    return runner_geometry::LaneX(lane);
}

void MainCharacter::MoveLeft() {
    lane = std::max(lane - 1, 0);
    LaneChangeTriggerInstantiate();
}

void MainCharacter::MoveRight() {
    lane = std::min(lane + 1, 2);
    LaneChangeTriggerInstantiate();
}

// Drops a marker half a unit ahead of the head instead of changing the members' lanes directly.
// Each member switches when it reaches the marker, so the turn passes through the crowd from front
// to back. As a child of dynamicLevel the marker goes away with the generated tiles on a restart.
void MainCharacter::LaneChangeTriggerInstantiate() {
    Transform* parent = nullptr;
    if (auto* manager = GameManager::instance.Get())
        if (auto* level = manager->dynamicLevel.Get()) parent = &level->GetTransform();
    GameObject& marker = laneChangeTriggerTemplate.Instantiate(
        GetScene(), HeadPos() + glm::vec3(0.0f, 0.0f, 0.5f), glm::quat(1, 0, 0, 0), parent);
    if (auto* trigger = marker.GetComponent<LaneChangeTrigger>()) trigger->laneTarget = lane;
    Play(FeedbackEventType::LaneChange);
}

void MainCharacter::UpdateTeamCount() {
    // Clamped before the cast, since a negative int would become a huge size. One member stays
    // even at 0 points.
    const std::size_t target = static_cast<std::size_t>(std::max(points, 1));
    while (team.size() < target) {
        const int i = static_cast<int>(team.size());
        const MainMember* back = team.empty() ? nullptr : team.back().Get();
        // A newcomer copies the lane of the back member, not the chosen one: while a lane change
        // is still travelling through the crowd, it joins its neighbours and switches at the
        // marker as they do.
        const int memberLane = back ? back->lane : lane;
        // Columns repeat as 0, 1, -1 and every three members start a new row. Member i = 4 gets (5
        // % 3) - 1 = 1 and row 4 / 3 = 1, so it runs one unit to the side and about one unit
        // behind the head, plus a small random shift.
        const float d = static_cast<float>((i + 1) % 3 - 1);
        const float zi = (Random::Value() - 0.5f) * 0.4f + static_cast<float>(i / 3);
        const float posXdelta = (Random::Value() - 0.5f) * 0.3f + d;
        // Read again for each newcomer, because the first one placed becomes the head for those
        // after it.
        const glm::vec3 head = HeadPos();
        // The first member starts from the character's own position, which HeadPos returns while
        // team is empty. Later ones are placed by lane centre and offset.
        const glm::vec3 position = team.empty()
                                       ? head + glm::vec3(0.0f, 0.0f, -zi)
                                       : glm::vec3(LaneX(memberLane) + posXdelta, head.y, head.z - zi);
        // Must be a child of the character, as a member looks for its Crowd among its parents.
        GameObject& copy =
            memberTemplate.Instantiate(GetScene(), position, glm::quat(1, 0, 0, 0), &GetTransform());
        auto* member = copy.GetComponent<MainMember>();
        member->lane = memberLane;
        member->posXdelta = posXdelta;
        if (auto* figure = member->thirdPersonCharacter.Get())
            figure->SetAnimSpeedMultiplier(figure->AnimSpeedMultiplier() * (0.75f + Random::Value() * 0.5f));
        copy.SetActive(true);
        team.push_back(member);
    }
    while (team.size() > target) {
        // A copy of the reference, since erasing destroys the entry. The member leaves team before
        // it is thrown, so HeadPos already follows the next one.
        Ref<MainMember> front = team.front();
        team.erase(team.begin());
        if (auto* member = front.Get()) {
            ThrowMember(member->GetGameObject(), {0.0f, 16.0f, -12.0f});
            // Remembered with its time so that DestroyExpiredThrown can remove it; nothing else
            // here keeps track of it.
            thrown.push_back({front, Time::TimeSinceStart()});
        }
    }
    // The first three get exact columns again after every change. If the front of offsets 0, 1, -1
    // is thrown, the new front goes from 1 to 0. Only the offset changes here; MainMember::Run
    // walks the member over.
    const std::size_t fixed = std::min<std::size_t>(team.size(), 3);
    static constexpr float kFront[3] = {0.0f, 1.0f, -1.0f};
    for (std::size_t k = 0; k < fixed; ++k)
        if (auto* member = team[k].Get()) member->posXdelta = kFront[k];
    if (auto* label = count.Get()) label->SetText(std::to_string(points));
}

void MainCharacter::DestroyExpiredThrown() {
    const float now = Time::TimeSinceStart();
    // An entry goes when its object is already gone or its time is up. Thrown at 10 s with a
    // lifetime of 3, a member is destroyed by the first call at 13 s or later.
    std::erase_if(thrown, [&](const Thrown& t) {
        auto* member = t.member.Get();
        if (!member) return true;
        if (now - t.since < thrownLifetime) return false;
        GetScene().Destroy(member->GetGameObject());
        return true;
    });
}

void MainCharacter::Fail() {
    if (!GameManager::gameOn) return;
    // Cleared before the event goes out, so a handler that leads back here stops at the check
    // above.
    GameManager::gameOn = false;
    LevelFinished(StoredLevelIndex(), LevelResult::Failed, 0, 0, 0).Invoke();
    Services::Get<PublisherAnalytics>().OnGameFinished(false, 0, nullptr);
    Play(FeedbackEventType::Defeat);
    GetGameObject().SetActive(false);
}

void MainCharacter::Success() {
    if (!GameManager::gameOn) return;
    LaneFollow1stDude* follow = camFollowScript.Get();
    // The enabled rig marks the first crossing, so analytics and the victory feedback happen once
    // however many members cross.
    if (follow && follow->Enabled()) {
        Services::Get<PublisherAnalytics>().OnGameFinished(true, 0, nullptr);
        Play(FeedbackEventType::Victory);
    }
    // gameOn stays true for now: the crowd runs on for the two seconds of SuccessScreen while the
    // camera stands.
    if (follow) follow->SetEnabled(false);
    StartRoutine(SuccessScreen());
}

// Every crossing starts one of these, and the first to finish ends the level. A Fail during the
// wait deactivates the character and so cancels them, leaving the level failed.
Routine MainCharacter::SuccessScreen() {
    co_await WaitSeconds{2.0f};
    LevelFinished(StoredLevelIndex(), LevelResult::Completed, 0, 0, 0).Invoke();
    GameManager::gameOn = false;
    GetGameObject().SetActive(false);
}

}  // namespace ck
