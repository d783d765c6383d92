// Test helper: keeps changing savables in a store, printing each value once it is committed, until killed.
//
//   ck_save_crash_writer <data-dir> [changes]
//
// Prints "start <currency>" once the store is open, then after every change the currency value that is
// now on storage, one per line, flushed. Exits after `changes` changes (default: a million).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/prefs.h"
#include "game/core/savables.h"

int main(int argc, char** argv) {
    using namespace ck;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data-dir> [changes]\n", argv[0]);
        return 2;
    }
    auto store = PrefsStore::Open(std::filesystem::path(argv[1]) / PrefsStore::FileName);
    if (!store) return 1;
    SetPreferences(std::move(store));
    const long changes = argc > 2 ? std::atol(argv[2]) : 1000000;

    auto currency = GameState::Default().Get<CurrencySavable>();
    auto music = GameSettings::Default().Get<MusicSettingSavable>();
    std::printf("start %d\n", currency->Value());
    std::fflush(stdout);
    for (long i = 0; i < changes; ++i) {
        currency->SetValue(currency->Value() + 1);
        music->SetValue(!music->Value());
        // Each change was committed as it was made; a store with nothing pending proves it.
        if (!Prefs::Save()) {
            std::fprintf(stderr, "a commit failed\n");
            return 1;
        }
        std::printf("%d\n", currency->Value());
        std::fflush(stdout);
    }
    return 0;
}
