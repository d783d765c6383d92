// The level-progress slider: publishes itself so MainCharacter can write the progress into it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Slider;

class SliderProgress : public Component {
public:
    // The one progress slider; empty when the scene has none.
    static inline Ref<SliderProgress> instance;
    // The slider widget on the same object.
    Ref<Slider> slider;

protected:
    void Awake() override;
};

}  // namespace ck
