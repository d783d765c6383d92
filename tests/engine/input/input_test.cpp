// Key and pointer edges per frame through the scripted source.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace ck {
namespace {

// A tap queued before a Step shows up in that Step as a press with the key held. The next Step
// shows its release and the one after that shows neither edge, so each edge lasts a single frame.
TEST(Input, ScriptedTapsGiveOneFrameEdges) {
    Runtime runtime;
    runtime.RegisterScene(0, "s", [](Scene&) {});
    runtime.LoadScene(0);
    Input::Install(runtime);
    ScriptedInput script;
    script.TapKey(Key::Left);
    script.Tap({100, 200});
    runtime.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));
    runtime.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    // The script sends the release by itself, one Step after the press. That makes the tap last
    // exactly one frame.
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    runtime.Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Left));
    EXPECT_TRUE(script.Idle());
    // A press and release queued for the same frame are both seen.
    Input::Queue({InputEvent::Type::KeyDown, Key::Space});
    Input::Queue({InputEvent::Type::KeyUp, Key::Space});
    runtime.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    // Both edges are kept for the frame, but the held state follows the last event, here the
    // release.
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(KeyFromName("Right"), Key::Right);
    EXPECT_EQ(KeyFromName("Nope"), Key::Unknown);
}

}  // namespace
}  // namespace ck
