// The scene's feedback dispatcher: plays the haptic and the clip the feedback table gives a game moment.
//
// Game code marks a moment with `FeedbackEventManager::instance->PlayFeedback(type)` (after checking
// that the scene has a manager) and never names a sound or a haptic itself. The haptic is requested on
// the bus (VibrationRequested, which VibrationsManager answers); the clip plays at once, as a one-shot
// on the AudioSource of the manager's own object. So inside an event delivery the clips of a call
// sound before its haptics, which wait for the running delivery to end.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/feedback/feedback_event_data.h"
#include "game/feedback/feedback_placement_data.h"

namespace ck {

class AudioSource;

class FeedbackEventManager : public Component {
public:
    // The manager created last. Reads empty when there is none, or once that one is destroyed (it does
    // not fall back to an older manager).
    static inline Ref<FeedbackEventManager> instance;

    // Set by the scene.
    std::shared_ptr<const FeedbackPlacementData> feedbackPlacementData;

    // For every row of `feedbackEvent`, in table order: raises VibrationRequested with the row's
    // vibration type (None included), then plays the row's clip, if any, once on the manager's source,
    // at that source's volume and pitch, whatever the sound setting.
    void PlayFeedback(FeedbackEventType feedbackEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> audioSource;
};

}  // namespace ck
