// A player for headless runs: picks items up with the scripted pointer as a person would, prefers the
// partner of what lies in the box (or a pair it can see whole), now and then throws a wrong one in,
// taps the gold bars of bonus mode, and presses the screens' buttons it is told about.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_locator.h"
#include "game/core/event.h"

namespace ck {

class Box;
class Camera;
class Drag;
class Item;
class ScriptedInput;

class BoxBot : public Component {
public:
    // Scene data.
    std::uint64_t seed = 1;                  // its own generator, apart from the game's
    float wrongThrowChance = 0.12f;          // per throw while something lies in the box
    int carryFrames = 24;                    // frames a drag takes from the item to the box
    int settleFrames = 30;                   // frames the held item hovers over the box before the release
    std::vector<std::string> screenButtons;  // UiLocator names, tried in order
    // Of those, the ones pressed at most once a level (the offers of a rewarded ad), so an offer that
    // comes back after an ad that was not watched is declined the second time.
    std::vector<std::string> onceButtons;

    // What the bot did in the current level (reset at LevelStarted by whoever reads them).
    int throws = 0;
    int wrongThrows = 0;  // thrown on purpose at a box holding another pair
    int taps = 0;         // gold bars tapped

    // The item to throw next, or none for now; `wrong` tells a throw at a box holding another pair.
    Item* Choose(const Box& box, bool& wrong);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Phase { Idle, Carry, Hover, Wait };
    bool PressScreenButton();
    bool Playable() const;
    glm::vec2 ScreenOf(glm::vec3 world) const;
    std::unique_ptr<ScriptedInput> input;
    std::mt19937_64 random;
    Ref<Camera> camera;
    Ref<Drag> drag;
    Ref<Item> carried;
    Phase phase = Phase::Idle;
    bool intendedWrong = false;
    int frame = 0;
    glm::vec2 from{0.0f}, to{0.0f};
    UiButtons buttons;  // the screen buttons, found once
    Subscriptions subscriptions;
};

}  // namespace ck
