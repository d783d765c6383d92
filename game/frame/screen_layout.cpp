// Reading and checking screen layouts.
#include "game/frame/screen_layout.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"
#include "game/frame/screen_bindings.h"
#include "game/frame/screen_settings.h"

namespace ck {
namespace {

using namespace json_fields;

// A widget at depth 16 is accepted and one at 17 refused; a "like" chain may merge 16 base files.
// A file that names itself, directly or through others, therefore ends in an error instead of
// recursing or looping without end.
constexpr int kMaxNesting = 16;  // of widgets in widgets, "like" chains and parts in parts

// The members every widget may have, and those of each type.
const std::vector<std::string_view> kCommon = {"type",     "name",   "fill",     "anchor",
                                               "position", "size",   "children", "behaviours",
                                               "bind",     "action", "when",     "unless"};
// Drives the check of "type", the members accepted for it and the list from WidgetTypes, so a new
// type needs a row here before a layout can use it. The "part" row only makes that type name
// valid: the widget is swapped for the one in the part's file before its members are checked.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kTypes = {
    {"group", {}},
    {"image", {"color", "radius", "pill", "raycast", "button"}},
    {"text",
     {"key", "kind", "fontSize", "color", "minFontSize", "bold", "align", "verticalAlign", "hud", "outline",
      "raycast", "button"}},
    {"textButton", {"key", "kind", "face", "textColor"}},
    {"symbolButton", {"key", "diameter", "face", "textColor"}},
    {"linkButton", {"key"}},
    {"switch", {"key"}},
    {"card", {"offsetY"}},
    {"slider", {}},
    {"part", {"part"}},
};

// Extends an error path by a list position, counted from zero: the third child of a layout is
// reported as "children[2]".
std::string Index(const std::string& field, std::size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

std::string Names(const std::vector<std::string_view>& names) {
    std::string out;
    for (auto n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// The views point into the keys of `map`, so it has to outlive the result and stay unchanged.
// Binding by reference in the loop matters, since a copied key would be gone after each turn.
template <class Map>
std::vector<std::string_view> NamesOf(const Map& map) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : map)
        names.push_back(name);
    return names;
}

// One of `allowed`.
std::string OneOf(const Json& j, const std::string& field, const std::vector<std::string_view>& allowed,
                  const char* what) {
    const std::string value = String(j, field);
    // The match is exact, including upper and lower case, and an empty `allowed` refuses every
    // value. The message lists the choices, as in: a text kind: one of localized, key, raw, got
    // "Raw".
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        throw DataError(field, std::string(what) + ": one of " + Names(allowed) + ", got \"" + value + "\"");
    return value;
}

// Takes either a name from the table or two fractions of the parent, with y growing upwards:
// "topLeft" gives {0, 1}, the same as writing [0, 1].
glm::vec2 Anchor(const Json& j, const std::string& field) {
    static const std::vector<std::pair<std::string_view, glm::vec2>> named = {
        {"top", {0.5f, 1.0f}},      {"bottom", {0.5f, 0.0f}},     {"centre", {0.5f, 0.5f}},
        {"left", {0.0f, 0.5f}},     {"right", {1.0f, 0.5f}},      {"topLeft", {0.0f, 1.0f}},
        {"topRight", {1.0f, 1.0f}}, {"bottomLeft", {0.0f, 0.0f}}, {"bottomRight", {1.0f, 0.0f}}};
    if (!j.is_string()) return Vec2(j, field, 0.0f, 1.0f);
    // The accepted names come from the same table as the positions, so an anchor added there is
    // both recognised and found.
    std::vector<std::string_view> names;
    for (const auto& [name, at] : named)
        names.push_back(name);
    const std::string name = OneOf(j, field, names, "an anchor");
    for (const auto& [n, at] : named)
        if (n == name) return at;
    // Not reached, because OneOf has thrown for a name outside the table; it only gives the
    // function a return on every path.
    return {};
}

// Fills either `value`, for an array or a "#" string, or `palette`, for a name. A palette colour
// stays a name here and is turned into a colour later, against the style the builder was given.
ScreenColor Color(const Json& j, const std::string& field) {
    ScreenColor c;
    if (j.is_array()) {
        c.value = ColorArray(j, field);
    } else if (j.is_string() && j.get<std::string>().starts_with("#")) {
        c.value = HexColor(j, field);
    } else {
        // Numbers, objects, booleans and null end up here along with palette names, so they are
        // refused first with a message that shows all three accepted forms.
        if (!j.is_string())
            throw DataError(field, "a palette name, \"#rrggbb[aa]\" or [r, g, b, a], got " + j.dump());
        c.palette =
            OneOf(j, field, ScreenStyle::ColorNames(), "a palette name, \"#rrggbb[aa]\" or [r, g, b, a]");
    }
    return c;
}

// The meaning of `scale` depends on the form. A bare number is stored in it with no style set,
// from 1 to 500; next to a style it may only go from 0.05 to 10. So 48 is fine alone but refused
// as the scale of a style.
ScreenSize FontSize(const Json& j, const std::string& field) {
    ScreenSize size;
    if (j.is_number()) {
        size.scale = Float(j, field, 1.0f, 500.0f);
    } else if (j.is_string()) {
        size.style = OneOf(j, field, ScreenStyle::SizeNames(), "a style size or a number");
    } else {
        const auto& o = json_fields::Object(j, field, {"style", "scale"});
        size.style = OneOf(o["style"], Member(field, "style"), ScreenStyle::SizeNames(), "a style size");
        size.scale = Float(o["scale"], Member(field, "scale"), 0.05f, 10.0f);
    }
    return size;
}

// Turns JSON widgets into ScreenWidget trees, checking each name against the bindings. Widget and
// Behaviours call each other, because a behaviour may carry a template widget. `panel` is null for
// a layout that is not a panel; the bindings are held by reference and must outlive the parser.
class Parser {
public:
    Parser(const ScreenBindings& bindings, const ScreenBindings::PanelType* panel)
        : bindings(bindings), panel(panel) {}

    // `field` is the path used in errors and `depth` starts at 1 for a layout's own children. The
    // type is settled first, then the member names are checked, and only then are values read, so
    // each later step can rely on `w.type`.
    ScreenWidget Widget(const Json& in, const std::string& field, int depth, bool isTemplate = false) {
        // Children, parts among them and behaviour templates all add one to `depth`, so a part
        // whose children use that same part is stopped here too.
        if (depth > kMaxNesting)
            throw DataError(field, "widgets nested at most " + std::to_string(kMaxNesting) + " deep");
        if (!in.is_object()) throw DataError(field, "a widget (an object with a type), got " + in.dump());
        // A copy, because a part replaces the whole object with its merged version.
        Json j = in;
        if (!j.contains("type"))
            throw DataError(Member(field, "type"), "a widget type (the member is missing)");
        std::vector<std::string_view> types;
        for (const auto& [type, members] : kTypes)
            types.push_back(type);
        ScreenWidget w;
        w.type = OneOf(j["type"], Member(field, "type"), types, "a widget type");
        // After this `j` holds the part's members with the user's on top, and the type is read
        // again from it. One replacement is enough, since Part refuses a file whose own type is
        // "part".
        if (w.type == "part") {
            j = Part(j, field, depth);
            w.type =
                OneOf(j.contains("type") ? j["type"] : Json(), Member(field, "type"), types, "a widget type");
        }
        // Tested after the part is resolved, so a template may come from a part as long as that
        // part is an image or a text.
        if (isTemplate && w.type != "image" && w.type != "text")
            throw DataError(Member(field, "type"), "a template: an image or a text, got \"" + w.type + "\"");

        // Misspelt members are refused instead of being silently ignored. The list follows the
        // resolved type, so giving "radius" to a part that holds a text is an error.
        std::vector<std::string_view> allowed = kCommon;
        for (const auto& [type, members] : kTypes)
            if (type == w.type) allowed.insert(allowed.end(), members.begin(), members.end());
        for (const auto& [key, value] : j.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                throw DataError(Member(field, key),
                                "no such member of a " + w.type + "; allowed are " + Names(allowed));
        // `j` is not const, so indexing a missing member would insert a null; testing first gives
        // an error with the member's path instead.
        auto need = [&](std::string_view member) -> const Json& {
            if (!j.contains(member))
                throw DataError(Member(field, member), "a value (the member is missing)");
            return j[std::string(member)];
        };
        auto has = [&](std::string_view member) { return j.contains(member); };
        auto at = [&](std::string_view member) { return Member(field, member); };

        w.name = w.type == "card" && !has("name") ? "Card" : String(need("name"), at("name"), false, 200);
        // Placement depends on the widget. A template needs only a size, a card a size and an
        // optional vertical offset, and the others either "fill" or an anchor with a size. When
        // "fill" is present, anchor, position and size are not read.
        if (isTemplate) {
            w.size = Vec2(need("size"), at("size"), 0.0f, 4000.0f);
        } else if (w.type == "card") {
            w.size = Vec2(need("size"), at("size"), 0.0f, 4000.0f);
            if (has("offsetY")) w.offsetY = Float(j["offsetY"], at("offsetY"), -4000.0f, 4000.0f);
        } else if (has("fill")) {
            w.fill = true;
            w.inset = Float(j["fill"], at("fill"), -4000.0f, 4000.0f);
        } else {
            w.anchor = Anchor(need("anchor"), at("anchor"));
            if (has("position")) w.position = Vec2(j["position"], at("position"), -4000.0f, 4000.0f);
            if (w.type == "symbolButton") {
                const float d = Float(need("diameter"), at("diameter"), 1.0f, 4000.0f);
                // A symbol button is round, so one number gives both sides: a diameter of 120
                // becomes {120, 120}.
                w.size = {d, d};
            } else {
                w.size = Vec2(need("size"), at("size"), 0.0f, 4000.0f);
            }
        }

        if (w.type == "image") {
            w.color = Color(need("color"), at("color"));
            if (has("radius")) w.radius = Float(j["radius"], at("radius"), 0.0f, 4000.0f);
            if (has("pill")) w.pill = Bool(j["pill"], at("pill"));
        }
        if (w.type == "text") {
            w.fontSize = FontSize(need("fontSize"), at("fontSize"));
            w.color = Color(need("color"), at("color"));
            // Text ignores the pointer unless told otherwise. This has to come before the
            // "raycast" member is read below, or it would overwrite the layout's own choice.
            w.raycast = false;
            if (has("minFontSize")) w.minFontSize = Float(j["minFontSize"], at("minFontSize"), 0.0f, 500.0f);
            if (has("bold")) w.bold = Bool(j["bold"], at("bold"));
            if (has("align"))
                w.align = OneOf(j["align"], at("align"), {"left", "center", "right"}, "an alignment");
            if (has("verticalAlign"))
                w.verticalAlign = OneOf(j["verticalAlign"], at("verticalAlign"), {"top", "middle", "bottom"},
                                        "a vertical alignment");
            if (has("hud")) w.hud = Bool(j["hud"], at("hud"));
            if (has("outline")) {
                const std::string of = at("outline");
                const auto& o = json_fields::Object(j["outline"], of, {"color", "width"});
                w.outlineColor = Color(o["color"], Member(of, "color"));
                w.outlineWidth = Float(o["width"], Member(of, "width"), 0.0f, 100.0f);
            }
        }
        if (w.type == "image" || w.type == "text") {
            if (has("raycast")) w.raycast = Bool(j["raycast"], at("raycast"));
            if (has("button")) w.button = Bool(j["button"], at("button"));
        }
        if (w.type == "text" || w.type == "textButton" || w.type == "symbolButton" ||
            w.type == "linkButton" || w.type == "switch")
            w.key = String(need("key"), at("key"), isTemplate, 4096);
        if (w.type == "text" || w.type == "textButton") {
            if (has("kind"))
                w.kind = OneOf(j["kind"], at("kind"), {"localized", "key", "raw"}, "a text kind");
        }
        // A symbol is shown as it stands, so marking it raw also keeps it out of the localization
        // keys that CollectKeys gathers.
        if (w.type == "symbolButton") w.kind = "raw";
        if (w.type == "textButton" || w.type == "symbolButton") {
            w.face = Color(need("face"), at("face"));
            w.textColor = Color(need("textColor"), at("textColor"));
        }

        // The conditions are only stored. The widget is checked in full whether or not the game
        // has them, and its binds and keys count either way.
        if (has("when")) w.when = String(j["when"], at("when"), false, 100);
        if (has("unless")) w.unless = String(j["unless"], at("unless"), false, 100);
        // Has to run before the button check below, which asks whether one of these behaviours
        // handles clicks.
        if (has("behaviours")) Behaviours(j["behaviours"], at("behaviours"), depth, w);
        const bool isButton =
            w.button || w.type == "textButton" || w.type == "symbolButton" || w.type == "linkButton";
        bool handled = false;
        // The lookup cannot miss, since Behaviours accepts only types that are in the bindings.
        for (const ScreenWidget::Behaviour& b : w.behaviours)
            handled = handled || bindings.behaviours.find(b.type)->second.handlesClicks;
        // An image or a text counts as a button once it has "button": true; the three button types
        // always do.
        if (has("action")) {
            if (!isButton) throw DataError(at("action"), "no action: a " + w.type + " is not a button");
            w.action = OneOf(j["action"], at("action"), NamesOf(bindings.actions), "a handler name");
        }
        if (has("bind")) Binds(j["bind"], at("bind"), w);
        // A button needs an action, a bind or a behaviour that handles clicks. A link button with
        // just a name, key and placement is refused, while a template is exempt.
        if (isButton && w.action.empty() && w.bind.empty() && !handled && !isTemplate)
            throw DataError(field, "a button bound to something (an action or a bind); \"" + w.name +
                                       "\" is bound to nothing");
        if (has("children")) {
            const auto& children = j["children"];
            if (!children.is_array())
                throw DataError(at("children"), "a list of widgets, got " + children.dump());
            // Children are parsed as ordinary widgets even inside a template, so they need full
            // placement and may be of any type.
            for (std::size_t i = 0; i < children.size(); ++i)
                w.children.push_back(Widget(children[i], Index(at("children"), i), depth + 1));
        }
        return w;
    }

private:
    // A part's widget, with the members the using widget gives over its own.
    Json Part(const Json& j, const std::string& field, int depth) {
        if (depth > kMaxNesting)
            throw DataError(field, "parts nested at most " + std::to_string(kMaxNesting) + " deep");
        const std::string name =
            String(j.contains("part") ? j["part"] : Json(), Member(field, "part"), false, 200);
        // The name becomes a file name with ".json" added, so separators and dots are refused:
        // "buy_row" is fine, "shop/buy_row" and "buy_row.json" are not.
        if (name.find_first_of("/\\.") != std::string::npos)
            throw DataError(Member(field, "part"),
                            "the name of a file in screens/parts, got \"" + name + "\"");
        Json part;
        // A read failure is reported again under the member that named the part, so the message
        // leads to the place to correct.
        try {
            part = SettingsAssets::ReadJson("screens/parts/" + name + ".json");
        } catch (const std::runtime_error& e) {
            throw DataError(Member(field, "part"), "a part in screens/parts (" + std::string(e.what()) + ")");
        }
        // Only the outermost widget may not be a part; parts among its children are resolved when
        // Widget reaches them.
        if (!part.is_object() || part.value("type", "") == "part")
            throw DataError(Member(field, "part"),
                            "screens/parts/" + name + ".json to hold one widget, not a part");
        // Members replace whole values, so giving "children" drops all the part's own. "type" is
        // left out because the user's is "part" and would hide the real one. A part {"type":
        // "image", "name": "Star", "radius": 8} used with "name": "Left" becomes an image named
        // Left with radius 8.
        for (const auto& [key, value] : j.items())
            if (key != "type" && key != "part") part[key] = value;
        return part;
    }

public:
    // Appends to `w.behaviours`. It is public because FromJson also uses it for the behaviours of
    // the layout itself.
    void Behaviours(const Json& j, const std::string& field, int depth, ScreenWidget& w) {
        if (!j.is_array()) throw DataError(field, "a list of behaviours, got " + j.dump());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string bf = Index(field, i);
            const Json& b = j[i];
            ScreenWidget::Behaviour behaviour;
            // A behaviour is written either as a bare name or as an object with a "type". An
            // object without one is passed on whole, so OneOf reports it under the missing member.
            const Json& type = b.is_object() && b.contains("type") ? b["type"] : b;
            behaviour.type = OneOf(type, b.is_object() ? Member(bf, "type") : bf,
                                   NamesOf(bindings.behaviours), "a behaviour");
            const ScreenBindings::Behaviour& entry = bindings.behaviours.find(behaviour.type)->second;
            std::vector<std::string_view> members = {"type"};
            for (const auto& [name, kind] : entry.params)
                members.push_back(name);
            // A bare name will do only for a behaviour without parameters; one that has them must
            // be an object holding them.
            if (!entry.params.empty() || b.is_object()) json_fields::Object(b, bf, members);
            // The values read here are thrown away, because the point is to fail at loading. The
            // JSON itself is stored below, and only templates are kept in parsed form.
            for (const auto& [name, kind] : entry.params) {
                const std::string pf = Member(bf, name);
                switch (kind) {
                    case ScreenBindings::ParamKind::Number: (void)Float(b[name], pf, -1e6f, 1e6f); break;
                    case ScreenBindings::ParamKind::Bool: (void)Bool(b[name], pf); break;
                    case ScreenBindings::ParamKind::Element: (void)String(b[name], pf, false, 1000); break;
                    case ScreenBindings::ParamKind::Name: {
                        // A parameter with no entry in `choices` leaves the list empty, so any
                        // name given for it is refused.
                        const auto allowed = entry.choices.find(name);
                        std::vector<std::string_view> names;
                        if (allowed != entry.choices.end())
                            for (const std::string& n : allowed->second)
                                names.push_back(n);
                        (void)OneOf(b[name], pf, names, "a name");
                        break;
                    }
                    case ScreenBindings::ParamKind::Widget:
                        // `templateParams` and `templates` run in parallel: the name at an index
                        // belongs to the template at the same index, so both must be appended
                        // together.
                        behaviour.templateParams.push_back(name);
                        behaviour.templates.push_back(Widget(b[name], pf, depth + 1, true));
                        break;
                }
            }
            // A bare name gets an empty object, so `params` is an object in both cases.
            behaviour.params = b.is_object() ? b : Json::object();
            w.behaviours.push_back(std::move(behaviour));
        }
    }

private:
    void Binds(const Json& j, const std::string& field, ScreenWidget& w) {
        if (!panel) throw DataError(field, "no bind: the screen is not a panel");
        // A single name is wrapped so one loop serves both forms: "coins" is handled as ["coins"].
        // Errors still use the path as written, with an index only for a real list.
        const Json list = j.is_array() ? j : Json::array({j});
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string bf = j.is_array() ? Index(field, i) : field;
            const std::string name = OneOf(list[i], bf, NamesOf(panel->fields), "a field of the panel");
            using Kind = ScreenBindings::FieldKind;
            // Fields for buttons, switches and texts demand a fitting widget, which catches a
            // mismatch before anything is built. Fields of other kinds take any widget. This
            // relies on `w.type` and `w.button` being set before Binds is called.
            const Kind kind = panel->fields.find(name)->second.kind;
            const bool isButton =
                w.button || w.type == "textButton" || w.type == "symbolButton" || w.type == "linkButton";
            if (kind == Kind::Button && !isButton)
                throw DataError(bf, "a button for the field " + name + ", got a " + w.type);
            if (kind == Kind::Toggle && w.type != "switch")
                throw DataError(bf, "a switch for the field " + name + ", got a " + w.type);
            if ((kind == Kind::Text || kind == Kind::Counter) && w.type != "text" && w.type != "textButton")
                throw DataError(bf, "a text for the field " + name + ", got a " + w.type);
            w.bind.push_back(name);
        }
    }

    const ScreenBindings& bindings;
    const ScreenBindings::PanelType* panel;
};

// Collects into a set, so a field bound by several widgets counts once.
void CollectBinds(const ScreenWidget& w, std::set<std::string, std::less<>>& bound) {
    bound.insert(w.bind.begin(), w.bind.end());
    for (const ScreenWidget& child : w.children)
        CollectBinds(child, bound);
}

// A panel field no element fills would be left empty when the screen is built.
void CheckEveryFieldBound(const ScreenLayout& layout, const ScreenBindings::PanelType& panel) {
    std::set<std::string, std::less<>> bound;
    for (const ScreenWidget& w : layout.children)
        CollectBinds(w, bound);
    std::string unbound;
    int count = 0;
    // Gathers every missing field before throwing, so one run shows them all, for instance:
    // "coins", "play" are bound to nothing. Optional fields are passed over.
    for (const auto& [name, field] : panel.fields)
        if (!field.optional && !bound.contains(name)) {
            unbound += (unbound.empty() ? "\"" : ", \"") + name + "\"";
            ++count;
        }
    if (count > 0)
        throw DataError("panel", "an element bound to each field of " + layout.panel + "; " + unbound +
                                     (count == 1 ? " is" : " are") + " bound to nothing");
}

// Lists a parent's key before its children's and keeps repeats. Keys of kind "key" are included,
// since another component localizes them; raw text is not.
void CollectKeys(const ScreenWidget& w, std::vector<std::string>& keys) {
    if (!w.key.empty() && w.kind != "raw") keys.push_back(w.key);
    for (const ScreenWidget& child : w.children)
        CollectKeys(child, keys);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order is that of kTypes.
const std::vector<std::string>& ScreenLayout::WidgetTypes() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> out;
        for (const auto& [type, members] : kTypes)
            out.emplace_back(type);
        return out;
    }();
    return types;
}

// Resolves "like" first, then checks the merged object as a single layout: member names, panel,
// widgets, behaviours and finally the panel's fields. The panel has to be known before the
// widgets, because their binds are checked against it.
ScreenLayout ScreenLayout::FromJson(const nlohmann::json& in, const std::string& file,
                                    const ScreenBindings& bindings) {
    try {
        // A layout "like" another is that one with its own members over it (a game's variant of a
        // shared screen names its own panel).
        Json j = in;
        // Each pass loads the base and lays the current members over it, so the layout nearest the
        // start wins. If A is like B and B like C, the first pass leaves B's "like" in the result
        // and the second brings in C.
        for (int depth = 0; j.is_object() && j.contains("like"); ++depth) {
            if (depth >= kMaxNesting)
                throw DataError("like",
                                "layouts like others at most " + std::to_string(kMaxNesting) + " deep");
            const std::string base = String(j["like"], "like", false, 200);
            if (base.find_first_of("/\\.") != std::string::npos)
                throw DataError("like", "the name of a layout in screens, got \"" + base + "\"");
            Json merged;
            try {
                merged = SettingsAssets::ReadJson("screens/" + base + ".json");
            } catch (const std::runtime_error& e) {
                throw DataError("like", "a layout in screens (" + std::string(e.what()) + ")");
            }
            if (!merged.is_object()) throw DataError("like", "screens/" + base + ".json to hold a layout");
            // Whole members are replaced, so a variant that gives "children" takes none from its
            // base. "like" is skipped because copying it would hide the base's own and load the
            // same base again on each pass.
            for (const auto& [key, value] : j.items())
                if (key != "like") merged[key] = value;
            j = std::move(merged);
        }
        if (!j.is_object()) throw DataError("(top level)", "a layout object, got " + j.dump());
        for (const auto& [key, value] : j.items())
            if (key != "name" && key != "panel" && key != "animationDuration" && key != "safeArea" &&
                key != "children" && key != "behaviours")
                throw DataError(key,
                                "no such member of a layout; allowed are name, panel, animationDuration, "
                                "safeArea, children, behaviours");
        ScreenLayout layout;
        layout.file = file;
        layout.name = String(j.contains("name") ? j["name"] : Json(), "name", false, 200);
        const ScreenBindings::PanelType* panel = nullptr;
        if (j.contains("panel")) {
            layout.panel = OneOf(j["panel"], "panel", NamesOf(bindings.panels), "a panel type");
            // Points into the bindings, so they must not change while the layout is being parsed.
            panel = &bindings.panels.find(layout.panel)->second;
        }
        if (j.contains("safeArea")) layout.safeArea = Bool(j["safeArea"], "safeArea");
        if (j.contains("animationDuration")) {
            if (!panel) throw DataError("animationDuration", "no animation: the layout is not a panel");
            layout.animationDuration = Float(j["animationDuration"], "animationDuration", 0.0f, 5.0f);
        }
        // A layout without children is accepted as an empty list, though a panel with required
        // fields then fails the check at the end.
        const Json children = j.contains("children") ? j["children"] : Json::array();
        if (!children.is_array()) throw DataError("children", "a list of widgets, got " + children.dump());
        Parser parser(bindings, panel);
        for (std::size_t i = 0; i < children.size(); ++i)
            layout.children.push_back(parser.Widget(children[i], Index("children", i), 1));
        if (j.contains("behaviours")) {
            // A throwaway widget that lets Behaviours serve the layout too; only its behaviours
            // are kept.
            ScreenWidget root;
            parser.Behaviours(j["behaviours"], "behaviours", 1, root);
            layout.behaviours = std::move(root.behaviours);
        }
        // Comes last because it needs the binds of the complete widget tree.
        if (panel) CheckEveryFieldBound(layout, *panel);
        return layout;
    } catch (const DataError& e) {
        // `file` is the layout asked for, even when the faulty member came from a base or a part.
        throw std::runtime_error(file + ": " + e.what());
    }
}

ScreenLayout ScreenLayout::Load(const std::string& name, const ScreenBindings& bindings) {
    // An empty name is refused as well, since it would lead to "screens/.json".
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
        throw std::runtime_error("screens: \"" + name +
                                 "\" is not the name of a layout in assets/data/screens");
    const std::string file = "screens/" + name + ".json";
    return FromJson(SettingsAssets::ReadJson(file), file, bindings);
}

// Needs no scene and ignores "when" and "unless", so it also returns keys of widgets that a given
// game would not build.
std::vector<std::string> ScreenLayout::Keys() const {
    std::vector<std::string> keys;
    for (const ScreenWidget& w : children)
        CollectKeys(w, keys);
    return keys;
}

}  // namespace ck
