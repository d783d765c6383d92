// Opening the privacy policy.
#include "game/ui/policy_button.h"

#include "game/feedback/feedback_event_manager.h"

namespace ck {

// A click gives feedback only if a manager instance exists, but the page opens either way.
void PolicyButton::OnPointerClick(const PointerEventData&) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
    OpenURL(PolicyUrl);
}

}  // namespace ck
