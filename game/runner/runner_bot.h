// A player for headless runs: looks at the track ahead as a player sees it (gate values, enemy group
// sizes, where they stand) and steers like a person would, through scripted input: with the on-screen
// lane buttons when the scene shows them, else with the arrow keys. It also presses the screens'
// buttons it is told about as soon as they can be pressed (accept the policy, go on to the next level).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_locator.h"
#include "game/core/events.h"

namespace ck {

class ScriptedInput;

// Plan: the next thing ahead decides. Before a wave it heads for the lane of the smallest enemy
// group; before a gate it heads for the gate, unless a wave follows right behind the gate whose best
// lane would be two lanes away from it: then it gives the gate up and lines up for the wave instead.
// After a battle it usually waits for the groups beside it to fall behind before it steers on.
class RunnerBot : public Component {
public:
    // How far ahead of the head the bot sees, in units.
    float sightDistance = 60.0f;
    // A wave closer than this behind a gate counts as following right behind it.
    float gateWaveGap = 12.0f;
    // How often the bot waits, before steering, until an enemy group beside its crowd has fallen
    // behind: the chance per wave, drawn from the game's generator. Steering early can run the crowd
    // into the group beside it; big groups stand there longer than the wave tile locks the lanes.
    float carefulness = 0.75f;

    // Scene data: the UI element names of the lane buttons, and of the screen buttons to press, in the
    // order they are tried (UiLocator names). Without lane buttons on screen the bot uses the keys.
    std::string laneLeftButton;
    std::string laneRightButton;
    std::vector<std::string> screenButtons;
    // Of those, the ones pressed at most once per level (the offers of a rewarded ad), so an offer that
    // comes back after an ad that was not watched is declined the second time.
    std::vector<std::string> onceButtons;

    // The lane the bot wants now (0, 1 or 2), from the current track and crowd; -1 without a crowd.
    int TargetLane() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Taps the first screen button that can be pressed now; false when none can.
    bool PressScreenButton();
    // Asks for one lane change to the left (-1) or the right (+1).
    void Steer(int direction);

    void OnAdStarted(const AdStarted& eventData);
    void OnAdFinished(const AdFinished& eventData);
    void OnLevelFinished(const LevelFinished& eventData);

    std::unique_ptr<ScriptedInput> input;
    // An ad covers the game: its buttons are looked for even while the crowd would run.
    bool adOnScreen = false;
    // The lane and screen buttons, found once: the track's objects, made all the time, cost no search.
    UiButtons buttons;
    ObjectId judgedWave;
    bool waitsForWave = true;
    Subscriptions subscriptions;
};

}  // namespace ck
