// The settings screen: switches for music, sound and vibrations, bound to the stored settings.
//
// The toggles take the stored values when the panel is created, before it listens to them, so that
// first state writes nothing and plays nothing; every later change stores the value, then plays the
// button feedback. The screen opens on SettingsPanelRequested and closes on BackToHomeRequested, on
// which it plays the button feedback whether or not it was open.
#pragma once

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class Toggle;

class SettingsPanel : public Panel {
public:
    // Scene data.
    Ref<Toggle> musicSettingToggle;       // MusicSettingSavable
    Ref<Toggle> audioSettingToggle;       // AudioSettingSavable (sound effects)
    Ref<Toggle> vibrationsSettingToggle;  // VibrationsSettingSavable

    void OnSettingsPanelRequested(const SettingsPanelRequested& eventData);
    void OnBackToHomeRequested(const BackToHomeRequested& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
