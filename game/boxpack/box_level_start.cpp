// Starting the box game's levels.
#include "game/boxpack/box_level_start.h"

#include "engine/ui/canvas_group.h"
#include "game/boxpack/game_controller.h"
#include "game/core/events.h"
#include "game/ui/home_panel.h"

namespace ck {

// Keeps a finished level from being followed by the next until the player asks for it.
// LevelFinished arms a flag, and the next start request uses it up, so further requests only hide
// the home screen.
void BoxLevelStart::Awake() {
    subscriptions += LevelStartRequested::AddListener<&BoxLevelStart::OnLevelStartRequested>(this);
    subscriptions += LevelFinished::AddListener<&BoxLevelStart::OnLevelFinished>(this);
}

void BoxLevelStart::OnLevelFinished(const LevelFinished&) {
    pending = true;
}

void BoxLevelStart::OnLevelStartRequested(const LevelStartRequested&) {
    if (HomePanel* screen = home.Get()) {
        const CanvasGroup* content = screen->content.Get();
        if (content && content->GetGameObject().ActiveSelf()) screen->Hide(true);
    }
    if (!pending) return;
    // Cleared before the call, so a level end raised inside StartLevel stays pending.
    pending = false;
    if (GameController* controller = GameController::Instance()) controller->StartLevel();
}

}  // namespace ck
