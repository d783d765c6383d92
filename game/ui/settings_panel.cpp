// Binding the settings toggles to the stored settings.
#include "game/ui/settings_panel.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {
namespace {

// Each toggle is tied to one stored setting by Bind, while two events open and close the screen.
// Toggle changes and the closing event share this feedback helper, which does nothing without a
// manager.
void PlayButtonFeedback() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
}

// The savable is fetched at every change: after a reload of the settings the set holds new objects.
template <class S>
void Bind(const Ref<Toggle>& toggle, const Object& owner) {
    // A toggle missing from the scene is skipped, and its stored setting stays as it is.
    Toggle* t = toggle.Get();
    if (!t) return;
    t->SetIsOn(GameSettings::Default().Get<S>()->Value());
    // The listener captures no raw pointer to the panel. Once the owner is gone, a change of the
    // toggle neither stores a value nor plays feedback.
    Ref<const Object> alive(&owner);
    t->OnValueChanged().AddListener([alive](bool v) {
        if (!alive) return;
        GameSettings::Default().Get<S>()->SetValue(v);
        PlayButtonFeedback();
    });
}

}  // namespace

void SettingsPanel::Awake() {
    Bind<MusicSettingSavable>(musicSettingToggle, *this);
    Bind<AudioSettingSavable>(audioSettingToggle, *this);
    Bind<VibrationsSettingSavable>(vibrationsSettingToggle, *this);
    subscriptions += BackToHomeRequested::AddListener<&SettingsPanel::OnBackToHomeRequested>(this);
    subscriptions += SettingsPanelRequested::AddListener<&SettingsPanel::OnSettingsPanelRequested>(this);
}

void SettingsPanel::OnSettingsPanelRequested(const SettingsPanelRequested&) {
    Show(true);
}

void SettingsPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    PlayButtonFeedback();
    // If the screen is already hidden, this runs another hide that ends in the same state.
    Hide(true);
}

}  // namespace ck
