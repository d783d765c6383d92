// The crowd runner's home screen: a home screen that also publishes whether it is shown, which the
// crowd reads to know whether it may run.
#pragma once

#include "game/ui/home_panel.h"

namespace ck {

class HomePanelRush : public HomePanel {
public:
    // True from program start (so a scene without this screen never holds play back), set by TryShow and
    // by every completed show, cleared by every completed hide, the one before the first frame included.
    // Read, never written, by gameplay.
    static inline bool isShown = true;

    // Unlike the base, shows on every level index and never starts a level by itself.
    void TryShow() override;

protected:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace ck
