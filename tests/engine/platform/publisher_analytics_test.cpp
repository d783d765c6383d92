// PublisherAnalytics: the local kit keeps a record of each call, properties copied.
#include "engine/platform/publisher_analytics.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(PublisherAnalytics, RecordsEachCallInOrder) {
    PublisherAnalytics::ClearCalls();
    PublisherAnalytics::OnGameStarted("0");
    PublisherAnalytics::OnGameFinished(false, 0, nullptr);
    {
        std::map<std::string, std::string> properties{{"mode", "runner"}};
        PublisherAnalytics::OnGameFinished(true, 120, &properties);
    }  // the kit keeps its own copy
    const auto& calls = PublisherAnalytics::Calls();
    ASSERT_EQ(calls.size(), 3u);
    using Kind = PublisherAnalytics::Call::Kind;
    EXPECT_EQ(calls[0].kind, Kind::GameStarted);
    EXPECT_EQ(calls[0].levelNumber, "0");
    EXPECT_EQ(calls[1].kind, Kind::GameFinished);
    EXPECT_FALSE(calls[1].levelComplete);
    EXPECT_FALSE(calls[1].eventProperties.has_value()) << "no properties is not an empty map";
    EXPECT_TRUE(calls[2].levelComplete);
    EXPECT_EQ(calls[2].score, 120);
    ASSERT_TRUE(calls[2].eventProperties.has_value());
    EXPECT_EQ(calls[2].eventProperties->at("mode"), "runner");
    PublisherAnalytics::ClearCalls();
    EXPECT_TRUE(PublisherAnalytics::Calls().empty());
}

}  // namespace
}  // namespace ck
