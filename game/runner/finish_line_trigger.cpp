// Crossing the finish.
#include "game/runner/finish_line_trigger.h"

#include "game/runner/main_character.h"

namespace ck {

void FinishLineTrigger::OnTriggerEnter(Collider&) {
    if (auto* character = MainCharacter::Instance.Get()) character->Success();
}

}  // namespace ck
