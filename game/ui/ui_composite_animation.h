// Plays and stops every UI animation of its object and its descendants together.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/ui/ui_animation.h"

namespace ck {

class UICompositeAnimation : public UIAnimation {
public:
    // Play() and Stop() are handed to each collected animation, in the order they were collected; the
    // composite's own IsPlaying() does not change.
    void Play() override;
    void Stop() override;

protected:
    // Collects every UIAnimation on this object and below it, inactive ones included, except itself.
    void Awake() override;

private:
    std::vector<Ref<UIAnimation>> animations;
};

}  // namespace ck
