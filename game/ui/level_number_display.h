// What LevelIndexDisplay (a UI label) and LevelIndexDisplaySceneObject (a text in the 3D scene) share:
// the label's authored text is the key of a format with "{0}", filled with the stored level index +
// offset + 1 whenever the component is enabled and on every LevelTransitionStarted.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "engine/ui/format_string.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"

namespace ck {

// Label is the kind of text filled: UiText or TextMesh (anything with Text() and SetText()).
template <class Label>
class LevelNumberDisplay : public Component {
public:
    // Scene data: added to the level index before it is shown.
    int offset = 0;

    // The label shows Localize(key) with level index + offset + 1 in place of "{0}".
    void Refresh() {
        Label* label = text.Get();
        if (!label) return;
        const int number = GameState::Default().Get<LevelIndexSavable>()->Value() + offset + 1;
        label->SetText(FormatString(LocalizationManager::Localize(key), number));
    }
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

    const std::string& Key() const { return key; }

protected:
    // Finds the label (its own object or below, inactive ones included), keeps its text as the key and
    // listens for LevelTransitionStarted until destroyed.
    void Awake() override {
        text = GetGameObject().template GetComponentInChildren<Label>(true);
        if (Label* label = text.Get())
            key = label->Text();
        else
            Log("ui")->warn("{} on '{}' has no text to fill", TypeNameOf(typeid(*this)),
                            GetGameObject().Name());
        subscriptions +=
            LevelTransitionStarted::AddListener<&LevelNumberDisplay::OnLevelTransitionStarted>(this);
    }
    void OnEnable() override { Refresh(); }

private:
    Ref<Label> text;
    std::string key;
    Subscriptions subscriptions;
};

}  // namespace ck
