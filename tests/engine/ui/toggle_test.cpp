// Toggles: clicks flip them, their faces follow, and a group keeps exactly one on.
#include "engine/ui/toggle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// Drives toggles through queued pointer input and direct setter calls, then compares three
// records: the on/off states, the enabled graphics and the log of change callbacks. The fixture
// lays out A, B and C without joining them to the group, so a test opts in with SetGroup. Each
// listener appends to the shared log, which tests clear before a step whose reports they want to
// see alone.
class ToggleTest : public testing::UiTest {
protected:
    ToggleTest() {
        canvas = &MakeCanvas();
        group = &canvas->GetGameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            RectTransform& rt = Box(*canvas, name, {-300.0f + 300.0f * i, 0.0f}, {200, 200});
            AddImage(rt);
            Toggle& t = rt.GetGameObject().AddComponent<Toggle>();
            auto& check = AddImage(Box(rt, name + "Check", {}, {100, 100}), {0, 1, 0, 1});
            // The check mark covers the toggle's centre, where Click presses, so it must not take
            // the pointer from the toggle's own image.
            check.SetRaycastTarget(false);
            t.SetGraphic(&check);
            t.OnValueChanged().AddListener(
                [this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&t);
        }
    }
    // Down and up are queued together and handled in one frame. Click(2) lands at pixel (840,
    // 960).
    void Click(int i) {
        glm::vec2 at = Px({-300.0f + 300.0f * i, 0.0f});
        Input::Queue({InputEvent::Type::PointerDown, Key::Unknown, at});
        Input::Queue({InputEvent::Type::PointerUp, Key::Unknown, at});
        Frames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles)
            out.push_back(t->IsOn());
        return out;
    }

    RectTransform* canvas;
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    for (auto* t : toggles)
        t->SetGroup(group);
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "the group turns its first on at start";
    log.clear();

    Click(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"A off", "C on"})) << "the old one reports first";
    EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
    EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());

    log.clear();
    // Both ways of turning C off are tried, a click and a setter call; neither may change a state
    // or log anything.
    Click(2);
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the one on cannot be switched off";
    EXPECT_TRUE(log.empty());

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"C off", "B on"}));

    // With switching off allowed, the click that was refused above now leaves the group with none
    // on.
    group->SetAllowSwitchOff(true);
    log.clear();
    Click(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"B off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ATogglesOwnClickFlipsItAndReportsOnlyChanges) {
    Toggle& t = *toggles[0];
    auto& off = AddImage(Box(*canvas, "AOff", {-300, 0}, {100, 100}));
    // This face lies over A's centre too, so it must let Click(0) through.
    off.SetRaycastTarget(false);
    t.SetOffGraphic(&off);
    EXPECT_TRUE(off.Enabled());
    Click(0);
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.GetGraphic()->Enabled());
    EXPECT_FALSE(off.Enabled());
    Click(0);
    EXPECT_FALSE(t.IsOn());
    // Already off, so this call reports nothing.
    t.SetIsOn(false);
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.GetGraphic()->Enabled()) << "the faces follow a silent change too";
    // Four calls or clicks came before, but only the two clicks report: one call changed nothing,
    // the other was silent.
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off"}));
    t.SetInteractable(false);
    Click(0);
    EXPECT_TRUE(t.IsOn());
}

}  // namespace
}  // namespace ck
