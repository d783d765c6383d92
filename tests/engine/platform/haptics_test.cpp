// Haptics: the headless backend plays each of the seven kinds and nothing for the rest.
#include "engine/platform/haptics.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ck {
namespace {

// Ten calls go in: seven kinds that play, then None, then two values outside the enum. Only the
// first seven may count or be logged, yet all ten must be kept as requests.
TEST(HeadlessHaptics, PlaysEachKindOnceAndNothingForNoneOrUnknownKinds) {
    CaptureLogs(true);
    // Lines captured earlier would otherwise satisfy or break the searches in the log below.
    ClearCapturedLogs();
    HeadlessHaptics haptics;
    const HapticKind playable[] = {HapticKind::Selection,  HapticKind::Success,     HapticKind::Warning,
                                   HapticKind::Failure,    HapticKind::LightImpact, HapticKind::MediumImpact,
                                   HapticKind::HeavyImpact};
    for (HapticKind kind : playable)
        haptics.Haptic(kind, false);
    haptics.Haptic(HapticKind::None, false);
    haptics.Haptic(static_cast<HapticKind>(42), true);
    haptics.Haptic(static_cast<HapticKind>(-1), true);
    std::string log = CapturedLogs();
    CaptureLogs(false);

    for (HapticKind kind : playable) {
        EXPECT_EQ(haptics.Count(kind), 1) << ToString(kind);
        EXPECT_NE(log.find("[haptics] info: haptic " + std::string(ToString(kind))), std::string::npos)
            << log;
    }
    EXPECT_EQ(haptics.Count(HapticKind::None), 0);
    EXPECT_EQ(haptics.Played(), 7);
    EXPECT_EQ(log.find("haptic None"), std::string::npos);
    // This stops the test on a wrong size because the next lines index into the list: 0 to 6 are
    // the playable kinds, 7 is None and 8 is the value 42, sent with the fallback flag set.
    ASSERT_EQ(haptics.Requests().size(), 10u) << "every call is received, played or not";
    EXPECT_EQ(haptics.Requests()[7].kind, HapticKind::None);
    EXPECT_TRUE(haptics.Requests()[8].fallbackToVibration);
}

// The counters must not be derived from the kept requests: 5000 calls leave 1024 requests, while
// the totals still cover the 3976 that were dropped. Odd steps are Success, hence 2500. Only the
// last call sets the fallback flag, so finding it at the back shows that the newest requests are
// the ones kept.
TEST(HeadlessHaptics, ALongRunCountsEveryHapticButKeepsOnlyTheLatestRequests) {
    CaptureLogs(true);
    HeadlessHaptics haptics;
    for (int i = 0; i < 5000; ++i)
        haptics.Haptic(i % 2 ? HapticKind::Success : HapticKind::Failure, i == 4999);
    CaptureLogs(false);
    EXPECT_EQ(haptics.Played(), 5000);
    EXPECT_EQ(haptics.Count(HapticKind::Success), 2500);
    ASSERT_EQ(haptics.Requests().size(), 1024u);
    EXPECT_TRUE(haptics.Requests().back().fallbackToVibration);
}

}  // namespace
}  // namespace ck
