// The event bus: delivery order, listener identity, snapshots, Last and failing listeners.
#include "game/core/events.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(EventBus, RecordWithoutListenersStillSetsLast) {
    EXPECT_EQ(PrefsChanged::Last(), nullptr);
    PrefsChanged().Invoke();
    EXPECT_NE(PrefsChanged::Last(), nullptr);
}

}  // namespace
}  // namespace ck
