// ThirdPersonCharacter: what a move vector becomes on the Animator, and what it leaves alone.
#include "engine/anim/third_person_character.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/core.h"

namespace ck {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Each test gets its own Runtime, figure and Animator, so no parameter or trigger carries over
// between tests. The scene inside the runtime owns the object and both components; the raw
// pointers here borrow them and are valid while that scene stays loaded. The Animator is added
// before the character, so a three-argument Move finds it on the same object.
class ThirdPersonCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index 0 has to be registered before LoadScene(0) can build it. The builder is empty,
        // which leaves the figure made below as the one the test works on.
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
        object = &runtime.ActiveScene().CreateGameObject("member");
        animator = &object->AddComponent<Animator>();
        character = &object->AddComponent<ThirdPersonCharacter>();
    }
    Runtime runtime;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    ThirdPersonCharacter* character = nullptr;
};

TEST_F(ThirdPersonCharacterTest, MoveBecomesForwardTurnAndRunningSpeed) {
    struct Case {
        const char* name;
        float yawDegrees;  // the figure's facing
        glm::vec3 move;
        float forward;
        float turn;
        bool moving;
    };
    // The move is in world space and the results are relative to the facing. {1, 0, 1} is about
    // 1.41 long, so it is scaled to {0.71, 0, 0.71}: Forward is the z part, sqrt(0.5), and Turn
    // the angle from straight ahead, Pi / 4. A move of 0.5 is below 1 and keeps its length. At yaw
    // 90 the figure faces +x, so world +z lies on its local -x side: nothing forward, and a turn
    // of -Pi / 2.
    const Case cases[] = {
        {"straight ahead", 0, {0, 0, 1}, 1, 0, true},
        {"slower", 0, {0, 0, 0.5f}, 0.5f, 0, true},
        {"longer than 1 is full speed", 0, {0, 0, 3}, 1, 0, true},
        {"standing", 0, {0, 0, 0}, 0, 0, false},
        {"diagonal right", 0, {1, 0, 1}, std::sqrt(0.5f), Pi / 4, true},
        {"world +z while facing +x is to the left", 90, {0, 0, 1}, 0, -Pi / 2, true},
    };
    // A value other than 1 tells the multiplier apart from the plain speed of 1 that a standing
    // figure must get.
    character->SetAnimSpeedMultiplier(1.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three-argument Move takes the facing from the object's rotation, so this must come
        // first. All cases share one figure, so "standing" also shows that a full-speed run before
        // it leaves nothing behind.
        object->GetTransform().SetRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        character->Move(c.move, false, false);
        EXPECT_NEAR(animator->GetFloat("Forward"), c.forward, 1e-5f);
        EXPECT_NEAR(animator->GetFloat("Turn"), c.turn, 1e-5f);
        // Compared exactly, because the speed is either the multiplier or 1 itself, while Forward
        // and Turn go through rotation arithmetic and need a tolerance.
        EXPECT_EQ(animator->Speed(), c.moving ? 1.2f : 1.0f);
        EXPECT_TRUE(animator->GetBool("OnGround"));
    }
}

TEST_F(ThirdPersonCharacterTest, NeitherMovesNorTurnsItsObject) {
    object->GetTransform().SetPosition({1, 2, 3});
    // One frame before the Move and ten after it give the per-frame updates a chance to act. The
    // move has a sideways part, so both a step and a turn would show in the exact comparisons
    // below.
    runtime.Run(1);
    character->Move({0.3f, 0, 1}, false, false);
    runtime.Run(10);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(ThirdPersonCharacterTest, CrouchIsAFlagAndJumpATriggerOnlyWhenStanding) {
    // With both flags set, the crouch wins and the jump is dropped. The trigger is therefore still
    // clear when the next Move, standing, asks for a jump, and that call alone can have set it.
    character->Move({0, 0, 1}, true, true);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump")) << "no jump out of a crouch";
    character->Move({0, 0, 1}, false, true);
    EXPECT_FALSE(animator->GetBool("Crouch"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
}

// The multiplier starts at 1, so scaling it by 0.8 gives 0.8. It applies while running; the second
// Move is zero and puts the speed back to exactly 1.
TEST_F(ThirdPersonCharacterTest, ScalingTheMultiplierVariesTheRunningSpeedPerFigure) {
    // How the game gives each runner of a crowd its own pace.
    character->SetAnimSpeedMultiplier(character->AnimSpeedMultiplier() * 0.8f);
    character->Move({0, 0, 1}, false, false);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.8f);
    character->Move({0, 0, 0}, false, false);
    EXPECT_EQ(animator->Speed(), 1.0f);
}

TEST_F(ThirdPersonCharacterTest, TheSameMoveAgainRestoresWhatOthersChangedOnTheAnimator) {
    const glm::quat facing(1, 0, 0, 0);
    struct Case {
        const char* name;
        void (*meddle)(Animator&);
    };
    // Each case writes a value that the Move below would not produce, such as Forward 0 against
    // 0.5, so a Move that skipped the write would be noticed. The lambdas capture nothing, which
    // lets them convert to the plain function pointer.
    const Case cases[] = {
        {"forward", [](Animator& a) { a.SetFloat("Forward", 0.0f); }},
        {"turn", [](Animator& a) { a.SetFloat("Turn", 1.0f); }},
        {"crouch", [](Animator& a) { a.SetBool("Crouch", true); }},
        {"on the ground", [](Animator& a) { a.SetBool("OnGround", false); }},
        {"speed", [](Animator& a) { a.SetSpeed(3.0f); }},
    };
    character->SetAnimSpeedMultiplier(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same call is made twice before the meddling, so the third one is a true repeat with
        // identical arguments. It must still look at what the Animator holds and not rely on the
        // arguments being unchanged.
        character->Move({0, 0, 0.5f}, false, false, facing, animator);
        character->Move({0, 0, 0.5f}, false, false, facing, animator);
        c.meddle(*animator);
        character->Move({0, 0, 0.5f}, false, false, facing, animator);
        EXPECT_EQ(animator->GetFloat("Forward"), 0.5f);
        EXPECT_EQ(animator->GetFloat("Turn"), 0.0f);
        EXPECT_FALSE(animator->GetBool("Crouch"));
        EXPECT_TRUE(animator->GetBool("OnGround"));
        EXPECT_EQ(animator->Speed(), 1.5f);
    }
    // A jump asked for again is a new trigger, even with all else the same.
    character->Move({0, 0, 0.5f}, false, true, facing, animator);
    // Consuming clears the trigger, so the check after the next Move passes only if that Move sets
    // it again.
    EXPECT_TRUE(animator->ConsumeTrigger("Jump"));
    character->Move({0, 0, 0.5f}, false, true, facing, animator);
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    // A new multiplier, or a move without the Animator in between, is not the same call.
    character->SetAnimSpeedMultiplier(0.5f);
    character->Move({0, 0, 0.5f}, false, false, facing, animator);
    EXPECT_EQ(animator->Speed(), 0.5f);
    // Without an Animator the amounts are still worked out, hence 0.25. The next call has the same
    // arguments as the one before this, yet it must bring ForwardAmount back to 0.5.
    character->Move({0, 0, 0.25f}, false, false, facing, nullptr);
    EXPECT_EQ(character->ForwardAmount(), 0.25f);
    character->Move({0, 0, 0.5f}, false, false, facing, animator);
    EXPECT_EQ(character->ForwardAmount(), 0.5f);
}

// The reverse of the fixture's order: the character comes first. A Move that finds no Animator
// must not settle the matter, because the next one has to look again.
TEST_F(ThirdPersonCharacterTest, FindsAnAnimatorAddedAfterItAndCopesWithoutOne) {
    auto& bare = runtime.ActiveScene().CreateGameObject("bare");
    auto& lone = bare.AddComponent<ThirdPersonCharacter>();
    lone.Move({0, 0, 1}, false, false);  // nothing to drive yet
    EXPECT_EQ(lone.ForwardAmount(), 1.0f);
    auto& late = bare.AddComponent<Animator>();
    // 0.25 differs from the first Move's 1, so the value on the new Animator must come from this
    // call.
    lone.Move({0, 0, 0.25f}, false, false);
    EXPECT_EQ(late.GetFloat("Forward"), 0.25f);
}

}  // namespace
}  // namespace ck
