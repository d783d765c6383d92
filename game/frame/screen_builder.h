// Building screens from their layouts (ScreenLayout): a canvas for the 1080 x 1920 design with its safe
// area, panels with a content group, and the widgets of the layout's vocabulary: groups, images, cards,
// labels whose authored text is a localization key, rounded buttons that look pressed, switches and
// progress bars. Every piece is a plain engine UI object; the names in the layout are bound through
// ScreenBindings.
#pragma once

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
    // `conditions`: what the game has, for the widgets built only with or without it ("ads").
    ScreenBuilder(Scene& scene, const ScreenSettings& settings, const ScreenBindings& bindings,
                  std::vector<std::string> conditions = {})
        : scene(scene), settings(settings), bindings(bindings), conditions(std::move(conditions)) {}

    const ScreenStyle& Style() const { return settings.style; }

    // A root canvas drawn at `sortingOrder`, scaled for the design and kept to the design's width on
    // narrow screens; returns the rectangle covering its safe area, where the screens go.
    RectTransform& Canvas(const std::string& name, int sortingOrder);

    // Builds `layout` on the safe area of a canvas (or over the whole canvas when the layout says so).
    // A panel's root starts inactive and wakes, with everything in it, once built; returns the panel,
    // null for a plain layer. A name the bindings have but the element cannot serve (a field whose
    // element has no text) throws std::runtime_error naming the layout's file.
    Panel* Build(RectTransform& safeArea, const ScreenLayout& layout) const;

    glm::vec4 Resolve(const ScreenColor& color) const;
    float Resolve(const ScreenSize& size) const;

private:
    class Args;
    struct Context {
        RectTransform* root;  // where behaviours find the elements they name
        Panel* panel;
        const ScreenBindings::PanelType* type;
        const std::string& file;
    };

    RectTransform& Place(RectTransform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) const;
    RectTransform& Fill(RectTransform& parent, const std::string& name, float inset = 0.0f) const;
    UiImage& Image(RectTransform& element, glm::vec4 color, float cornerRadius = 0.0f) const;
    UiText& Label(RectTransform& element, const std::string& key, float fontSize, glm::vec4 color, bool bold,
                  const std::string& kind) const;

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
};

}  // namespace ck
