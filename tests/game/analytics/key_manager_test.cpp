// The key store: per-platform keys, and a bad keys.json that names the field but never the value.
#include "game/analytics/key_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/runtime_platform.h"
#include "game/core/settings_assets.h"

namespace ck {
namespace {

// Checks which key is handed out on each platform and how a faulty key file is reported. The first
// test switches the global platform and reads the same two key objects each time. The second loads
// the shipped file, then uses it as the base for copies with a single bad value each.
TEST(KeyManagerTest, APairGivesThePhonesOwnKeyAndNothingOnADesktop) {
    const MobileKeyPair pair("android-key", "ios-key");
    const UniversalKey universal("everywhere");
    struct Case {
        RuntimePlatform platform;
        const char* expected;
    };
    for (const Case c : {Case{RuntimePlatform::Desktop, ""}, Case{RuntimePlatform::Android, "android-key"},
                         Case{RuntimePlatform::IOS, "ios-key"}}) {
        SetCurrentPlatform(c.platform);
        EXPECT_EQ(pair.Key(), c.expected) << ToString(c.platform);
        // A universal key must ignore the platform switch.
        EXPECT_EQ(universal.Key(), "everywhere");
    }
    // The next test expects a desktop without ad units, so the platform is put back.
    SetCurrentPlatform(RuntimePlatform::Desktop);
}

TEST(KeyManagerTest, TheShippedFileLoadsAndBadOnesNeverShowAValue) {
    const nlohmann::json shipped = SettingsAssets::ReadJson(KeyManager::FileName);
    const KeyManager keys = KeyManager::FromJson(shipped);
    EXPECT_FALSE(keys.MediationSdk().Key().empty());
    EXPECT_TRUE(keys.MediationRewarded().Key().empty()) << "a desktop has no ad units";

    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    };
    // Each value has the wrong JSON type for its field: a number, an object and a string. In the
    // object the marker text is a member name, which must stay out of the message too.
    const Case cases[] = {
        {"/MediationSdk", 12345678, "MediationSdk"},
        {"/EventAnalytics/iOSKey", {{"secret-xyz", 1}}, "EventAnalytics.iOSKey"},
        {"/NoAds", "secret-xyz", "NoAds"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = shipped;
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            (void)KeyManager::FromJson(doc);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.pointer << " loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Field(), c.field);
            const std::string message = e.what();
            EXPECT_EQ(message.find("secret-xyz"), std::string::npos) << message;
            EXPECT_EQ(message.find("12345678"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace ck
