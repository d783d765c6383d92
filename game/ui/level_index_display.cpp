// Filling the level-number label.
#include "game/ui/level_index_display.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"

namespace ck {

// Fills a UI label with the level number. Awake keeps the authored text as the key before Refresh
// overwrites it, so each refresh formats from the key and not from an earlier result. OnEnable and
// LevelTransitionStarted both lead to Refresh.
void LevelIndexDisplay::Awake() {
    text = GetGameObject().GetComponentInChildren<UiText>(true);
    if (UiText* label = text.Get())
        key = label->Text();
    else
        Log("ui")->warn("LevelIndexDisplay on '{}' has no text to fill", GetGameObject().Name());
    LevelTransitionStarted::AddListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplay::OnEnable() {
    Refresh();
}

void LevelIndexDisplay::OnDestroy() {
    // Names the same method and object as the AddListener call in Awake.
    LevelTransitionStarted::RemoveListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplay::Refresh() {
    UiText* label = text.Get();
    if (!label) return;
    // Index 4 with offset 0 shows 5.
    const int number = GameState::Default().Get<LevelIndexSavable>()->Value() + offset + 1;
    label->SetFormatted(LocalizationManager::Localize(key), number);
}

void LevelIndexDisplay::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    Refresh();
}

}  // namespace ck
