// Asking for the settings screen.
#include "game/ui/settings_button.h"

#include "game/core/events.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {

// A click raises only a request event, so the button needs no reference to the screen, and a
// missing feedback manager does not stop it.
void SettingsButton::OnPointerClick(const PointerEventData&) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
    SettingsPanelRequested().Invoke();
}

}  // namespace ck
