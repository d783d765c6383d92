// Haptics on a desktop: a connected game controller's rumble, on top of what the headless backend logs.
#pragma once

#include <memory>

#include "engine/platform/haptics.h"

struct _SDL_GameController;

namespace ck {

// Each haptic kind plays as a short rumble of the first game controller connected (looked for again
// at each haptic, so one plugged in during play is used from then on). Without a controller, or where
// the controller cannot rumble, it only logs and counts like HeadlessHaptics.
class GamepadHaptics : public HeadlessHaptics {
public:
    // A rumble: strengths of the low- and high-frequency motors (0..65535) and how long it lasts.
    struct Rumble {
        unsigned short low = 0;
        unsigned short high = 0;
        unsigned int milliseconds = 0;
    };
    // The rumble each playable kind becomes; a plain vibration where a kind has none.
    static Rumble RumbleFor(HapticKind kind);

    // Starts SDL's game controller support; it stays up for the backend's lifetime.
    GamepadHaptics();
    ~GamepadHaptics() override;
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

    void Haptic(HapticKind kind, bool fallbackToVibration) override;

    // Rumbles started on a controller.
    int Rumbles() const { return rumbles; }

private:
    // The open controller, if one is connected now.
    _SDL_GameController* Controller();

    bool started = false;
    _SDL_GameController* controller = nullptr;
    int rumbles = 0;
};

}  // namespace ck
