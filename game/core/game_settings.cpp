// The default settings set.
#include "game/core/game_settings.h"

namespace ck {
namespace {
DefaultSavableSet& Holder() {
    static DefaultSavableSet holder("DefaultSettings");
    return holder;
}
}  // namespace

SavableSet& GameSettings::Default() {
    return Holder().Get();
}

void GameSettings::DiscardDefaultForTesting() {
    Holder().Discard();
}

}  // namespace ck
