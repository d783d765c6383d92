// A picture of a game without a display: plays a session's frames headless with its bot, as `crowdkit
// sim` does, on SDL's offscreen driver, and keeps the last frame; or, for one of the shared screens,
// brings that screen up the way the game does and waits until it is fully shown.
//
// Drawing never changes what the game does (particles and poses run headless too), so only the last
// `drawnFrames` frames are drawn: the picture is the one an every-frame run would have ended on. The
// screen size is the picture's from the first frame on, for whatever reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace ck {

class PlaySession;

struct ShotOptions {
    int frames = 300;  // frames played, at 1/60 s each; the picture is of the last
    glm::ivec2 size{1080, 1920};
    std::uint64_t seed = 1;
    std::string dataFile;        // the scene's data file; empty: the game's own
    int drawnFrames = 1;         // frames drawn at the end (more: for timing, or to compare)
    bool postProcessing = true;  // the game's post-processing pass, as postprocess.json sets it up
    // The screen to picture (one of SessionShot::Screens()): "" or "home" is the game as the bot plays
    // it; "policy" keeps the bot off the policy gate (give a store where the policy was never accepted);
    // the others are brought up before the last frame (ScreenFrames, the summary longer), as their event
    // would, with the gate passed, once a level has started. The picture is taken once the screen is
    // fully shown (its show ended, its buttons in), however few `frames` were asked for. A screen the
    // game has not got is an error.
    std::string screen;
};

struct ShotResult {
    Image image;             // bottom row first; empty on error
    int frames = 0;          // frames played, the last pictured: `frames`, or more for a screen
    FrameStats stats;        // of the last frame
    double drawSeconds = 0;  // wall time of the drawn frames, GPU finished, per frame
    std::string error;       // one line: no GL context, bad data, a screen that never came up
    bool stalled = false;    // the error is about the screen: it is missing or never fully shown
};

class SessionShot {
public:
    static constexpr int ScreenFrames = 45;
    // Frames past `frames` a screen may take to be fully shown before the picture fails.
    static constexpr int ScreenWaitFrames = 3600;
    // The names `screen` takes.
    static const std::vector<std::string>& Screens();

    // Makes the game's session once the renderer and its post-processing are up; the bot presses the
    // screens' buttons only when told to.
    using Start = std::function<std::unique_ptr<PlaySession>(bool botPressesScreens)>;

    // Uses the preferences store set up by the caller and leaves it unsaved (but for a brought-up
    // screen's gate, marked passed in memory).
    static ShotResult Take(const ShotOptions& options, const Start& start);
};

}  // namespace ck
