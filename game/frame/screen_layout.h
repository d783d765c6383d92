// A screen's layout as a designer writes it in assets/data/screens/<name>.json: the panel it is, and a
// tree of widgets placed on the 1080 x 1920 design, with the names its buttons, toggles and counters
// are bound by. ScreenBuilder turns it into UI objects.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace ck {

class ScreenBindings;

// A colour: a palette entry of the style ("title"), or a value of its own.
struct ScreenColor {
    std::string palette;  // empty: `value`
    glm::vec4 value{1.0f};
};

// A type size: a style size ("textSize") times `scale`, or a number of its own.
struct ScreenSize {
    std::string style;  // empty: `scale` is the size
    float scale = 1.0f;
};

struct ScreenWidget {
    std::string type;  // one of ScreenLayout::WidgetTypes()
    std::string name;
    // Where: stretched over the parent `inset` units inside its edges, or placed with its pivot at
    // `anchor` of the parent (fractions), `position` units away, `size` large.
    bool fill = false;
    float inset = 0.0f;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    // Looks, by type (see the file's README section): image colour and corners, a text's key and type.
    ScreenColor color, face, textColor, outlineColor;
    float radius = 0.0f;
    bool pill = false;
    bool raycast = true;
    std::string key;
    std::string kind = "localized";  // localized, key (another component localizes it), raw
    ScreenSize fontSize;
    float minFontSize = -1.0f;  // below 0: half the font size
    bool bold = true;
    std::string align = "center";
    std::string verticalAlign = "middle";
    bool hud = false;
    float outlineWidth = 0.0f;
    float offsetY = 0.0f;  // a card's, from the middle
    bool button = false;   // a text or image that is itself a button
    std::string part;      // a "part": the shared widget it is

    // Built only when the game has the condition (when) or has it not (unless): "ads" while ads are
    // offered.
    std::string when, unless;

    std::string action;             // a named handler for a button's clicks
    std::vector<std::string> bind;  // the panel's fields this element fills
    struct Behaviour {
        std::string type;
        nlohmann::json params;  // checked by the behaviour's entry in ScreenBindings
        // Its widget parameters, read: templateParams[i] names templates[i].
        std::vector<std::string> templateParams;
        std::vector<ScreenWidget> templates;
    };
    std::vector<Behaviour> behaviours;
    std::vector<ScreenWidget> children;
};

struct ScreenLayout {
    std::string file;                 // "screens/home.json", for messages
    std::string name;                 // the root object's
    std::string panel;                // the Panel type; empty: a plain layer
    float animationDuration = -1.0f;  // the panel's show and hide, seconds; below 0: the scene's
    bool safeArea = true;             // under the canvas's safe area; false: over the whole screen
    std::vector<ScreenWidget> children;
    std::vector<ScreenWidget::Behaviour> behaviours;  // on the root, after its children

    // Reads assets/data/screens/<name>.json (with the layout it is "like" and the parts it uses) and
    // checks every name against `bindings`. Throws std::runtime_error naming the file and the field.
    static ScreenLayout Load(const std::string& name, const ScreenBindings& bindings);
    // The same from a parsed document (parts are still read from the data folder).
    static ScreenLayout FromJson(const nlohmann::json& json, const std::string& file,
                                 const ScreenBindings& bindings);

    // Every localization key its texts show or format, in order.
    std::vector<std::string> Keys() const;

    static const std::vector<std::string>& WidgetTypes();
};

}  // namespace ck
