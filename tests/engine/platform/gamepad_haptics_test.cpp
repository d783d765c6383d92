// Haptics on a game controller: each kind rumbles the first controller connected, through SDL's own
// rumble call; a virtual controller of SDL's stands in for the hardware and records what it was asked.
#include "engine/platform/gamepad_haptics.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ck {
namespace {

struct Motors {
    std::vector<std::pair<Uint16, Uint16>> asked;  // low, high: each rumble, and each stop
};

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Motors*>(userdata)->asked.emplace_back(low, high);
    return 0;
}

TEST(GamepadHaptics, EachKindRumblesTheConnectedControllerAndNoneIsSilent) {
    CaptureLogs(true);
    GamepadHaptics haptics;
    haptics.Haptic(HapticKind::HeavyImpact, false);
    EXPECT_EQ(haptics.Rumbles(), 0) << "no controller: it logs and counts only";
    EXPECT_EQ(haptics.Count(HapticKind::HeavyImpact), 1);

    Motors motors;
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    pad.userdata = &motors;
    pad.Rumble = RecordRumble;
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    if (device < 0) GTEST_SKIP() << "SDL cannot attach a virtual controller: " << SDL_GetError();

    // Plugged in during play: the next haptic finds it.
    for (HapticKind kind : {HapticKind::LightImpact, HapticKind::Failure, HapticKind::None})
        haptics.Haptic(kind, false);
    EXPECT_EQ(haptics.Rumbles(), 2);
    ASSERT_GE(motors.asked.size(), 2u);
    const auto light = GamepadHaptics::RumbleFor(HapticKind::LightImpact);
    const auto failure = GamepadHaptics::RumbleFor(HapticKind::Failure);
    EXPECT_EQ(motors.asked[0], std::make_pair(light.low, light.high));
    EXPECT_EQ(motors.asked[1], std::make_pair(failure.low, failure.high));
    EXPECT_EQ(haptics.Played(), 3) << "counted as the headless backend counts";

    // Unplugged: back to logging only, without an error.
    SDL_JoystickDetachVirtual(device);
    haptics.Haptic(HapticKind::Success, false);
    EXPECT_EQ(haptics.Rumbles(), 2);
    CaptureLogs(false);
}

}  // namespace
}  // namespace ck
