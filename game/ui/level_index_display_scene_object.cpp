// Filling the level number placed in the scene.
#include "game/ui/level_index_display_scene_object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/format_string.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"

namespace ck {

// Fills a text placed in the 3D scene with the level number. Awake must save the authored text as
// the key before the first Refresh, because Refresh replaces that text on the label. Enabling the
// object and LevelTransitionStarted both rebuild the text from the key and the stored index.
void LevelIndexDisplaySceneObject::Awake() {
    text = GetGameObject().GetComponentInChildren<TextMesh>(true);
    if (TextMesh* label = text.Get())
        key = label->Text();
    else
        Log("ui")->warn("LevelIndexDisplaySceneObject on '{}' has no text to fill", GetGameObject().Name());
    LevelTransitionStarted::AddListener<&LevelIndexDisplaySceneObject::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplaySceneObject::OnEnable() {
    Refresh();
}

void LevelIndexDisplaySceneObject::OnDestroy() {
    LevelTransitionStarted::RemoveListener<&LevelIndexDisplaySceneObject::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplaySceneObject::Refresh() {
    TextMesh* label = text.Get();
    // Without a label there is nothing to fill; Awake has already logged the warning.
    if (!label) return;
    // Index 0 with offset 2 shows 3.
    const int number = GameState::Default().Get<LevelIndexSavable>()->Value() + offset + 1;
    label->SetText(FormatString(LocalizationManager::Localize(key), number));
}

void LevelIndexDisplaySceneObject::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    Refresh();
}

}  // namespace ck
