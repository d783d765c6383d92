// The button that opens the settings screen.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace ck {

class SettingsButton : public Component, public PointerClickHandler {
public:
    // Plays the button feedback, then raises SettingsPanelRequested.
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace ck
