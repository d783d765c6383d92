// Finding UI elements the way a player sees them, for tests and bots: by name, where they are on the
// screen, whether a tap there would reach them, and tapping them through scripted input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace ck {

class GameObject;
class Scene;
class ScriptedInput;

class UiLocator {
public:
    // The first UI object (one with a rect transform) active in the hierarchy whose name is `name`, or
    // whose path ends with it when it holds slashes ("HomePanel/PlayButton"); nullptr when none is.
    static GameObject* Find(const Scene& scene, std::string_view name);
    // Every UI object whose name or path matches, active or not, in the order Find tries them: one
    // search for a caller that looks for the same element every frame (the first of these active in
    // the hierarchy is what Find would return, as long as no matching object is made afterwards).
    static std::vector<GameObject*> FindAll(const Scene& scene, std::string_view name);
    // The centre of its rectangle on screen, pixels, y up (after laying out the canvases).
    static std::optional<glm::vec2> ScreenCenter(const GameObject& element);
    // Whether a press at its centre would be taken by the element itself or one of its children: it is
    // the topmost there, and a button, toggle or slider on it is interactable.
    static bool IsTappable(const GameObject& element);
    // Schedules a tap at the element's centre (down next frame, up the frame after) when it is
    // tappable; false, with nothing scheduled, when it is missing or not tappable.
    static bool Tap(ScriptedInput& input, const Scene& scene, std::string_view name);
    static bool Tap(ScriptedInput& input, const GameObject& element);
    // The names of every tappable element with a click handler (buttons, toggles), in the order they were
    // created.
    static std::vector<std::string> TappableNames(const Scene& scene);
};

// Buttons pressed by name again and again (a bot's): what UiLocator::Tap(input, scene, name) does,
// without a search of the scene on every press. A name's objects are looked up once, and again only
// when none of them can be pressed and UI elements were made since (a screen made when it shows): the
// scene keeps creation order, so the objects found before come first in a new search too, and a new
// search could only answer differently when none of them is active.
class UiButtons {
public:
    bool Press(ScriptedInput& input, const Scene& scene, const std::string& name);
    // Presses the first of `names` that can be pressed now; those also in `once` (a level's offers) at
    // most once until ForgetPressed(). False when none can be pressed.
    bool PressFirst(ScriptedInput& input, const Scene& scene, const std::vector<std::string>& names,
                    const std::vector<std::string>& once);
    void ForgetPressed() { pressedOnce.clear(); }

private:
    struct Found {
        std::string name;
        std::vector<Ref<GameObject>> candidates;
        std::uint64_t at = 0;  // RectTransform::CreatedCount when they were looked up
    };
    static bool PressFirstActive(ScriptedInput& input, const Found& found);
    std::vector<Found> found;  // a few names: searched in a line
    std::vector<std::string> pressedOnce;
};

}  // namespace ck
