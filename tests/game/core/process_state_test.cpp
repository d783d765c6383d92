// ResetProcessState: every Last empty again, the services local again, listeners left to their owners.
#include "game/core/process_state.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "engine/platform/services.h"
#include "game/core/events.h"

namespace ck {
namespace {

TEST(ResetProcessState, EmptiesEveryLastAndPutsTheLocalServicesBack) {
    int heard = 0;
    Subscription listening = LevelStarted::AddListener(this, [&](const LevelStarted&) { ++heard; });
    LevelStarted(3, false).Invoke();
    ScoreAdded(1, 1, {}).Invoke();
    auto mine = std::make_shared<HeadlessHaptics>();
    Services::Set<Haptics>(mine);
    ASSERT_NE(LevelStarted::Last(), nullptr);
    ASSERT_NE(EventProcessed::Last(), nullptr);

    ResetProcessState();

    EXPECT_EQ(LevelStarted::Last(), nullptr);
    EXPECT_EQ(ScoreAdded::Last(), nullptr);
    EXPECT_EQ(EventProcessed::Last(), nullptr);
    // The test still owns its own service, so that address cannot have been reused and a different
    // address proves a different object.
    EXPECT_NE(&Services::Get<Haptics>(), mine.get());
    LevelStarted(4, false).Invoke();
    // One delivery came before the reset and one after it, both to the same listener.
    EXPECT_EQ(heard, 2) << "listeners stay registered";
    EXPECT_EQ(LevelStarted::Last()->LevelIndex, 4);
    // Invoking LevelStarted also leaves a new EventProcessed, whose inner event is the very record
    // that Last returns.
    EXPECT_EQ(EventProcessed::Last()->InnerEvent, LevelStarted::Last());
}

}  // namespace
}  // namespace ck
