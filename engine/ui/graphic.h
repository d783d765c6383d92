// Base of what a canvas draws (images, texts): a colour, a tint the widgets set, and whether it catches
// the pointer.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace ck {

class OverlayPainter;
class RectTransform;

// Handed to Graphic::Draw by the canvas's walk.
struct GraphicDrawArgs {
    OverlayPainter& painter;
    glm::mat3 toScreen;  // the element's own space to screen pixels (an affine map)
    Rect rect;           // the element's rectangle in its own space
    float groupAlpha;    // the product of the groups above
};

class Graphic : public Component {
public:
    // RGBA, 0..1, as shown on screen.
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    // The colour's opacity (what fade tweens drive).
    float Alpha() const { return color.w; }
    void SetAlpha(float value) { color.w = value; }

    // Whether the pointer's ray cast can hit it (and so whether it stops the pointer reaching what lies
    // beneath, the world included).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // A colour multiplier of the widget that shows itself through this graphic (pressed, disabled);
    // kept apart from Color() so scripts and tweens of the colour do not fight the widget.
    glm::vec4 Tint() const { return tint; }
    void SetTint(glm::vec4 value) { tint = value; }

    RectTransform* GetRectTransform() const;

    // Color() x Tint() x the groups' opacity: what reaches the screen.
    glm::vec4 DrawColor(float groupAlpha) const {
        glm::vec4 c = color * tint;
        c.w *= groupAlpha;
        return c;
    }
    virtual void Draw(const GraphicDrawArgs& args) const = 0;
    // A point of the element's own space hits when it lies inside the rectangle.
    virtual bool HitTest(glm::vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

protected:
    glm::vec4 color{1.0f};
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;
};

}  // namespace ck
