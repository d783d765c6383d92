// Firing the rocket and flying it.
#include "game/runner/pick_rocket.h"

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "game/runner/main_character.h"

namespace ck {

void PickRocket::OnTriggerEnter(Collider&) {
    fired = true;
    if (auto* part = rigidBody.Get()) part->SetActive(true);
    // Its own trigger is switched off, so it fires once.
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
}

void PickRocket::Update() {
    if (!fired) return;
    auto* character = MainCharacter::Instance.Get();
    if (!character) return;
    // speedMultipier is left out, so the rocket keeps flying while a battle holds the crowd:
    // speedBase 8 gives 16 units per second.
    GetTransform().Translate({0.0f, 0.0f, Time::DeltaTime() * character->speedBase * 2.0f});
}

}  // namespace ck
