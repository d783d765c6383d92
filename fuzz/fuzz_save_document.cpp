// Any bytes stored as a save set's document: loading, then writing what was loaded, must never crash,
// and no value read back is outside its savable's range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

namespace {

template <class S>
void ExpectInRange(ck::SavableSet& set) {
    const auto value = set.Get<S>()->Value();
    if (value < S::MinValue || value > S::MaxValue) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ck::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ck::SetPreferences(ck::PrefsStore::InMemory());
    ck::Preferences().SetString("DefaultGameState",
                                std::string_view(reinterpret_cast<const char*>(data), size));
    {
        ck::SavableSet set("DefaultGameState");
        ExpectInRange<ck::LevelIndexSavable>(set);
        ExpectInRange<ck::CurrencySavable>(set);
        ExpectInRange<ck::RewardProgressSavable>(set);
        // Writes every loaded member back (dictionaries with arbitrary keys, any strings).
        auto currency = set.Get<ck::CurrencySavable>();
        currency->SetValue(currency->Value() ^ 1);
        set.Get<ck::CollectionSavable>()->Unlock("fuzz");
        set.Get<ck::LastUnlockedCollectibleSavable>()->SetValue("fuzz");
    }
    ck::SetPreferences(nullptr);
    return 0;
}
