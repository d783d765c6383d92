// Restores earlier purchases; offered on iOS only (the platform setting decides).
#pragma once

#include "engine/core/component.h"

namespace ck {

class IAPRestoreButton : public Component {
public:
    // Raises IAPRestoreRequested.
    void OnClick();

protected:
    // Deactivates its object everywhere but on iOS, and binds the Button on it.
    void Awake() override;
};

}  // namespace ck
