// Keeps a UI rectangle inside the screen's safe area (clear of notches, rounded corners and system bars).
//
// Its rectangle is meant to stretch over the whole canvas (anchors at the canvas's corners); the
// offsets it sets then make it cover exactly the safe area. It re-fits when the canvas's reference
// resolution changes (ReferenceResolutionChanged, which AspectRatioScaler raises on its first frame), and
// also when the screen's size or its safe area change without that event, as a desktop window resized to
// the same shape, or a simulated notch, do.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "game/core/event.h"

namespace ck {

class CanvasScaler;
class RectTransform;
class ReferenceResolutionChanged;

class SafeArea : public Component {
public:
    // Sets the rectangle's offsets for the present screen and canvas.
    void Fit();

protected:
    // Finds the scaler on this object or above it and the rectangle of this object; listens for
    // ReferenceResolutionChanged until destroyed.
    void Awake() override;
    void Update() override;

private:
    void OnReferenceResolutionChanged(const ReferenceResolutionChanged&);

    Ref<CanvasScaler> canvasScaler;
    Ref<RectTransform> rectTransform;
    glm::ivec2 fittedScreen{0};
    Rect fittedSafeArea;
    Subscriptions subscriptions;
};

}  // namespace ck
