// The default game state set.
#include "game/core/game_state.h"

#include <memory>

namespace ck {
namespace {

std::unique_ptr<SavableSet>& Instance() {
    // The channels the set listens on must outlive it at exit: touching them first makes their
    // function-local statics older than this one, so they are destroyed after it.
    SavableChanged::ListenerCount();
    PrefsChanged::ListenerCount();
    static std::unique_ptr<SavableSet> instance;
    return instance;
}

}  // namespace

SavableSet& GameState::Default() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<SavableSet>("DefaultGameState");
    return *instance;
}

void GameState::DiscardDefaultForTesting() {
    Instance().reset();
}

}  // namespace ck
