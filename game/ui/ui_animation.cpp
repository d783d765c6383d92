// The first-frame choice between playing and stopping.
#include "game/ui/ui_animation.h"

namespace ck {

void UIAnimation::Start() {
    if (autoPlay)
        Play();
    else
        Stop();
}

}  // namespace ck
