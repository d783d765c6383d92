// Building screens from their layouts (ScreenLayout): a canvas for the 1080 x 1920 design with its safe
// area, panels with a content group, and the widgets of the layout's vocabulary: groups, images, cards,
// labels whose authored text is a localization key, rounded buttons that look pressed, switches and
// progress bars. Every piece is a plain engine UI object; the names in the layout are bound through
// ScreenBindings.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/frame/screen_bindings.h"
#include "game/frame/screen_layout.h"
#include "game/frame/screen_settings.h"

namespace ck {

class Panel;

class ScreenBuilder {
public:
    // What a label's authored text is.
    enum class TextKind {
        Localized,  // a key, localized by the label itself (LocalizeText)
        Key,        // a key that another component on the label localizes (a counter, a level number)
        Raw,        // shown as it stands (a symbol, a number)
    };

    // `conditions`: what the game has, for the widgets built only with or without it ("ads").
    ScreenBuilder(Scene& scene, const ScreenSettings& settings,
                  const ScreenBindings& bindings = ScreenBindings::Frame(),
                  std::vector<std::string> conditions = {})
        : scene(scene), settings(settings), bindings(bindings), conditions(std::move(conditions)) {}

    const ScreenStyle& Style() const { return settings.style; }
    Scene& GetScene() const { return scene; }

    // A root canvas drawn at `sortingOrder`, scaled for the design and kept to the design's width on
    // narrow screens; returns the rectangle covering its safe area, where the screens go.
    RectTransform& Canvas(const std::string& name, int sortingOrder);

    // Builds `layout` on the safe area of a canvas (or over the whole canvas when the layout says so).
    // A panel's root starts inactive and wakes, with everything in it, once built; returns the panel,
    // null for a plain layer. A name the bindings have but the element cannot serve (a field whose
    // element has no text) throws std::runtime_error naming the layout's file.
    ck::Panel* Build(RectTransform& safeArea, const ScreenLayout& layout) const;

    glm::vec4 Resolve(const ScreenColor& color) const;
    float Resolve(const ScreenSize& size) const;

    // The same pieces for screens still built in code (the box game's, until they are layouts).

    // An element under `parent` whose pivot sits at `anchor` of the parent (both as fractions, so
    // {0.5, 1} is the top middle), `position` units away, `size` units large.
    RectTransform& Place(RectTransform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) const;
    // An element stretched over its parent, `inset` units inside every edge.
    RectTransform& Fill(RectTransform& parent, const std::string& name, float inset = 0.0f) const;

    // A panel of type P on an object filling `parent`, with its content (a CanvasGroup) filling that.
    // `configure` fills the panel's scene data before it wakes; the content rectangle is passed along.
    template <class P>
    P& Panel(RectTransform& parent, const std::string& name,
             const std::function<void(P&, RectTransform& content)>& configure = {}) const {
        RectTransform& root = Fill(parent, name);
        root.GetGameObject().SetActive(false);
        RectTransform& content = Fill(root, "Content");
        auto& group = content.GetGameObject().AddComponent<CanvasGroup>();
        P& panel = root.GetGameObject().AddComponent<P>();
        panel.content = &group;
        panel.animationDuration = settings.panelAnimationDuration;
        if (configure) configure(panel, content);
        root.GetGameObject().SetActive(true);
        return panel;
    }

    UiImage& Image(RectTransform& element, glm::vec4 color, float cornerRadius = 0.0f) const;
    // A full-size shade behind a card that also keeps the pointer from the game beneath.
    UiImage& Dim(RectTransform& parent) const;
    // A white rounded card in the middle of `parent`, `offsetY` units above the centre.
    RectTransform& Card(RectTransform& parent, glm::vec2 size, float offsetY = 0.0f,
                        const std::string& name = "Card") const;
    // A label whose authored text is `key`.
    UiText& Label(RectTransform& element, const std::string& key, float fontSize, glm::vec4 color,
                  bool bold = true, TextKind kind = TextKind::Localized) const;
    // The same on a new element placed like Place.
    UiText& Label(RectTransform& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 color, bool bold = true,
                  TextKind kind = TextKind::Localized) const;
    // Bold white HUD text with an outline and a drop shadow, readable over the game.
    void HudLook(UiText& text) const;
    // A rounded button with a label (child "Label"); its face colour gets darker while pressed.
    Button& TextButton(RectTransform& parent, const std::string& name, const std::string& key,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face, glm::vec4 text,
                       TextKind kind = TextKind::Localized) const;
    // A round button showing a symbol (not localized).
    Button& SymbolButton(RectTransform& parent, const std::string& name, const std::string& symbol,
                         glm::vec2 anchor, glm::vec2 position, float diameter, glm::vec4 face,
                         glm::vec4 text) const;
    // A text-only button (a link), underlined by nothing but its colour.
    Button& LinkButton(RectTransform& parent, const std::string& name, const std::string& key,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size) const;
    // A row with a label on the left and a switch on the right; returns the switch.
    Toggle& SwitchRow(RectTransform& parent, const std::string& name, const std::string& key, float y,
                      float width) const;
    // Every localization key the labels built so far use, in the order given (repeats included).
    const std::vector<std::string>& UsedKeys() const { return usedKeys; }

private:
    class Args;
    struct Context {
        RectTransform* root;  // where behaviours find the elements they name
        ck::Panel* panel;
        const ScreenBindings::PanelType* type;
        const std::string& file;
    };

    // The widgets' pieces on an element placed already.
    Button& DressTextButton(RectTransform& element, const std::string& key, glm::vec4 face, glm::vec4 text,
                            TextKind kind) const;
    Button& DressSymbolButton(RectTransform& element, const std::string& symbol, glm::vec4 face,
                              glm::vec4 text) const;
    Button& DressLinkButton(RectTransform& element, const std::string& key) const;
    Toggle& DressSwitch(RectTransform& row, const std::string& key) const;

    // One widget and everything in it under `parent`.
    void Widget(RectTransform& parent, const ScreenWidget& w, const Context& context) const;
    void Behave(GameObject& element, const ScreenWidget::Behaviour& b, const Context& context) const;
    // The widget's own pieces on `element`; returns where its children go.
    RectTransform& Dress(RectTransform& element, const ScreenWidget& w) const;
    // A copy of `w` as a template: its pieces on a root of its size.
    Prefab Template(const ScreenWidget& w) const;

    Scene& scene;
    const ScreenSettings& settings;
    const ScreenBindings& bindings;
    std::vector<std::string> conditions;
    mutable std::vector<std::string> usedKeys;
};

}  // namespace ck
