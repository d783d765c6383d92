// Flashing the volume.
#include "game/feedback/camera_blink.h"

#include "engine/core/core.h"
#include "game/core/events.h"
#include "game/rendering/postprocess_volume.h"

namespace ck {

void CameraBlink::Awake() {
    volume = GetGameObject().GetComponent<PostprocessVolume>();
    if (PostprocessVolume* v = volume.Get())
        v->SetWeight(0.0f);
    else
        Log("feedback")
            ->warn("CameraBlink on '{}' has no post-processing volume to flash", GetGameObject().Name());
    subscriptions += CameraBlinkRequested::AddListener<&CameraBlink::OnCameraBlinkRequested>(this);
}

void CameraBlink::OnDestroy() {
    animationSequence.Kill();
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    PostprocessVolume* v = volume.Get();
    if (!v) return;
    // Completing the running blink drives its weight to 0; done after setting the weight to 1, as the
    // order is usually written, the new flash would start from 0 and never show.
    animationSequence.Complete();
    v->SetWeight(1.0f);
    // Tween and sequence hold the volume weakly and die with it, so the calls never outlive it.
    animationSequence = Tweens::NewSequence().SetTarget(*v);
    animationSequence.Append(Tweens::To(
        *v, [v] { return v->Weight(); }, [v](float w) { v->SetWeight(w); }, 0.0f, animationDuration));
}

}  // namespace ck
