// Registering the progress slider.
#include "game/runner/slider_progress.h"

#include "engine/core/core.h"
#include "engine/ui/slider.h"

namespace ck {

void SliderProgress::Awake() {
    instance = this;
    slider = GetComponent<Slider>();
}

}  // namespace ck
