// Singleton lookups (component and settings asset) and value ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/core.h"
#include "game/core/component_singleton.h"
#include "game/core/ranges.h"
#include "game/core/settings_asset_singleton.h"

namespace ck {
namespace {

// Exercises two singleton lookups and the value ranges at their edges. Each lookup test adds and
// removes candidates in shared state, the active scene or the static asset registry, and calls
// Instance() in between, so an expectation depends on what earlier lines left cached. Reordering
// those lines changes what is tested. The range test draws from a seeded generator instead.
class Sfx : public ComponentSingleton<Sfx> {};

TEST(ComponentSingleton, SearchesUntilFoundRefusesTwoAndRecoversAfterDestroy) {
    Runtime runtime;
    runtime.RegisterScene(0, "s", [](Scene&) {});
    runtime.LoadScene(0);
    EXPECT_EQ(Sfx::Instance(), nullptr);
    auto& first = ActiveScene().CreateGameObject("a").AddComponent<Sfx>();
    EXPECT_EQ(Sfx::Instance(), &first) << "no candidate earlier does not stick";
    auto& second = ActiveScene().CreateGameObject("b").AddComponent<Sfx>();
    EXPECT_EQ(Sfx::Instance(), &first) << "a cached live instance is returned without a search";
    ActiveScene().Destroy(first.GetGameObject());
    runtime.Step();
    EXPECT_EQ(Sfx::Instance(), &second);
    ActiveScene().CreateGameObject("c").AddComponent<Sfx>();
    ActiveScene().Destroy(second.GetGameObject());
    runtime.Step();
    // The cached instance is gone by now and both "c" and "d" are live, so this lookup has to
    // search and meets two candidates.
    ActiveScene().CreateGameObject("d").AddComponent<Sfx>();
    EXPECT_THROW(Sfx::Instance(), std::logic_error);
}

struct Keys : SettingsAsset, SettingsAssetSingleton<Keys> {};
struct DerivedKeys : Keys {};

TEST(SettingsAssetSingleton, FindsDerivedAssetsAndRefusesTwo) {
    SettingsAssets::Clear();
    EXPECT_EQ(Keys::Instance(), nullptr);
    SettingsAssets::Add("keys", std::make_shared<DerivedKeys>());
    EXPECT_NE(std::dynamic_pointer_cast<DerivedKeys>(Keys::Instance()), nullptr);
    SettingsAssets::Add("more", std::make_shared<Keys>());
    EXPECT_NE(std::dynamic_pointer_cast<DerivedKeys>(Keys::Instance()), nullptr) << "cached: no search";
    SettingsAssets::Remove("keys");  // the cached asset is gone: the next access searches and finds two
    SettingsAssets::Add("again", std::make_shared<Keys>());
    EXPECT_THROW(Keys::Instance(), std::logic_error);
    SettingsAssets::Remove("again");
    // Only "more" is left, a plain Keys, so the cast gives null while Instance() itself does not:
    // the lookup works again after its throw.
    EXPECT_EQ(std::dynamic_pointer_cast<DerivedKeys>(Keys::Instance()), nullptr);
    EXPECT_NE(Keys::Instance(), nullptr);
    SettingsAssets::Clear();
}

TEST(Ranges, IntExcludesUpperFloatIncludesBoth) {
    Random::InitState(3);
    std::set<int> seen;
    // 500 draws over three possible values leave practically no chance of missing one.
    for (int i = 0; i < 500; ++i)
        seen.insert(IntRange(2, 5).RandomValue());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(FloatRange(1, 1).RandomValue(), 1.0f);
    EXPECT_EQ(FloatRange(1, 2).Max(), 2.0f);
}

}  // namespace
}  // namespace ck
