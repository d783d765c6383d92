// Fitting the rectangle to the safe area.
#include "game/ui/safe_area.h"

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"

namespace ck {

void SafeArea::Awake() {
    canvasScaler = GetGameObject().GetComponentInParent<CanvasScaler>();
    rectTransform = GetComponent<RectTransform>();
    if (!canvasScaler || !rectTransform)
        Log("ui")->warn("SafeArea on '{}' needs a RectTransform and a CanvasScaler above it",
                        GetGameObject().Name());
    subscriptions += ReferenceResolutionChanged::AddListener<&SafeArea::OnReferenceResolutionChanged>(this);
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) {
    Fit();
}

void SafeArea::Update() {
    if (Screen::Size() != fittedScreen || Screen::SafeArea() != fittedSafeArea) Fit();
}

void SafeArea::Fit() {
    CanvasScaler* scaler = canvasScaler.Get();
    RectTransform* rect = rectTransform.Get();
    if (!scaler || !rect) return;
    fittedScreen = Screen::Size();
    fittedSafeArea = Screen::SafeArea();
    // Pixels to units through the canvas's scale factor: the canvas spans its reference resolution
    // only on a screen of the reference's shape, so scaling by the reference would misplace the sides
    // everywhere else.
    const float unitsPerPixel = 1.0f / scaler->ScaleFactor();
    const glm::vec2 screen(fittedScreen);
    rect->SetOffsetMin(fittedSafeArea.Min() * unitsPerPixel);
    rect->SetOffsetMax(-(screen - fittedSafeArea.Max()) * unitsPerPixel);
}

}  // namespace ck
