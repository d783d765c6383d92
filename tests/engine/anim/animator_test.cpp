// Animator: parameters, triggers and the clock of the current state.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace ck {
namespace {

// Every test gets a runtime of its own with an empty scene loaded. The animators live in that
// scene, so runtime.Run() moves their clocks as it would in the game.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
    }
    // Each call creates another object, so two calls give two independent controllers.
    Animator& Make() { return runtime.ActiveScene().CreateGameObject("figure").AddComponent<Animator>(); }
    Runtime runtime;  // frames of 1/60 s
    static constexpr float Frame = 1.0f / 60.0f;
};

TEST_F(AnimatorTest, ParametersReadTheirLastValueAndDefaultToOff) {
    Animator& anim = Make();
    EXPECT_FALSE(anim.GetBool("Fight"));
    EXPECT_EQ(anim.GetFloat("Forward"), 0.0f);
    anim.SetBool("Fight", true);
    anim.SetBool("Fall", true);
    // The last write to a name wins, and the write to "Fall" in between must not be disturbed by
    // it.
    anim.SetBool("Fight", false);
    anim.SetFloat("Forward", 0.5f);
    EXPECT_FALSE(anim.GetBool("Fight"));
    EXPECT_TRUE(anim.GetBool("Fall"));
    EXPECT_EQ(anim.GetFloat("Forward"), 0.5f);
    EXPECT_FALSE(anim.GetBool("Forward")) << "bools and floats are separate parameters";
}

TEST_F(AnimatorTest, StampChangesWithEveryChangedValueAndOnlyThen) {
    Animator& a = Make();
    Animator& b = Make();
    // The two differ before any value is set, so a stamp remembered from one controller cannot be
    // mistaken for the other's.
    EXPECT_NE(a.ValuesStamp(), b.ValuesStamp()) << "stamps are not shared between controllers";
    // Past the eight values kept in the object, too.
    const char* names[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"};
    for (const char* name : names) {
        std::uint64_t before = a.ValuesStamp();
        a.SetFloat(name, 1.0f);
        EXPECT_NE(a.ValuesStamp(), before) << name << " added";
        before = a.ValuesStamp();
        // Storing the value already held is no change, so whoever compares stamps sees nothing
        // new.
        a.SetFloat(name, 1.0f);
        EXPECT_EQ(a.ValuesStamp(), before) << name << " stored again";
        a.SetFloat(name, -0.0f);
        a.SetFloat(name, 0.0f);
        EXPECT_NE(a.ValuesStamp(), before) << name << " changed, even only in its sign";
    }
    std::uint64_t before = a.ValuesStamp();
    a.SetSpeed(2.0f);
    EXPECT_NE(a.ValuesStamp(), before);
    before = a.ValuesStamp();
    // None of these three may move the stamp: the speed is already 2, Advance() moves only the
    // clock, and Play() only enters a state.
    a.SetSpeed(2.0f);
    a.Advance(0.5f);
    a.Play("Run");
    EXPECT_EQ(a.ValuesStamp(), before) << "the clock and the state are not values";
    // The trigger ends unset, as it was before, yet the stamp must have moved on.
    a.SetTrigger("Jump");
    EXPECT_TRUE(a.ConsumeTrigger("Jump"));
    EXPECT_NE(a.ValuesStamp(), before);
}

TEST_F(AnimatorTest, ParameterIdsAreOneNameInEveryController) {
    Animator& a = Make();
    Animator& b = Make();
    // Ids come from a static call, without a controller, so one looked up once can be used with
    // every animator.
    const int fight = Animator::ParameterId("Fight");
    EXPECT_EQ(Animator::ParameterId("Fight"), fight);
    EXPECT_NE(Animator::ParameterId("Fall"), fight);
    a.SetBool(fight, true);
    EXPECT_TRUE(a.GetBool("Fight")) << "the id and the name are the same parameter";
    EXPECT_FALSE(b.GetBool(fight)) << "each controller keeps its own values";
    b.SetFloat("Forward", 0.25f);
    EXPECT_EQ(b.GetFloat(Animator::ParameterId("Forward")), 0.25f);
    b.Play("Run");
    EXPECT_EQ(b.CurrentState(), "Run");
    EXPECT_EQ(a.CurrentState(), "") << "no state played yet";
}

TEST_F(AnimatorTest, TriggerStaysSetAcrossFramesUntilResetOrConsumed) {
    Animator& anim = Make();
    anim.SetTrigger("Jump");
    // Passing frames do not clear a trigger; it waits until something takes or resets it.
    runtime.Run(3);
    EXPECT_TRUE(anim.IsTriggerSet("Jump"));
    anim.ResetTrigger("Jump");
    EXPECT_FALSE(anim.IsTriggerSet("Jump"));

    anim.SetTrigger("Jump");
    // Consuming reports whether the trigger was set and clears it in the same call, so only the
    // first of two callers gets true.
    EXPECT_TRUE(anim.ConsumeTrigger("Jump"));
    EXPECT_FALSE(anim.ConsumeTrigger("Jump")) << "a trigger is taken once";
    EXPECT_FALSE(anim.IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, StateClockRunsBySpeedAndLengthAndRestartsOnPlay) {
    Animator& anim = Make();
    anim.SetStateLength("Grounded", 0.5f);
    anim.Play("Grounded");
    EXPECT_EQ(anim.CurrentState(), "Grounded");
    runtime.Run(15);  // 0.25 s: half a cycle
    EXPECT_NEAR(anim.NormalizedTime(), 0.5f, 1e-4f);
    anim.SetSpeed(2.0f);
    runtime.Run(15);  // 0.25 s at double speed: one more cycle
    // Normalized time counts whole cycles and is not wrapped at 1: 0.5 from the first run plus
    // 0.25 s x 2 / 0.5 s gives 1.5.
    EXPECT_NEAR(anim.NormalizedTime(), 1.5f, 1e-4f);

    anim.Play("Grounded");
    EXPECT_EQ(anim.NormalizedTime(), 0.0f) << "entering the state again restarts it";
    // The second argument is the normalized time to start from. "Dance4" was given no length and
    // so counts as 1 s, and the speed of 2 set earlier carries over into the new state.
    anim.Play("Dance4", 0.25f);
    runtime.Run(6);  // 0.1 s at speed 2 of a 1 s state
    EXPECT_EQ(anim.CurrentState(), "Dance4");
    EXPECT_NEAR(anim.NormalizedTime(), 0.25f + 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, ClockNeverRunsBack) {
    Animator& anim = Make();
    anim.Play("Grounded");
    runtime.Run(6);
    float before = anim.NormalizedTime();
    // A negative speed is stored as 0, which holds the clock where it is instead of rewinding it.
    anim.SetSpeed(-1.0f);
    EXPECT_EQ(anim.Speed(), 0.0f);
    runtime.Run(6);
    EXPECT_EQ(anim.NormalizedTime(), before);
    // With the speed back at 1, only the zero time scale can be what holds the clock in the next
    // six frames.
    anim.SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    runtime.Run(6);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(anim.NormalizedTime(), before) << "the clock follows scaled time";
}

}  // namespace
}  // namespace ck
