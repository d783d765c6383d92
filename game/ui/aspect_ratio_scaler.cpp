// Following the screen's aspect ratio.
#include "game/ui/aspect_ratio_scaler.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"

namespace ck {

// Awake stores the authored resolution and its ratio, and Update scales from those stored values,
// so repeated screen changes do not compound. Without a scaler, Update does nothing.
void AspectRatioScaler::Awake() {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    canvasScaler = scaler;
    if (!scaler) {
        Log("ui")->warn("AspectRatioScaler on '{}' has no CanvasScaler beside it", GetGameObject().Name());
        return;
    }
    referenceResolution = scaler->ReferenceResolution();
    referenceAspectRatio = referenceResolution.x / referenceResolution.y;
}

void AspectRatioScaler::Update() {
    CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) return;
    const glm::vec2 screen(Screen::Size());
    const float aspect = screen.x / screen.y;
    if (aspect == currentAspectRatio) return;
    currentAspectRatio = aspect;
    // For a 1080x1920 reference (0.5625) on a 1080x2400 screen (0.45) the factor is 1.25, giving
    // 1350x2400. A wider screen is held at 1.
    const float factor = std::max(referenceAspectRatio / aspect, 1.0f);
    scaler->SetReferenceResolution(referenceResolution * factor);
    ReferenceResolutionChanged::Raise();
}

}  // namespace ck
