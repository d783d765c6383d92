// The runner's home screen keeps its shown flag in step with its show and hide.
#include "game/runner/home_panel_rush.h"

namespace ck {

void HomePanelRush::TryShow() {
    isShown = true;
    Show(false);
}

void HomePanelRush::OnShow() {
    isShown = true;
    HomePanel::OnShow();
}

void HomePanelRush::OnHide() {
    isShown = false;
    HomePanel::OnHide();
}

}  // namespace ck
