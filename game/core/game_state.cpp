// The default game state set.
#include "game/core/game_state.h"

namespace ck {
namespace {
DefaultSavableSet& Holder() {
    static DefaultSavableSet holder("DefaultGameState");
    return holder;
}
}  // namespace

SavableSet& GameState::Default() {
    return Holder().Get();
}

void GameState::DiscardDefaultForTesting() {
    Holder().Discard();
}

}  // namespace ck
