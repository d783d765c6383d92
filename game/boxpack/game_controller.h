// The box game's level controller: starts a level, and ends it with the box's score.
#pragma once

#include "engine/core/core.h"

namespace ck {

class ItemSpawner;

class GameController : public Component {
public:
    // The controller of the running scene, or nullptr.
    static GameController* Instance() { return instance.Get(); }

    // Scene data.
    Ref<ItemSpawner> itemSpawner;
    Ref<GameObject> bonusHighlight;  // shown while bonus mode runs

    // The stored level: the box re-initialised, the items replaced and dropped; raises LevelStarted.
    void StartLevel();
    void Restart() { StartLevel(); }
    // Hides the bonus highlight and raises ScoreAdded and LevelFinished (Completed).
    void EndLevel(int scoreAdded, int scoreTotal);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<GameController> instance;
};

}  // namespace ck
