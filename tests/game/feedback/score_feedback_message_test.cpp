// ScoreFeedbackMessage on FeedbackGraphic: which scores show, where a pop-up appears and how it
// animates, and the pool of ten copies used in turn.
#include "game/feedback/score_feedback_message.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

constexpr glm::vec4 Gold{1.0f, 0.8f, 0.1f, 1.0f};

class ScoreFeedbackTest : public testing::UiTest {
protected:
    ScoreFeedbackTest() {
        Tweens::Install(runtime);
        GameObject& camera = S().CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();  // at the origin, looking along +z, 60° high
        RectTransform& canvas = MakeCanvas();
        holder = &Element(canvas, "ScoreFeedback", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        S().BeginAssembly();
        auto& message = holder->GetGameObject().AddComponent<ScoreFeedbackMessage>();
        message.graphicTemplate = Prefab("ScoreText", [](GameObject& root) {
            root.AddComponent<RectTransform>().SetSizeDelta({300, 100});
            root.AddComponent<UiText>().SetColor(Gold);
        });
        S().EndAssembly();
        Frames(1);
    }
    ~ScoreFeedbackTest() override { Tweens::KillAll(); }

    // The pool's copies in the order they were made (the template is the first child).
    std::vector<UiText*> Copies() const {
        std::vector<UiText*> copies;
        const auto& children = holder->GetTransform().Children();
        for (std::size_t i = 1; i < children.size(); ++i)
            copies.push_back(children[i]->GetGameObject().GetComponent<UiText>());
        return copies;
    }
    static glm::vec2 At(const UiText& text) { return text.GetComponent<RectTransform>()->AnchoredPosition(); }
    static void Score(int score, glm::vec3 where = {0, 0, 10}) { ScoreAdded::Raise(score, score, where); }

    RectTransform* holder;
};

TEST_F(ScoreFeedbackTest, OnlyPositiveScoresShowAndThePopUpRisesAndFades) {
    const UiText* templateText = holder->GetTransform().GetChild(0).GetGameObject().GetComponent<UiText>();
    EXPECT_FALSE(templateText->GetGameObject().ActiveSelf());  // hidden before the first frame
    Score(0);
    Score(-5);
    EXPECT_TRUE(Copies().empty());

    Score(12);  // straight ahead of the camera: the canvas's centre
    ASSERT_EQ(Copies().size(), 1u);
    UiText& popUp = *Copies()[0];
    EXPECT_EQ(popUp.Text(), "+12");
    EXPECT_TRUE(popUp.GetGameObject().ActiveSelf());
    EXPECT_EQ(popUp.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(At(popUp).x, 0.0f, 1e-3f);
    EXPECT_NEAR(At(popUp).y, 0.0f, 1e-3f);

    Frames(15);  // 0.25 s: grown in (back-out, settled at 1), still opaque, cubic-out rise of 1 s
    EXPECT_NEAR(popUp.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(popUp.Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(At(popUp).y, 200.0f * (1.0f - std::pow(0.75f, 3.0f)), 1e-2f);
    Frames(15);  // 0.5 s: a third into the fade
    EXPECT_NEAR(popUp.Alpha(), std::pow(2.0f / 3.0f, 3.0f), 1e-4f);
    EXPECT_NEAR(At(popUp).y, 175.0f, 1e-2f);
    Frames(29);
    EXPECT_TRUE(popUp.GetGameObject().ActiveSelf());
    Frames(1);  // 1 s: hidden, 200 units up
    EXPECT_FALSE(popUp.GetGameObject().ActiveSelf());
    EXPECT_NEAR(At(popUp).y, 200.0f, 1e-2f);
}

// Eleven shows in a second: at most ten copies; the eleventh takes the first copy, cuts its animation
// off and starts it again from scale 0, at its own position and full colour.
TEST_F(ScoreFeedbackTest, TheEleventhShowReusesTheFirstCopy) {
    for (int score = 1; score <= 10; ++score) {
        Score(score);
        Frames(1);
    }
    ASSERT_EQ(Copies().size(), 10u);
    Frames(44);  // the first copy is 54 frames in, fading
    UiText& first = *Copies()[0];
    ASSERT_LT(first.Alpha(), 0.5f);

    // A point at three quarters of the view across and up: depth 10, 60° vertical field, 9:16.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    Score(11, {halfHeight * 0.5625f * 0.5f, halfHeight * 0.5f, 10.0f});
    EXPECT_EQ(Copies().size(), 10u);
    EXPECT_EQ(&first, Copies()[0]);
    EXPECT_EQ(first.Text(), "+11");
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(first.Color(), Gold);
    EXPECT_NEAR(At(first).x, 270.0f, 1e-2f);
    EXPECT_NEAR(At(first).y, 480.0f, 1e-2f);
    EXPECT_EQ(Copies()[1]->Text(), "+2");

    // The old animation would have hidden it at 60 frames; the new one runs its full second.
    Frames(10);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    Frames(50);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    for (UiText* copy : Copies())
        EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace ck
