// Dispatching a feedback moment to the bus (haptic) and the manager's audio source (clip).
#include "game/feedback/feedback_event_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/events.h"

namespace ck {

void FeedbackEventManager::Awake() {
    instance = this;
    audioSource = GetComponent<AudioSource>();
    if (!audioSource)
        Log("feedback")
            ->warn("FeedbackEventManager on '{}' has no AudioSource: feedback clips will not play",
                   GetGameObject().Name());
}

void FeedbackEventManager::OnDestroy() {
    // Only its own entry: a newer manager stays published when an older one goes.
    if (instance.Get() == this) instance.Reset();
}

void FeedbackEventManager::PlayFeedback(FeedbackEventType feedbackEvent) {
    // Held for the whole walk: a listener of the haptic request may swap the scene's table.
    std::shared_ptr<const FeedbackPlacementData> table = feedbackPlacementData;
    if (!table) {
        Log("feedback")
            ->warn("PlayFeedback({}) on '{}' without a feedback table", ToString(feedbackEvent),
                   GetGameObject().Name());
        return;
    }
    for (const FeedbackEventData& row : table->feedbacks) {
        if (row.feedbackEventType != feedbackEvent) continue;
        VibrationRequested(row.vibrationType).Invoke();
        if (!row.audioClip) continue;
        if (AudioSource* source = audioSource.Get()) source->PlayOneShot(row.audioClip);
    }
}

}  // namespace ck
