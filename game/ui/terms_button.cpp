// Opening the terms of service.
#include "game/ui/terms_button.h"

#include "game/feedback/feedback_event_manager.h"

namespace ck {

void TermsButton::OnPointerClick(const PointerEventData&) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
    OpenURL(TermsUrl);
}

}  // namespace ck
