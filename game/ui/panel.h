// Base of every screen: shows and hides one UI subtree (its content) with a fade and a scale, and keeps
// the player's input off that subtree while it animates or is hidden.
//
// Every panel hides itself, without animating, before its first frame. Show and Hide each complete the
// running show or hide first, with its callbacks, so at most one sequence runs per panel and OnShow and
// OnHide run exactly once per Show and Hide, in order. Input reaches the content only from the end of a
// show (OnShow) to the start of the next hide; from OnHide on the content's object is inactive.
//
// Timing follows the tweens: a Show or Hide without animation (or with a zero animationDuration) reaches
// its end state and runs its callback at the next tween update, never inside the call.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace ck {

class CanvasGroup;

class Panel : public Component {
public:
    // The subtree shown and hidden: its group's opacity and input switch, its object's active flag and
    // its transform's scale are what the panel drives (scene data).
    Ref<CanvasGroup> content;
    // Seconds for the show and for the hide.
    float animationDuration = 0.25f;
    // Fade the content's opacity in and out; off, it stays at 1.
    bool useFadeAnimation = true;
    // Scale the content up from nothing and back down; off, it stays at 1.
    bool useScaleAnimation = true;
    // The overshoot of the back easings of the scale.
    float scaleOvershoot = 1.0f;

    // Activates the content and animates it in (fade ease-out-quad, scale ease-out-back); OnShow follows
    // at the end. shouldAnimate false: the same with zero-length tweens.
    virtual void Show(bool shouldAnimate);
    // Takes input away at once and animates the content out (fade ease-out-quad, scale ease-in-back);
    // OnHide follows at the end.
    virtual void Hide(bool shouldAnimate);

    // Set by the first Show and kept: false during the hide every panel does before its first frame.
    bool WasShown() const { return wasShown; }

protected:
    // Hide(false).
    void Start() override;
    // End of the show: the content takes input again.
    virtual void OnShow();
    // End of the hide: the content's object is deactivated.
    virtual void OnHide();

    bool wasShown = false;
    // The running show or hide.
    Sequence animationSequence;
};

}  // namespace ck
