// Haptics through a game controller's rumble motors.
#include "engine/platform/gamepad_haptics.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace ck {

// Plays haptic kinds as rumbles on a game controller. Each Haptic call goes through the headless
// backend first, then maps the kind to motor strengths and a duration, and asks Controller for an
// open pad. That pad is kept between calls and replaced once it is detached. Without SDL's
// controller support, only the headless part takes effect.
GamepadHaptics::Rumble GamepadHaptics::RumbleFor(HapticKind kind) {
    // Short and light for the taps of the interface, longer and on the low motor for impacts.
    switch (kind) {
        case HapticKind::Selection: return {0, 12000, 30};
        case HapticKind::Success: return {16000, 30000, 120};
        case HapticKind::Warning: return {24000, 24000, 150};
        case HapticKind::Failure: return {40000, 20000, 250};
        case HapticKind::LightImpact: return {12000, 0, 40};
        case HapticKind::MediumImpact: return {28000, 0, 60};
        case HapticKind::HeavyImpact: return {52000, 0, 90};
        case HapticKind::None: break;
    }
    return {};
}

GamepadHaptics::GamepadHaptics() {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) Log("haptics")->warn("no game controller support: {}", SDL_GetError());
}

GamepadHaptics::~GamepadHaptics() {
    // The pad is closed while its subsystem is still up. The quit below pairs with a successful
    // init only, because SDL counts the users of a subsystem.
    if (controller) SDL_GameControllerClose(controller);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* GamepadHaptics::Controller() {
    if (!started) return nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    // A pad that was unplugged still holds an open handle, which is released before another is
    // sought.
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // The device list is refreshed by the event loop; without a window nobody pumps it.
    SDL_JoystickUpdate();
    // The first pad that opens ends the loop; one that fails to open is passed over for the next.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller = SDL_GameControllerOpen(i);
        if (controller)
            Log("haptics")->info(
                "haptics play on the game controller '{}'",
                SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
    }
    return controller;
}

void GamepadHaptics::Haptic(HapticKind kind, bool fallbackToVibration) {
    // Called first so that the request is recorded and counted even when no pad is found.
    HeadlessHaptics::Haptic(kind, fallbackToVibration);
    Rumble rumble = RumbleFor(kind);
    // A zero duration marks None and unknown kinds, which return before any search for a device.
    if (rumble.milliseconds == 0) return;
    SDL_GameController* pad = Controller();
    if (!pad) return;
    if (SDL_GameControllerRumble(pad, rumble.low, rumble.high, rumble.milliseconds) == 0)
        ++rumbles;
    else
        Log("haptics")->debug("the controller did not rumble: {}", SDL_GetError());
}

}  // namespace ck
