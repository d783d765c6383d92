// The show and hide sequences.
#include "game/ui/panel.h"

#include <cassert>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace ck {

// Show and Hide each finish the sequence before them, then build a new one in which fade and scale
// both start at time 0 and a callback at the end calls the virtual OnShow or OnHide. Those two
// hooks make the final switch of input and of the active flag, so an override has to call the base
// version.
void Panel::Start() {
    Hide(false);
}

void Panel::Show(bool shouldAnimate) {
    wasShown = true;
    // Finishing a running hide comes first because its OnHide deactivates the content. Run after
    // the activation below, it would leave the panel invisible.
    animationSequence.Complete(true);
    CanvasGroup* group = content.Get();
    assert(group && "a panel needs its content");
    if (!group) return;
    Transform& transform = group->GetTransform();
    group->GetGameObject().SetActive(true);
    // An effect that is switched off starts at its end value, so its tween changes nothing.
    group->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    group->SetBlocksRaycasts(false);
    transform.SetLocalScale(glm::vec3(useScaleAnimation ? 0.0f : 1.0f));

    const float duration = shouldAnimate ? animationDuration : 0.0f;
    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this)
        .Insert(0.0f, Tweens::Fade(*group, 1.0f, duration).SetEase(Ease::OutQuad))
        .Insert(0.0f,
                Tweens::Scale(transform, glm::vec3(1.0f), duration).SetEase(Ease::OutBack, scaleOvershoot))
        .AppendCallback([this] { OnShow(); });
}

void Panel::Hide(bool shouldAnimate) {
    animationSequence.Complete(true);
    CanvasGroup* group = content.Get();
    assert(group && "a panel needs its content");
    if (!group) return;
    // Input goes off before the tweens start, so a button that is still fading cannot be clicked.
    group->SetBlocksRaycasts(false);

    const float duration = shouldAnimate ? animationDuration : 0.0f;
    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this)
        .Insert(0.0f, Tweens::Fade(*group, useFadeAnimation ? 0.0f : 1.0f, duration).SetEase(Ease::OutQuad))
        .Insert(0.0f,
                Tweens::Scale(group->GetTransform(), glm::vec3(useScaleAnimation ? 0.0f : 1.0f), duration)
                    .SetEase(Ease::InBack, scaleOvershoot))
        .AppendCallback([this] { OnHide(); });
}

void Panel::OnShow() {
    if (CanvasGroup* group = content.Get()) group->SetBlocksRaycasts(true);
}

void Panel::OnHide() {
    if (CanvasGroup* group = content.Get()) group->GetGameObject().SetActive(false);
}

}  // namespace ck
