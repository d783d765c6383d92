// Turns its object steadily about the screen's normal while playing, in real time.
#pragma once

#include "game/ui/ui_animation.h"

namespace ck {

class UIRotateAnimation : public UIAnimation {
public:
    // Degrees per second (scene data); positive turns counter-clockwise on screen.
    float speed = 0.0f;

protected:
    void Update() override;

private:
    float currentRotation = 0.0f;  // degrees
};

}  // namespace ck
