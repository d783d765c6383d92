// PublisherAnalytics: the local kit keeps a record of each call, properties copied.
#include "engine/platform/publisher_analytics.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// Makes three calls that differ in kind and arguments and then reads the records back by position,
// so both order and contents are checked.
TEST(PublisherAnalytics, RecordsEachCallInOrder) {
    LocalPublisherAnalytics kit;
    kit.OnGameStarted("0");
    kit.OnGameFinished(false, 0, nullptr);
    {
        // The map is destroyed at the end of this scope, before the records are read. A kit that
        // stored the pointer would be reading a dead object below.
        std::map<std::string, std::string> properties{{"mode", "runner"}};
        kit.OnGameFinished(true, 120, &properties);
    }  // the kit keeps its own copy
    const auto& calls = kit.Calls();
    ASSERT_EQ(calls.size(), 3u);
    using Kind = LocalPublisherAnalytics::Call::Kind;
    EXPECT_EQ(calls[0].kind, Kind::GameStarted);
    EXPECT_EQ(calls[0].levelNumber, "0");
    EXPECT_EQ(calls[1].kind, Kind::GameFinished);
    EXPECT_FALSE(calls[1].levelComplete);
    EXPECT_FALSE(calls[1].eventProperties.has_value()) << "no properties is not an empty map";
    EXPECT_TRUE(calls[2].levelComplete);
    EXPECT_EQ(calls[2].score, 120);
    ASSERT_TRUE(calls[2].eventProperties.has_value());
    EXPECT_EQ(calls[2].eventProperties->at("mode"), "runner");
    // The list must be empty after clearing, so a later check starts from index 0 again.
    kit.ClearCalls();
    EXPECT_TRUE(kit.Calls().empty());
}

}  // namespace
}  // namespace ck
