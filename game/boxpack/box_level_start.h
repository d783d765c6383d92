// When the box game's levels start: the play button's request hides the home screen and, once the
// last level has ended, starts the stored one (the first level starts with the scene).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/event.h"

namespace ck {

class HomePanel;
class LevelFinished;
class LevelStartRequested;

class BoxLevelStart : public Component {
public:
    Ref<HomePanel> home;  // scene data

    void OnLevelStartRequested(const LevelStartRequested& eventData);
    void OnLevelFinished(const LevelFinished& eventData);
    // A level has ended and the next waits for the play button.
    bool Pending() const { return pending; }

protected:
    void Awake() override;

private:
    bool pending = false;
    Subscriptions subscriptions;
};

}  // namespace ck
