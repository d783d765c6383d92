// The bonus bar's arithmetic, and the mood faces' cycling.
#include "game/boxpack/progress_bar_merge_pack.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "game/boxpack/emoji.h"

namespace ck::testing {
namespace {

// Drives the bonus bar and the mood faces inside a minimal runtime with one empty scene, without
// the box or its items. The bar is stepped by direct calls and drains as the runtime steps,
// writing its value into the width of the rectangle created here. Reaching the threshold calls
// back into the fixture, which counts the bonuses.
class BarTest : public ::testing::Test {
protected:
    BarTest() {
        // The scene has to be registered before it can be loaded, and loaded before objects can be
        // created in it.
        runtime.RegisterScene(0, "bar", [](Scene&) {});
        runtime.LoadScene(0);
        GameObject& go = runtime.ActiveScene().CreateGameObject("Bar");
        graphic = &go.AddComponent<RectTransform>();
        graphic->SetSizeDelta({0.0f, 40.0f});
        bar = &go.AddComponent<ProgressBarMergePack>();
        bar->bar = graphic;
        // The width at a full bar: a value of 100 against the threshold of 100 gives 500.
        bar->max = 500;
        bar->bonusPctThreshold = 100;
        // The part of a step that depends on the level: 10 at level 0, 5 at level 5, 0 at level
        // 10.
        bar->stepAdjutment = Curve::Linear(0.0f, 10.0f, 10.0f, 0.0f);
        bar->OnBonus = [this] { ++bonuses; };
    }
    Runtime runtime;
    RectTransform* graphic = nullptr;
    ProgressBarMergePack* bar = nullptr;
    int bonuses = 0;
};

TEST_F(BarTest, StepsFillByTheCurveAndThePairsThenFreezeFull) {
    struct Case {
        int level, pairs;
        float step;
    };
    // A step is the curve's value plus the threshold divided by the pairs in whole numbers: 100 /
    // 3 adds 33 and 100 / 7 adds 14. Zero pairs must not divide; only the curve's 10 remains.
    for (const Case c : {Case{0, 3, 10.0f + 33.0f}, Case{5, 7, 5.0f + 14.0f}, Case{0, 0, 10.0f}}) {
        bar->Reset();
        bar->level = c.level;
        bar->pairCountTotal = c.pairs;
        bar->StepUp();
        EXPECT_FLOAT_EQ(bar->value, c.step) << "level " << c.level << ", " << c.pairs << " pairs";
    }
    bar->Reset();
    bar->level = 0;
    bar->pairCountTotal = 3;
    bar->StepUp();
    bar->StepUp();
    // Two steps of 43 make 86, still below the threshold of 100.
    EXPECT_EQ(bonuses, 0);
    bar->StepUp();  // 129: full
    EXPECT_TRUE(bar->BonusModeOn());
    EXPECT_FLOAT_EQ(bar->value, 100.0f);
    EXPECT_EQ(bonuses, 1);
    bar->StepUp();
    EXPECT_EQ(bonuses, 1) << "nothing more in bonus mode";
    runtime.Step();
    EXPECT_FLOAT_EQ(bar->value, 100.0f) << "a full bar does not drain";
    EXPECT_FLOAT_EQ(graphic->SizeDelta().x, 500.0f);
    EXPECT_FLOAT_EQ(graphic->SizeDelta().y, 40.0f);
    bar->Reset();
    EXPECT_FALSE(bar->BonusModeOn());
    EXPECT_FLOAT_EQ(bar->value, 0.0f);
}

TEST_F(BarTest, DrainsOutsideBonusModeDownToItsMinimum) {
    bar->min = 5;
    bar->value = 50.0f;
    bar->decreasePerSecond = 30.0f;
    for (int i = 0; i < 60; ++i)
        runtime.Step();
    // Sixty steps make about one second, which drains 30 of the 50.
    EXPECT_NEAR(bar->value, 20.0f, 0.6f);
    EXPECT_NEAR(graphic->SizeDelta().x, 100.0f, 3.0f) << "value x max / threshold";
    for (int i = 0; i < 60; ++i)
        runtime.Step();
    // Another second would reach -10, but the drain stops at min.
    EXPECT_FLOAT_EQ(bar->value, 5.0f);
}

TEST_F(BarTest, EmojiFacesCycleAndAHappyOneShowsOnlyGoodFaces) {
    Scene& scene = runtime.ActiveScene();
    auto faces = [&](GameObject& parent, int n) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& f = scene.CreateGameObject("Face", &parent.GetTransform());
            // Faces start hidden, so whichever one is active later was switched on by the Emoji.
            f.SetActive(false);
            out.emplace_back(&f);
        }
        return out;
    };
    auto make = [&](bool happy) {
        GameObject& go = scene.CreateGameObject(happy ? "Happy" : "Moody");
        auto& e = go.AddComponent<Emoji>();
        e.alwaysHappy = happy;
        e.emojiNeutral = faces(go, 2);
        e.emojiGood = faces(go, 3);
        e.emojiBad = faces(go, 1);
        return &e;
    };
    Emoji* moody = make(false);
    Emoji* happy = make(true);
    runtime.Step();
    EXPECT_EQ(moody->Shown(), moody->emojiNeutral[0].Get())
        << "the first neutral face before the first frame";
    EXPECT_EQ(happy->Shown(), nullptr);
    // Three good faces wrap round to the first on the fourth call.
    for (int expected : {0, 1, 2, 0}) {
        moody->SetState(Emoji::emojiState::Good);
        EXPECT_EQ(moody->Shown(), moody->emojiGood[expected].Get());
        EXPECT_EQ(moody->idGood, expected);
    }
    moody->SetState(Emoji::emojiState::Neutral);
    // Each mood keeps its own position: neutral face 0 was shown at the start, so the return to
    // neutral shows face 1, however many good faces came between.
    EXPECT_EQ(moody->Shown(), moody->emojiNeutral[1].Get());
    EXPECT_EQ(moody->emojiGood[0].Get()->ActiveSelf(), false) << "one face at a time";
    happy->SetState(Emoji::emojiState::Bad);
    happy->SetState(Emoji::emojiState::Neutral);
    EXPECT_EQ(happy->Shown(), nullptr);
    happy->SetState(Emoji::emojiState::Good);
    // The ignored moods neither showed a face nor used up a good one.
    EXPECT_EQ(happy->Shown(), happy->emojiGood[0].Get());
}

}  // namespace
}  // namespace ck::testing
