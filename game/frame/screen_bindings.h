// The names a screen layout may use: the panels it can be, the fields of each panel its elements fill,
// the handlers its buttons can be bound to and the components its elements can carry. Frame() holds
// what every game shares; a game adds its own variants to a copy (the runner's in runner_screens).
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/core/fields.h"

namespace ck {

class GameObject;
class Panel;
class RectTransform;
class UiText;
struct ScreenSettings;

class ScreenBindings {
public:
    // What a panel field takes from the element that names it.
    enum class FieldKind {
        Button,     // the element's button
        Toggle,     // the toggle of a switch
        Group,      // a CanvasGroup added to the element
        Text,       // the element's text, or its "Label" child's (a text button's)
        Counter,    // a Counter added to the element
        Animation,  // the UIAnimation among the element's components
        Object,     // the element's object
    };
    struct Field {
        FieldKind kind;
        // Fills the field; the element has what `kind` says (ScreenBuilder sees to it).
        std::function<void(Panel&, GameObject& element)> fill;
        // The panel does without it (it checks); any other field a layout of the panel leaves unbound
        // is refused.
        bool optional = false;
    };
    struct PanelType {
        // Adds the panel to the screen's root.
        std::function<Panel&(GameObject& root)> create;
        // Fills its settings from the scene's screen data, before it wakes; may be empty.
        std::function<void(Panel&, const ScreenSettings&)> configure;
        std::map<std::string, Field, std::less<>> fields;
    };

    // What a behaviour's parameters are.
    enum class ParamKind {
        Number,
        Bool,
        Element,  // the path of an element built before it in the same screen ("Wallet/Coin")
        Widget,   // a widget the component copies (a template)
        Name,     // one of the behaviour's choices for it
    };
    // The parameters as the builder resolves them.
    class Args {
    public:
        virtual ~Args() = default;
        virtual float Number(const std::string& name) const = 0;
        virtual bool Bool(const std::string& name) const = 0;
        virtual RectTransform& Element(const std::string& name) const = 0;
        virtual Prefab Template(const std::string& name) const = 0;
        virtual std::string Name(const std::string& name) const = 0;
    };
    struct Behaviour {
        std::map<std::string, ParamKind, std::less<>> params;  // every one required
        std::function<void(GameObject& element, const Args& args)> add;
        // The button it sits on is bound by it (it handles the clicks itself).
        bool handlesClicks = false;
        std::map<std::string, std::vector<std::string>, std::less<>> choices;  // of its Name parameters
    };

    // A button's click handler, attached to the button's object.
    using Action = std::function<void(GameObject& button)>;

    std::map<std::string, PanelType, std::less<>> panels;
    std::map<std::string, Action, std::less<>> actions;
    std::map<std::string, Behaviour, std::less<>> behaviours;

    // A panel type of its own, with no fields and no settings.
    template <class P>
    void AddPanel(const std::string& name) {
        panels[name] = PanelType{[](GameObject& root) -> Panel& { return root.AddComponent<P>(); }, {}, {}};
    }
    // A panel derived from `base`'s type, with its fields and settings.
    template <class P>
    void AddVariant(const std::string& name, const std::string& base) {
        PanelType type = panels.at(base);
        type.create = [](GameObject& root) -> Panel& { return root.AddComponent<P>(); };
        panels[name] = std::move(type);
    }

    // A component added as it is, with no parameters.
    template <class C>
    void AddComponentBehaviour(const std::string& name, bool handlesClicks = false) {
        behaviours[name] = Behaviour{
            {}, [](GameObject& element, const Args&) { element.AddComponent<C>(); }, handlesClicks, {}};
    }
    // A component whose parameters are its described fields: numbers, switches and names (an
    // enumeration's values), each required, set as the layout gives them.
    template <class C>
    void AddDescribedBehaviour(const std::string& name, bool handlesClicks = false) {
        static_assert(AreParams(FieldsOf<C>()), "a behaviour's fields are numbers, switches or names");
        Behaviour behaviour = ParamsOf(FieldsOf<C>());
        behaviour.add = [](GameObject& element, const Args& args) {
            SetParams(&element.AddComponent<C>(), FieldsOf<C>(), args);
        };
        behaviour.handlesClicks = handlesClicks;
        behaviours[name] = std::move(behaviour);
    }
    // A handler that is a component on the button's object.
    template <class C>
    void AddComponentAction(const std::string& name) {
        actions[name] = [](GameObject& button) { button.AddComponent<C>(); };
    }

    // The text an element shows: its own, or its label's (a text button's).
    static UiText* TextOf(GameObject& element);

private:
    static constexpr bool AreParams(std::span<const ck::Field> fields) {
        for (const ck::Field& f : fields)
            if (f.kind != ck::FieldKind::Bool && f.kind != ck::FieldKind::Int &&
                f.kind != ck::FieldKind::Float && f.kind != ck::FieldKind::Enum)
                return false;
        return true;
    }
    static Behaviour ParamsOf(std::span<const ck::Field> fields);
    static void SetParams(void* component, std::span<const ck::Field> fields, const Args& args);

public:
    // The panels, fields, handlers and components of the shared screens.
    static const ScreenBindings& Frame();
};

}  // namespace ck
