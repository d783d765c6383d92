// Building a group, gate contacts and battles.
#include "game/runner/pick_up.h"

#include <cstdlib>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/text_mesh.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/pick_up_member.h"
#include "game/runner/throw_member.h"
#include "game/runner/tile.h"

namespace ck {
namespace {

void Play(FeedbackEventType type) {
    if (auto* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(type);
}

// Covers those in team at the time of the call; members without an animator are passed over.
void SetFightOnCrowd(MainCharacter& character, bool fight) {
    for (const auto& member : character.team)
        if (auto* m = member.Get())
            if (auto* animator = m->GetComponent<Animator>()) animator->SetBool("Fight", fight);
}

}  // namespace

void PickUp::Start() {
    // A modifier of -4 builds four enemies and shows 4; the sign only decides how the group
    // behaves.
    const int m = std::abs(modifier);
    if (auto* label = count.Get()) label->SetText(std::to_string(m));
    const glm::vec3 origin = GetTransform().Position();
    for (int i = static_cast<int>(team.size()); i < m; ++i) {
        // The same columns as the crowd's, 0, 1, -1, but rows grow along +z, away from the
        // approaching crowd: i = 4 stands near x = 1, z = 1 from the origin.
        const float x = (Random::Value() - 0.5f) * 0.3f + static_cast<float>((i + 1) % 3 - 1);
        const float z = (Random::Value() - 0.5f) * 0.3f + static_cast<float>(i / 3);
        GameObject& copy = memberTemplate.Instantiate(GetScene(), origin + glm::vec3(x, 0.0f, z),
                                                      glm::quat(1, 0, 0, 0), &GetTransform());
        auto* member = copy.GetComponent<PickUpMember>();
        // Set before activation, as a contact without a parent is dropped.
        member->parent = this;
        copy.SetActive(true);
        if (modifier < 0)
            if (auto* animator = copy.GetComponent<Animator>()) animator->SetBool("Fight", true);
        team.push_back(member);
    }
}

void PickUp::OnCollision(Collider& collider) {
    // A gate deactivated by an earlier contact of the same step is used up.
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (modifier <= 0) {
        // The group stays active here, because the battle runs as a routine on this object.
        StartRoutine(Battle());
        return;
    }
    // Only a crowd member changes the count, 5 points and a modifier of 3 making 8, but any other
    // collider uses up the gate too.
    if (collider.GetGameObject().GetComponent<MainMember>())
        if (auto* character = MainCharacter::Instance.Get())
            character->SetPoints(character->Points() + modifier);
    Play(FeedbackEventType::CrewAdd);
    GetGameObject().SetActive(false);
}

// isSlowDown sits on the character, so it also keeps a second group from starting while this one
// fights.
Routine PickUp::Battle() {
    auto* character = MainCharacter::Instance.Get();
    if (!character || character->isSlowDown) co_return;
    character->isSlowDown = true;
    if (auto* t = tile.Get()) t->ClearTriggers();
    // Holds the members both forwards and sideways, since their speed is multiplied by it.
    character->speedMultipier = 0.0f;
    if (auto* smoke = character->smoke.Get()) smoke->Play();
    if (auto* label = count.Get()) label->GetGameObject().SetActive(false);
    SetFightOnCrowd(*character, true);

    // Each round costs both sides one. Five against three leaves 2 points after three rounds.
    // Three against three reaches 0 in the last round, where SetPoints fails the level and no win
    // is played.
    for (std::size_t n = 0; n < team.size() && character->Points() >= 1; ++n) {
        if (auto* enemy = team[n].Get()) ThrowMember(enemy->GetGameObject(), {0.0f, 16.0f, 12.0f});
        character->SetPoints(character->Points() - 1);
        Play(FeedbackEventType::BattleHit);
        co_await WaitSeconds{0.1f};
        // Fetched again because the character may have been destroyed during the wait, which would
        // leave the old pointer dangling.
        character = MainCharacter::Instance.Get();
        if (!character) co_return;
    }

    SetFightOnCrowd(*character, false);
    if (auto* smoke = character->smoke.Get()) smoke->Stop();
    // Goes to 1, whatever factor applied before the battle.
    character->speedMultipier = 1.0f;
    character->isSlowDown = false;
    if (character->Points() > 0) Play(FeedbackEventType::BattleWon);
}

}  // namespace ck
