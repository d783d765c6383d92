// Swings its object back and forth about the screen's normal between -limit and +limit degrees while
// playing, in real time.
#pragma once

#include <array>

#include "game/core/fields.h"
#include "game/ui/ui_animation.h"

namespace ck {

class UIShakeAnimation : public UIAnimation {
public:
    // Degrees per second (scene data).
    float speed = 0.0f;
    // The swing's end, degrees either side of upright.
    float limit = 30.0f;

    // A screen layout's parameters.
    static constexpr auto Fields() {
        using F = FieldMaker<UIShakeAnimation>;
        return std::array{F::Float<&UIShakeAnimation::speed>("speed"),
                          F::Float<&UIShakeAnimation::limit>("limit"),
                          F::Bool<&UIShakeAnimation::autoPlay>("autoPlay")};
    }

    // Also puts the object upright; the angle reached is kept, so the next Play() resumes from it.
    void Stop() override;

    float CurrentRotation() const { return currentRotation; }

protected:
    void Update() override;

private:
    float direction = 1.0f;        // +1 or -1
    float currentRotation = 0.0f;  // degrees
};

}  // namespace ck
