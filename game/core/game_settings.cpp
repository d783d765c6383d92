// The default settings set.
#include "game/core/game_settings.h"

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

SavableSet& GameSettings::Default() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<SavableSet>("DefaultSettings");
    return *instance;
}

void GameSettings::DiscardDefaultForTesting() {
    Instance().reset();
}

}  // namespace ck
