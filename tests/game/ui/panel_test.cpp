// Panel: the first hide, show and hide order and input, zero-length tweens, the easings at a few points,
// and fade or scale switched off.
#include "game/ui/panel.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace ck {
namespace {

// Records the callbacks with the content's state when they run.
class TracingPanel : public Panel {
public:
    std::vector<std::string>* trace = nullptr;

protected:
    void OnShow() override {
        Panel::OnShow();
        trace->push_back("OnShow");
    }
    void OnHide() override {
        Panel::OnHide();
        trace->push_back(fmt::format("OnHide active={}", content->GetGameObject().ActiveSelf()));
    }
};

class PanelTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;  // a fifth of the default 0.25 s

    PanelTest() {
        runtime.RegisterScene(0, "panels", [](Scene&) {});
        runtime.LoadScene(0);
        Tweens::Install(runtime);
        Scene& scene = ActiveScene();
        scene.BeginAssembly();
        GameObject& root = scene.CreateGameObject("SettingsPanel");
        panel = &root.AddComponent<TracingPanel>();
        group = &scene.CreateGameObject("Content", &root.GetTransform()).AddComponent<CanvasGroup>();
        panel->content = group;
        panel->trace = &trace;
        scene.EndAssembly();
    }
    ~PanelTest() override { Tweens::KillAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }
    bool Active() const { return group->GetGameObject().ActiveSelf(); }
    float Scale() const { return group->GetTransform().LocalScale().x; }
    bool TakesInput() const { return group->BlocksRaycasts(); }
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = Frame;
        return o;
    }()};
    TracingPanel* panel;
    CanvasGroup* group;
    std::vector<std::string> trace;
};

TEST_F(PanelTest, EveryPanelStartsHiddenWithoutCountingAsShown) {
    EXPECT_TRUE(Active());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnHide active=false"});
    EXPECT_FALSE(Active());
    EXPECT_FALSE(TakesInput());
    EXPECT_FALSE(panel->WasShown());
    panel->Show(true);
    EXPECT_TRUE(panel->WasShown());
}

// A show during a running hide completes the hide first (its OnHide deactivates the content), then
// starts from nothing again; the content takes input only once the show has ended.
TEST_F(PanelTest, ShowDuringARunningHideEndsTheHideFirst) {
    Frames(1);
    Take();
    panel->Show(true);
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnShow"});
    EXPECT_TRUE(TakesInput());

    panel->Hide(true);
    EXPECT_FALSE(TakesInput());  // at once, not at the end of the hide
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Active());

    panel->Show(true);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnHide active=false"});
    EXPECT_TRUE(Active());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(TakesInput());
    Frames(4);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(TakesInput());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnShow"});
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(TakesInput());
}

// A hide during a running show runs the show's OnShow first, and still takes input away at once.
TEST_F(PanelTest, HideDuringARunningShowEndsTheShowFirst) {
    Frames(1);
    Take();
    panel->Show(true);
    Frames(1);
    panel->Hide(true);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnShow"});
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(group->Alpha(), 1.0f);  // the show's end state, where the hide starts from
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnHide active=false"});
}

// Without animation the end state and the callback come with the next tween update, not in the call.
TEST_F(PanelTest, ZeroLengthShowAndHideEndAtTheNextUpdate) {
    Frames(1);
    Take();
    panel->Show(false);
    EXPECT_TRUE(Active());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(TakesInput());
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnShow"});
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(TakesInput());

    panel->Hide(false);
    EXPECT_TRUE(Active());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnHide active=false"});
    EXPECT_FALSE(Active());

    // A zero duration set by the scene behaves the same with animation asked for.
    panel->animationDuration = 0;
    panel->Show(true);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnShow"});
    EXPECT_EQ(group->Alpha(), 1.0f);
}

// Opacity (ease-out-quad) and scale (ease-out-back in, ease-in-back out, with the panel's overshoot) one
// and three frames into the 0.25 s animations, t = 0.2 and 0.6; a switched-off animation holds at 1.
TEST_F(PanelTest, ShowAndHideFollowTheirEasingsOrHoldAtOne) {
    struct Case {
        bool fade, scale;
        float overshoot;
        float showAlpha[2], showScale[2], hideAlpha[2], hideScale[2];
    };
    const Case cases[] = {
        {true, true, 1.0f, {0.36f, 0.84f}, {0.616f, 1.032f}, {0.64f, 0.16f}, {1.024f, 0.928f}},
        {true, true, 0.0f, {0.36f, 0.84f}, {0.488f, 0.936f}, {0.64f, 0.16f}, {0.992f, 0.784f}},
        {false, true, 1.0f, {1, 1}, {0.616f, 1.032f}, {1, 1}, {1.024f, 0.928f}},
        {true, false, 1.0f, {0.36f, 0.84f}, {1, 1}, {0.64f, 0.16f}, {1, 1}},
        {false, false, 1.0f, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("fade {} scale {} overshoot {}", c.fade, c.scale, c.overshoot));
        panel->useFadeAnimation = c.fade;
        panel->useScaleAnimation = c.scale;
        panel->scaleOvershoot = c.overshoot;
        panel->Show(true);
        EXPECT_EQ(group->Alpha(), c.fade ? 0.0f : 1.0f);
        EXPECT_EQ(Scale(), c.scale ? 0.0f : 1.0f);
        Frames(1);
        EXPECT_NEAR(group->Alpha(), c.showAlpha[0], 1e-4f);
        EXPECT_NEAR(Scale(), c.showScale[0], 1e-4f);
        Frames(2);
        EXPECT_NEAR(group->Alpha(), c.showAlpha[1], 1e-4f);
        EXPECT_NEAR(Scale(), c.showScale[1], 1e-4f);
        Frames(2);
        panel->Hide(true);
        Frames(1);
        EXPECT_NEAR(group->Alpha(), c.hideAlpha[0], 1e-4f);
        EXPECT_NEAR(Scale(), c.hideScale[0], 1e-4f);
        Frames(2);
        EXPECT_NEAR(group->Alpha(), c.hideAlpha[1], 1e-4f);
        EXPECT_NEAR(Scale(), c.hideScale[1], 1e-4f);
        Frames(2);
        EXPECT_FALSE(Active());
        EXPECT_EQ(group->Alpha(), c.fade ? 0.0f : 1.0f);
    }
}

}  // namespace
}  // namespace ck
