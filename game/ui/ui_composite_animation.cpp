// Collecting the animations below and forwarding play and stop to them.
#include "game/ui/ui_composite_animation.h"

#include "engine/core/core.h"

namespace ck {

void UICompositeAnimation::Awake() {
    animations.clear();
    for (UIAnimation* animation : GetGameObject().GetComponentsInChildren<UIAnimation>(true))
        if (animation != this) animations.emplace_back(animation);
}

void UICompositeAnimation::Play() {
    for (const Ref<UIAnimation>& animation : animations)
        if (UIAnimation* a = animation.Get()) a->Play();
}

void UICompositeAnimation::Stop() {
    for (const Ref<UIAnimation>& animation : animations)
        if (UIAnimation* a = animation.Get()) a->Stop();
}

}  // namespace ck
