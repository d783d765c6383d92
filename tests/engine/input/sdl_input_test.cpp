// SDL events as the engine's input sees them: keys, the pointer with y up, touches, resize and quit.
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ck {
namespace {

// Puts hand-made SDL events on SDL's queue, lets Input::BeginFrame take them in, and reads the
// result from the static Input. The order is the same throughout: push, begin a frame, then check.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input's state is static and outlives a test, so the old screen size is kept here and put
        // back in TearDown. Without that, later tests would run with a 100 by 50 screen.
        before = Input::ScreenSize();
        Input::Reset();
        Input::SetScreenSize({100, 50});
        // Events left on the queue would be read by the test's first BeginFrame along with its
        // own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        Input::Reset();
        Input::SetScreenSize(before);
    }
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. A failed ASSERT leaves only this function; the test itself goes on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards,
    // while mouse events carry pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlInput sdl;
    glm::ivec2 before{0};
};

TEST_F(SdlInputTest, KeysMapToEngineKeysAndRepeatsAreNotPresses) {
    struct Case {
        SDL_Keycode sdl;
        // Inside the fixture plain Key finds the helper function, so the type has to be qualified.
        // Key::Left still works, because lookup of a name before :: skips functions.
        ck::Key key;
    };
    // The mapping is not one to one: the keypad's Enter arrives as Return.
    for (auto [code, key] : {Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right}, Case{SDLK_a, Key::A},
                             Case{SDLK_z, Key::Z}, Case{SDLK_7, Key::Num7}, Case{SDLK_F12, Key::F12},
                             Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_KP_ENTER, Key::Return}}) {
        Push(Key(SDL_KEYDOWN, code));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << KeyName(key);
        Push(Key(SDL_KEYDOWN, code, 1));
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKeyDown(key)) << "a repeat is not a new press";
        EXPECT_TRUE(Input::GetKey(key));
        Push(Key(SDL_KEYUP, code));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(key)) << KeyName(key);
    }
}

TEST_F(SdlInputTest, TheLeftButtonIsThePointerWithYUp) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 49)) << "SDL's top row is our row 49";
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    // With a height of 50 a mouse row y becomes 49 - y, so SDL's bottom row 49 is row 0 here.
    move.motion.y = 49;
    Push(move);
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 0));
    // The left button is still down. If the right button's release counted as the pointer's, the
    // check below would find it up.
    Push(Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    Push(Button(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "other buttons are not the pointer";
    Push(Button(SDL_MOUSEBUTTONUP, 30, 49));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndSynthesisedMouseEventsAreDropped) {
    // On the 100 by 50 screen this is x = 0.5 * 100 = 50 and y = (1 - 0.25) * 50 = 37.5.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL also makes mouse events out of touches and marks them with this id. Had this one been
    // used, y would be 49 - 12 = 37 rather than 37.5.
    Push(Button(SDL_MOUSEBUTTONDOWN, 50, 12, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(50, 37.5f));
    Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.1f, 1.0f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger lifting does not end the touch";
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 0));
    Push(Finger(SDL_FINGERUP, 7, 0.1f, 1.0f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 8 was ignored while finger 7 held the pointer. At y = 0 the sum used above would give
    // 50, and the expected 49 keeps the pointer on the top row.
    Push(Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "any finger can start the next touch";
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 49));
}

TEST_F(SdlInputTest, ResizeQuitAndLostFocus) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 540;
    resize.window.data2 = 960;
    Push(resize);
    // Held down here so that there is a key to release when the focus goes.
    Push(Key(SDL_KEYDOWN, SDLK_UP));
    Input::BeginFrame();
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    EXPECT_FALSE(sdl.QuitRequested());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event is pushed for Up, so the release seen below comes from losing the focus
    // alone.
    Push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Up)) << "keys held when focus goes are released";
    EXPECT_TRUE(sdl.QuitRequested());
    sdl.ClearQuitRequest();
    EXPECT_FALSE(sdl.QuitRequested());
}

}  // namespace
}  // namespace ck
