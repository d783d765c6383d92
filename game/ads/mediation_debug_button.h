// Opens the ad-mediation SDK's diagnostic screen.
#pragma once

#include "engine/core/component.h"

namespace ck {

class MediationDebugButton : public Component {
public:
    void OnClick();

protected:
    // Binds the Button on the same object.
    void Awake() override;
};

}  // namespace ck
