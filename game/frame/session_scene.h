// The headless session scene: the frame every game runs in (save sets loaded, the level announced).
#pragma once

#include "engine/core/core.h"

namespace ck {

// Opens the player's session: touches every stored value so both documents exist, and asks for the
// stored level on the first frame. The runner and the box game build on top of this frame.
class GameSession : public Component {
public:
    // Scene data: off where the scene's screens ask for the level themselves.
    bool requestLevelOnStart = true;

protected:
    void Awake() override;
    void Start() override;
};

GameSession& BuildSessionScene(Scene& scene);

}  // namespace ck
