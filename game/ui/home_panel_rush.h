// The crowd runner's home screen. For now only its flag: whether the screen is shown, which the crowd
// reads to know whether it may run.
#pragma once

namespace ck {

class HomePanelRush {
public:
    // True from program start and while the runner's home screen is shown; read, never written, by
    // gameplay.
    static inline bool isShown = true;
};

}  // namespace ck
