// The crowd celebrates once it has crossed the finish: the front members sparkle, everyone dances, and
// the level still ends once, two seconds later.
#include "game/runner/victory_celebration.h"

#include "engine/anim/anim.h"
#include "game/runner/third_person_user_control.h"
#include "tests/game/runner/runner_fixture.h"

namespace ck {
namespace {

class VictoryCelebrationTest : public testing::RunnerFixture {
protected:
    int Sparkling() const {
        int n = 0;
        for (const auto& member : MainCharacter::Instance->team)
            if (auto* sparkles = member->thirdPersonUserControl->victorySparkles.Get())
                n += sparkles->IsPlaying() ? 1 : 0;
        return n;
    }
    int Dancing() const {
        int n = 0;
        for (const auto& member : MainCharacter::Instance->team)
            n += member->GetComponent<Animator>()->GetBool("Dance4") ? 1 : 0;
        return n;
    }
};

TEST_F(VictoryCelebrationTest, FrontMembersSparkleAndEveryoneDancesAfterTheFinish) {
    settings.look.sparklingMembers = 5;
    Build();
    character().SetPoints(9);
    StepFor(0.5f);
    EXPECT_EQ(Sparkling(), 0);
    EXPECT_EQ(Dancing(), 0);

    character().Success();  // what the finish line does
    Step();
    EXPECT_EQ(Sparkling(), 5);
    EXPECT_EQ(Dancing(), 9);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(character().team[i]->thirdPersonUserControl->victorySparkles->IsPlaying()) << i;

    StepFor(2.5f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].result, LevelResult::Completed);
}

}  // namespace
}  // namespace ck
