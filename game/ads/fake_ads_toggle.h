// The switch for simulated ads: shows FakeAdsSavable and stores every change to it.
#pragma once

#include "engine/core/component.h"

namespace ck {

class FakeAdsToggle : public Component {
protected:
    // Takes the stored value, then listens to the Toggle on the same object (so that first state writes
    // nothing).
    void Awake() override;
};

}  // namespace ck
