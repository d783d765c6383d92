// The pointer's ray cast (topmost, groups, inactive objects, masks, canvases) and what buttons make of
// presses, moves and releases.
#include "engine/ui/event_system.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// A list that scrolls under its buttons: it takes drags.
class DragRecorder : public Component, public DragHandler {
public:
    // Cases put this on Panel, under Play. What matters is that a handler is there to take the
    // drag; the outcome is judged by whether Play still clicks.
    void OnBeginDrag(const PointerEventData&) override { ++begun; }
    void OnDrag(const PointerEventData&) override {}
    int begun = 0;
};

// A second click handler beside a button on its object (a back button that also vibrates).
class ClickRecorder : public Component, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Each test gets a fresh scene from the constructor, and the table tests call Build again for
// every case, so one case's setup can't leak into the next. The members are public because the
// case lambdas reach them through an EventSystemTest&, and a test's derived class couldn't touch
// protected members that way.
class EventSystemTest : public testing::UiTest {
public:
    EventSystemTest() { Build(); }

    // A screen, a panel with a Play button in the middle (with a label and an icon), and a popup above
    // it whose Close button covers Play's right half.
    void Build() {
        // On the first call canvas is still null, since the default member initialisers run before
        // the constructor's body, so there is nothing to destroy.
        if (canvas) S().Destroy(canvas->GetGameObject());
        // Two ray cast cases add this second canvas without keeping a pointer to it, so it is
        // found by name; left behind, its Toast could cover the next case's Play.
        if (auto* o = S().Find("Toasts")) S().Destroy(*o);
        Frames(1);
        clicks.clear();
        canvas = &MakeCanvas();
        auto& background = Element(*canvas, "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        AddImage(background, {0.1f, 0.1f, 0.2f, 1});
        panel = &Box(*canvas, "Panel", {0, 0}, {800, 1000});
        AddImage(*panel);
        panelGroup = &panel->GetGameObject().AddComponent<CanvasGroup>();
        play = &MakeButton(*panel, "Play", {0, 0}, {600, 200});
        RectTransform& playRect = *play->GetComponent<RectTransform>();
        Box(playRect, "Label", {0, 0}, {300, 100}).GetGameObject().AddComponent<UiText>().SetText("PLAY");
        AddImage(Box(playRect, "Icon", {-150, 60}, {40, 40}));
        // Popup is made after Panel, and the ray cast cases rely on that order to have it on top.
        // It spans x 100 to 500 and Close, at its centre, x 200 to 400, while Play ends at 300; so
        // x 250 lies on all three, and x -100 on Play clear of the popup.
        popup = &Box(*canvas, "Popup", {300, 0}, {400, 400});
        AddImage(*popup);
        popupGroup = &popup->GetGameObject().AddComponent<CanvasGroup>();
        close = &MakeButton(*popup, "Close", {0, 0}, {200, 200});
        play->OnClick().AddListener([this] { clicks.push_back("Play"); });
        close->OnClick().AddListener([this] { clicks.push_back("Close"); });
    }

    std::string TopAt(glm::vec2 pixel) {
        auto hits = EventSystem::RaycastAll(pixel);
        return hits.empty() ? "" : hits.front().gameObject->Name();
    }
    using Events = std::vector<std::pair<InputEvent::Type, glm::vec2>>;
    // One frame with these pointer events (canvas units from the centre).
    void Pointer(const Events& events) {
        // All events are queued before the one frame runs, so a press and its release can land in
        // the same frame; a test that needs them apart calls this once for each.
        for (auto& [type, at] : events)
            Input::Queue({type, Key::Unknown, Px(at)});
        Frames(1);
    }

    // These point into the current scene. Build destroys that scene and sets them again, so a copy
    // taken before a Build must not be used after it.
    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* popup = nullptr;
    CanvasGroup* panelGroup = nullptr;
    CanvasGroup* popupGroup = nullptr;
    Button* play = nullptr;
    Button* close = nullptr;
    std::vector<std::string> clicks;
};

constexpr auto Down = InputEvent::Type::PointerDown;
constexpr auto Move = InputEvent::Type::PointerMove;
constexpr auto Up = InputEvent::Type::PointerUp;

TEST_F(EventSystemTest, RaycastFindsTheTopmostElementThatTakesThePointer) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> setup;
        glm::vec2 at;  // canvas units from the centre
        const char* top;
    };
    // Label reaches 150 by 50 units from the middle, so (-100, 30) is on it and just clear of
    // Icon, which starts at y 40. The point (450, 150) is within Popup but to the right of Close,
    // and (0, 800) is beyond Panel, which ends at y 500.
    const Case cases[] = {
        {"the popup's button covers Play", nullptr, {250, 0}, "Close"},
        {"Play's uncovered half", nullptr, {-100, -60}, "Play"},
        {"the label is no target: its button is", nullptr, {-100, 30}, "Play"},
        {"the icon on the button", nullptr, {-150, 60}, "Icon"},
        {"beside the popup's button, the popup", nullptr, {450, 150}, "Popup"},
        {"outside every panel, the background", nullptr, {0, 800}, "Background"},
        {"a group letting rays through",
         [](EventSystemTest& t) { t.popupGroup->SetBlocksRaycasts(false); },
         {250, 0},
         "Play"},
        {"a group that is not interactable still catches the pointer",
         [](EventSystemTest& t) { t.popupGroup->SetInteractable(false); },
         {250, 0},
         "Close"},
        {"an inactive popup",
         [](EventSystemTest& t) { t.popup->GetGameObject().SetActive(false); },
         {250, 0},
         "Play"},
        {"a disabled image",
         [](EventSystemTest& t) { t.close->GetComponent<UiImage>()->SetEnabled(false); },
         {250, 0},
         "Popup"},
        {"an image that is no ray cast target",
         [](EventSystemTest& t) { t.close->GetComponent<UiImage>()->SetRaycastTarget(false); },
         {250, 0},
         "Popup"},
        {"a popup scaled to nothing (a panel before its show)",
         [](EventSystemTest& t) { t.popup->GetTransform().SetLocalScale(glm::vec3(0.0f)); },
         {250, 0},
         "Play"},
        {"a group ignoring its parents takes rays again",
         [](EventSystemTest& t) {
             // This opens the whole popup to rays, Close included; Close is hit again only because
             // its own group no longer heeds the popup's.
             t.popupGroup->SetBlocksRaycasts(false);
             t.close->GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         {250, 0},
         "Close"},
        {"a mask clips what lies outside it",
         [](EventSystemTest& t) {
             // Narrowed to 100 units, Popup spans x 250 to 350 while Close still spans 200 to 400.
             // The point at 220 is on Close but outside the mask, so it must fall through to Play.
             t.popup->SetSizeDelta({100, 400});
             t.popup->GetGameObject().AddComponent<Mask>();
         },
         {220, 0},
         "Play"},
        {"a later canvas is on top of an earlier one",
         [](EventSystemTest& t) {
             t.AddImage(t.Box(t.MakeCanvas({1080, 1920}, 0, "Toasts"), "Toast", {}, {100, 100}));
         },
         {0, 0},
         "Toast"},
        {"unless its sorting order puts it below",
         [](EventSystemTest& t) {
             RectTransform& toasts = t.MakeCanvas({1080, 1920}, 0, "Toasts");
             t.AddImage(t.Box(toasts, "Toast", {}, {100, 100}));
             toasts.GetGameObject().GetComponent<Canvas>()->SetSortingOrder(-1);
         },
         {0, 0},
         "Play"},
        {"nothing under the point once the canvas is inactive",
         [](EventSystemTest& t) { t.canvas->GetGameObject().SetActive(false); },
         {0, 0},
         ""},
    };
    for (const auto& c : cases) {
        Build();
        if (c.setup) c.setup(*this);
        // No frame runs between the setup and this ray cast, so it has to find the new elements in
        // their places without the layout a frame would have done.
        EXPECT_EQ(TopAt(Px(c.at)), c.top) << c.name;
        // The std::string makes this compare text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(EventSystem::IsPointerOverUI(Px(c.at)), std::string(c.top) != "") << c.name;
    }
}

TEST_F(EventSystemTest, AButtonClicksOnAPressAndAReleaseOnIt) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> setup;
        std::vector<Events> frames;
        std::vector<std::string> clicks;
    };
    // The two DragRecorder cases sit on either side of the drag threshold: a move of 8 units
    // leaves the click alone, one of 30 becomes a drag and loses it, though the finger is still on
    // Play, which reaches y 100. With no drag handler about, the long moves of "moving about on
    // it" still end in a click.
    const std::vector<Case> cases = {
        {"press and release on it", nullptr, {{{Down, {-100, 0}}}, {{Up, {-100, 0}}}}, {"Play"}},
        {"press and release in one frame", nullptr, {{{Down, {-100, 0}}, {Up, {-100, 0}}}}, {"Play"}},
        {"moving about on it",
         nullptr,
         {{{Down, {-150, 0}}}, {{Move, {-50, 50}}}, {{Move, {-290, -90}}}, {{Up, {-100, -50}}}},
         {"Play"}},
        {"on its icon: the button above takes it",
         nullptr,
         {{{Down, {-150, 60}}}, {{Up, {-150, 60}}}},
         {"Play"}},
        {"released off it", nullptr, {{{Down, {-100, 0}}}, {{Move, {-100, 400}}}, {{Up, {-100, 400}}}}, {}},
        {"leaving and coming back",
         nullptr,
         {{{Down, {-100, 0}}}, {{Move, {-100, 400}}}, {{Move, {-100, 10}}}, {{Up, {-100, 10}}}},
         {"Play"}},
        {"pressed beside it, released on it",
         nullptr,
         {{{Down, {-100, 400}}}, {{Move, {-100, 0}}}, {{Up, {-100, 0}}}},
         {}},
        {"released on the button covering it", nullptr, {{{Down, {-100, 0}}}, {{Up, {250, 0}}}}, {}},
        {"the covering button", nullptr, {{{Down, {250, 0}}}, {{Up, {250, 0}}}}, {"Close"}},
        {"not interactable",
         [](EventSystemTest& t) { t.play->SetInteractable(false); },
         {{{Down, {-100, 0}}}, {{Up, {-100, 0}}}},
         {}},
        {"in a group that is not interactable",
         [](EventSystemTest& t) { t.panelGroup->SetInteractable(false); },
         {{{Down, {-100, 0}}}, {{Up, {-100, 0}}}},
         {}},
        {"a small wobble under the drag threshold",
         [](EventSystemTest& t) { t.panel->GetGameObject().AddComponent<DragRecorder>(); },
         {{{Down, {-100, 0}}}, {{Move, {-100, 8}}}, {{Up, {-100, 8}}}},
         {"Play"}},
        {"a drag taken by the list under the button",
         [](EventSystemTest& t) { t.panel->GetGameObject().AddComponent<DragRecorder>(); },
         {{{Down, {-100, 0}}}, {{Move, {-100, 30}}}, {{Up, {-100, 30}}}},
         {}},
    };
    for (const auto& c : cases) {
        Build();
        if (c.setup) c.setup(*this);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Pointer(c.frames[i]);
            // Clicks come with the release, never earlier.
            if (i + 1 < c.frames.size()) {
                // For a press, a move and a release this checks frames 0 and 1; the last frame is
                // left to the full comparison below. A case of one frame has nothing to check
                // here.
                EXPECT_TRUE(clicks.empty()) << c.name << ", frame " << i;
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Checked for every case, also those that end off the button, in a drag or on a disabled
        // button: the release must leave nothing held, whatever became of the click.
        Frames(1);
        EXPECT_EQ(EventSystem::Current()->PressedObject(), nullptr) << c.name;
    }
}

TEST_F(EventSystemTest, EveryClickHandlerOnTheButtonsObjectGetsTheClick) {
    auto& extra = play->GetGameObject().AddComponent<ClickRecorder>();
    Pointer({{Down, {-100, 0}}});
    Pointer({{Up, {-100, 0}}});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(extra.clicks, 1);
}

// Held on the button it looks pressed (tinted, shrunk for drawing only); off it, normal again.
TEST_F(EventSystemTest, AButtonLooksPressedWhileHeldOnIt) {
    const Selectable::Look look = play->GetLook();
    auto* image = play->GetComponent<UiImage>();
    auto* rect = play->GetComponent<RectTransform>();
    const Rect bounds = rect->WorldBounds();
    EXPECT_EQ(play->CurrentState(), Selectable::State::Normal);

    Pointer({{Down, {-100, 0}}});
    EXPECT_EQ(play->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->Tint(), look.pressedTint);
    Frames(10);
    EXPECT_FLOAT_EQ(rect->DisplayScale(), look.pressedScale);
    EXPECT_EQ(rect->WorldBounds(), bounds) << "the pressed look does not move the hit area";
    // Play's corner is at (-300, -100). A hit area shrunk along with the drawing would lose this
    // point at any scale under 295/300, about 0.98.
    EXPECT_EQ(TopAt(Px({-295, -95})), "Play") << "its very corner still takes the finger";

    Pointer({{Move, {-100, 400}}});
    EXPECT_EQ(play->CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(image->Tint(), look.normalTint);
    Frames(10);
    EXPECT_FLOAT_EQ(rect->DisplayScale(), 1.0f);

    // No new press is queued: coming back with the finger still down is enough to look pressed
    // again.
    Pointer({{Move, {-100, 0}}});
    EXPECT_EQ(play->CurrentState(), Selectable::State::Pressed);
    Pointer({{Up, {-100, 0}}});
    EXPECT_EQ(play->CurrentState(), Selectable::State::Normal);
    Frames(10);
    EXPECT_FLOAT_EQ(rect->DisplayScale(), 1.0f);

    // The group is switched off, not the button, so Play has to take the state from its parent,
    // and gets one frame to do so.
    panelGroup->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(play->CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(image->Tint(), look.disabledTint);
    Pointer({{Down, {-100, 0}}});
    EXPECT_EQ(play->CurrentState(), Selectable::State::Disabled);
    EXPECT_FLOAT_EQ(rect->DisplayScale(), 1.0f);
}

// A panel that hides (deactivates) while its button is held: the button lets go, nothing clicks.
TEST_F(EventSystemTest, AButtonHiddenWhileHeldNeitherClicksNorStaysPressed) {
    Pointer({{Down, {-100, 0}}});
    // Hidden between the two frames, so the release arrives while Play is inactive, and the button
    // can't count on that event to let go.
    panel->GetGameObject().SetActive(false);
    Pointer({{Up, {-100, 0}}});
    // Shown again before the checks, so a press kept through the hiding would turn up as a Pressed
    // state or a late click.
    panel->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(play->CurrentState(), Selectable::State::Normal);
}

}  // namespace
}  // namespace ck
