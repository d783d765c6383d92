// The runner's play moment: the crowd sets off as soon as the home screen is up, so the level is
// requested (LevelStartRequested with the stored index) on the first frame the home screen is up after
// the scene starts, and again after every LevelTransitionFinished (the runner's screens bring the home
// screen back with it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/event.h"

namespace ck {

class HomePanelRush;
class LevelTransitionFinished;

class RunnerLevelStart : public Component {
public:
    // Scene data: the home screen waited for.
    Ref<HomePanelRush> home;

    void OnLevelTransitionFinished(const LevelTransitionFinished& eventData);
    // A level is due and waits for the home screen.
    bool Pending() const { return pending; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool pending = true;
    Subscriptions subscriptions;
};

}  // namespace ck
