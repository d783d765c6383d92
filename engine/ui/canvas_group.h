// A group over a UI subtree: an opacity that multiplies down the tree and switches for pointer input.
//
// Groups nest: opacities multiply and the input switches combine (off anywhere above means off), up to
// a group that ignores its parent groups, which starts afresh. The object's active flag and its
// Transform's scale are the group's other two controls: an inactive subtree is neither drawn nor hit,
// and one scaled to nothing is not hit.
#pragma once

#include "engine/core/component.h"

namespace ck {

class CanvasGroup final : public Component {
public:
    // 0 (invisible) to 1; fade tweens drive it.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    // Off: the buttons, toggles and sliders of the subtree look disabled and ignore the pointer, but
    // they still catch it (nothing beneath them gets it).
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Off: the pointer's ray cast passes through the subtree as if it were not there, to whatever lies
    // beneath (another panel, or the world when nothing does).
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace ck
