// Turning layouts into UI objects.
#include "game/frame/screen_builder.h"

#include <algorithm>
#include <stdexcept>

#include "game/frame/switch_knob.h"
#include "game/localization/localize_text.h"
#include "game/ui/aspect_ratio_scaler.h"
#include "game/ui/panel.h"
#include "game/ui/safe_area.h"
#include "game/ui/ui_animation.h"

namespace ck {
namespace {

using BindKind = ScreenBindings::FieldKind;

// Only "raw" and "key" are matched; any other word, a misspelt one included, counts as Localized
// and raises no error.
ScreenBuilder::TextKind Kind(const std::string& kind) {
    return kind == "raw"   ? ScreenBuilder::TextKind::Raw
           : kind == "key" ? ScreenBuilder::TextKind::Key
                           : ScreenBuilder::TextKind::Localized;
}

// Splits the bound fields between the two passes in Widget: filling a Group or Counter puts a new
// component on the element, while the other kinds take something that has to be there already.
bool Adds(BindKind kind) {
    return kind == BindKind::Group || kind == BindKind::Counter;
}

}  // namespace

// A behaviour's parameters, resolved where the widget is built.
class ScreenBuilder::Args : public ScreenBindings::Args {
public:
    // Keeps references only. Behave makes one as a temporary for a single `add` call, so a
    // component must copy out the values it needs and never hold on to the Args.
    Args(const ScreenBuilder& builder, const ScreenWidget::Behaviour& behaviour, RectTransform& root,
         const std::string& file)
        : builder(builder), behaviour(behaviour), root(root), file(file) {}

    // A parameter missing from the layout makes at() throw here and in the other getters that use
    // it; no default is put in its place.
    float Number(const std::string& name) const override { return behaviour.params.at(name).get<float>(); }
    bool Bool(const std::string& name) const override { return behaviour.params.at(name).get<bool>(); }
    // Walks down from the context's root one name at a time. Widgets are built in layout order, so
    // a path reaches only what was built earlier.
    RectTransform& Element(const std::string& name) const override {
        const std::string path = behaviour.params.at(name).get<std::string>();
        Transform* at = &root.GetGameObject().GetTransform();
        // For "Wallet/Coin" the first turn takes characters 0 to 5, "Wallet", and sets `from` to
        // 7; the second finds no slash, takes "Coin" up to the end at 11, and `from` becomes 12,
        // which ends the loop. A name that is not found leaves `at` null and ends it early.
        for (std::size_t from = 0; at && from <= path.size();) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            at = at->Find(std::string_view(path).substr(from, to - from));
            from = to + 1;
        }
        // An object that exists but has no RectTransform is refused with the same error as a
        // missing one.
        RectTransform* element = at ? at->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (!element)
            throw std::runtime_error(file + ": " + behaviour.type + "." + name + ": no element \"" + path +
                                     "\" built before it in this screen");
        return *element;
    }
    std::string Name(const std::string& name) const override {
        return behaviour.params.at(name).get<std::string>();
    }
    // `templateParams` and `templates` run in parallel: the name at index i belongs to the widget
    // at index i, so the two must be filled together. A name not among them gives a default Prefab
    // instead of an error.
    Prefab Template(const std::string& name) const override {
        for (std::size_t i = 0; i < behaviour.templateParams.size(); ++i)
            if (behaviour.templateParams[i] == name) return builder.Template(behaviour.templates[i]);
        return {};
    }

private:
    const ScreenBuilder& builder;
    const ScreenWidget::Behaviour& behaviour;
    RectTransform& root;
    const std::string& file;
};

// Returns the safe area, not the canvas root. Build reaches the root through the safe area's
// parent, so the safe area has to stay its direct child.
RectTransform& ScreenBuilder::Canvas(const std::string& name, int sortingOrder) {
    RectTransform& root = RectTransform::Create(scene, name);
    GameObject& go = root.GetGameObject();
    go.AddComponent<ck::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(CanvasScaler::DefaultReferenceResolution);
    scaler.SetMatchWidthOrHeight(1.0f);    // the design's height spans the screen...
    go.AddComponent<AspectRatioScaler>();  // ...unless the screen is too narrow for its width
    RectTransform& safe = Fill(root, "SafeArea");
    safe.GetGameObject().AddComponent<SafeArea>();
    return safe;
}

// A palette name wins over the literal value; a name the style does not know falls back to that
// value silently.
glm::vec4 ScreenBuilder::Resolve(const ScreenColor& color) const {
    if (color.palette.empty()) return color.value;
    const glm::vec4* value = Style().Color(color.palette);
    return value ? *value : color.value;
}

// `scale` has two meanings: without a style name it is the size itself, with one it multiplies the
// style's size. A style size of 60 with a scale of 0.5 gives 30, and a scale of 48 with no style
// gives 48.
float ScreenBuilder::Resolve(const ScreenSize& size) const {
    if (size.style.empty()) return size.scale;
    const float* value = Style().Size(size.style);
    return value ? *value * size.scale : size.scale;
}

// Builds one layout under the canvas and returns its panel, or null for a layout that names no
// panel type. The steps go from panel to settings to widgets to the layout's own behaviours, and
// each relies on the ones before it.
ck::Panel* ScreenBuilder::Build(RectTransform& safeArea, const ScreenLayout& layout) const {
    // A layout that ignores the safe area hangs beside it, under its parent. The parent is
    // dereferenced unchecked, so `safeArea` must be a child, as the one from Canvas is.
    RectTransform& parent = layout.safeArea ? safeArea : *safeArea.ParentRect();
    RectTransform& root = Fill(parent, layout.name);
    // The root stays inactive while it is put together, so that the panel does not wake before its
    // settings and bound fields are filled. Activating it at the end is what lets it start.
    root.GetGameObject().SetActive(false);
    Context context{&root, nullptr, nullptr, layout.file};
    if (!layout.panel.empty()) {
        const auto found = bindings.panels.find(layout.panel);
        if (found == bindings.panels.end())
            throw std::runtime_error(layout.file + ": panel: no panel type \"" + layout.panel +
                                     "\" in this game");
        context.type = &found->second;
        // The panel component sits on the root while its elements go under "Content", so the group
        // the panel holds covers the elements and not the panel's own object.
        RectTransform& content = Fill(root, "Content");
        auto& group = content.GetGameObject().AddComponent<CanvasGroup>();
        context.panel = &found->second.create(root.GetGameObject());
        context.panel->content = &group;
        context.panel->animationDuration =
            layout.animationDuration >= 0.0f ? layout.animationDuration : settings.panelAnimationDuration;
        // `configure` may be empty, and calling an empty std::function throws. It runs after the
        // duration is set, so it can still change it.
        if (found->second.configure) found->second.configure(*context.panel, settings);
        // From here on widgets are created under "Content" and element paths start there, so a
        // layout writes "Wallet/Coin" without naming "Content".
        context.root = &content;
    }
    for (const ScreenWidget& w : layout.children)
        Widget(*context.root, w, context);
    // These go on the root object itself, though their paths still start at the context's root.
    // Coming after all the children, they can name any element that was built.
    for (const ScreenWidget::Behaviour& b : layout.behaviours)
        Behave(root.GetGameObject(), b, context);
    root.GetGameObject().SetActive(true);
    return context.panel;
}

// The Args lives only until `add` returns. An unknown behaviour stops the build with an exception
// that names the layout's file.
void ScreenBuilder::Behave(GameObject& element, const ScreenWidget::Behaviour& b,
                           const Context& context) const {
    const auto found = bindings.behaviours.find(b.type);
    if (found == bindings.behaviours.end())
        throw std::runtime_error(context.file + ": no behaviour \"" + b.type + "\" in this game");
    found->second.add(element, Args(*this, b, *context.root, context.file));
}

// Builds one element and, by recursion, everything inside it. The order is fixed: look, fields
// that add components, children, behaviours, button, action, then the fields that take what those
// steps made.
void ScreenBuilder::Widget(RectTransform& parent, const ScreenWidget& w, const Context& context) const {
    auto has = [&](const std::string& c) {
        return std::find(conditions.begin(), conditions.end(), c) != conditions.end();
    };
    // When both are given, both must allow the widget. With "a" among the conditions, `when` "a"
    // builds it and `unless` "a" skips it. A skipped widget takes its children, behaviours and
    // bindings with it.
    if ((!w.when.empty() && !has(w.when)) || (!w.unless.empty() && has(w.unless))) return;
    RectTransform* element = nullptr;
    // A card is centred in its parent and uses only size, offset and name; the widget's anchor,
    // position and fill have no effect on it.
    if (w.type == "card") {
        element = &Card(parent, w.size, w.offsetY, w.name);
    } else {
        element =
            w.fill ? &Fill(parent, w.name, w.inset) : &Place(parent, w.name, w.anchor, w.position, w.size);
    }
    RectTransform& inner = Dress(*element, w);
    GameObject& go = element->GetGameObject();

    // The fields that add a component to the element get it before its children are built; those that
    // take one, once everything on it is there.
    auto fields = [&](bool adding) {
        for (const std::string& name : w.bind) {
            // Without a panel there is no field map to search, so a default iterator stands in and
            // the test below must check the type first, before comparing iterators.
            const auto found =
                context.type ? context.type->fields.find(name) : decltype(context.type->fields.end()){};
            if (!context.type || found == context.type->fields.end())
                throw std::runtime_error(context.file + ": " + w.name + ".bind: the panel has no field \"" +
                                         name + "\"");
            const ScreenBindings::Field& field = found->second;
            // The name is looked up before this filter, so the first pass already reports a wrong
            // name of either sort, before any children are built.
            if (Adds(field.kind) != adding) continue;
            // A switch keeps its toggle on a child, hence the search in children for that kind.
            // Group, Counter and Object ask nothing of the element and count as present.
            const bool present =
                field.kind == BindKind::Button      ? go.GetComponent<Button>() != nullptr
                : field.kind == BindKind::Toggle    ? go.GetComponentInChildren<Toggle>(true) != nullptr
                : field.kind == BindKind::Text      ? ScreenBindings::TextOf(go) != nullptr
                : field.kind == BindKind::Animation ? go.GetComponent<UIAnimation>() != nullptr
                                                    : true;
            if (!present)
                throw std::runtime_error(context.file + ": " + w.name + ".bind: \"" + name +
                                         "\" needs what the element has not got");
            // The panel pointer is valid here because Build sets it together with the type, which
            // was checked above.
            field.fill(*context.panel, go);
        }
    };
    fields(true);
    for (const ScreenWidget& child : w.children)
        Widget(inner, child, context);
    // A switch's behaviours go with its toggle.
    Toggle* toggle = w.type == "switch" ? go.GetComponentInChildren<Toggle>(true) : nullptr;
    // Added before the plain button below, so for an element with `button` set a behaviour cannot
    // yet fetch that Button. The Dress functions for text, symbol and link buttons have already
    // added theirs.
    for (const ScreenWidget::Behaviour& b : w.behaviours)
        Behave(toggle ? toggle->GetGameObject() : go, b, context);
    if (w.button) {
        Button& button = go.AddComponent<Button>();
        button.SetTargetGraphic(go.GetComponent<Graphic>());
    }
    // Comes after the button is in place, since a handler attached to the object may look for the
    // Button on it.
    if (!w.action.empty()) {
        const auto found = bindings.actions.find(w.action);
        if (found == bindings.actions.end())
            throw std::runtime_error(context.file + ": " + w.name + ".action: no handler \"" + w.action +
                                     "\" in this game");
        found->second(go);
    }
    // Last, because a Button field may need the button added just above, a Text field a "Label"
    // child, and an Animation field a component that a behaviour added.
    fields(false);
}

// Gives the element the look of its type. A type not listed here, such as a card, which Card has
// already drawn, passes through unchanged.
RectTransform& ScreenBuilder::Dress(RectTransform& element, const ScreenWidget& w) const {
    const ScreenStyle& st = Style();
    const float height = element.SizeDelta().y;
    if (w.type == "image") {
        UiImage& image = Image(element, Resolve(w.color), w.radius);
        // Replaces the rounded sprite Image may have set, so a pill ignores the radius.
        if (w.pill) image.SetSprite(Sprite::Pill());
        if (!w.raycast) image.SetRaycastTarget(false);
    } else if (w.type == "text") {
        UiText& text = Label(element, w.key, Resolve(w.fontSize), Resolve(w.color), w.bold, Kind(w.kind));
        // Label has already set the minimum to half the font size; a negative value in the layout
        // keeps that, while zero or more replaces it.
        if (w.minFontSize >= 0.0f) text.SetMinFontSize(w.minFontSize);
        // Any word other than "center" and "left" aligns right; in the same way, any vertical word
        // other than "middle" and "top" aligns to the bottom.
        if (w.align != "center") text.SetAlignment(w.align == "left" ? TextAlign::Left : TextAlign::Right);
        if (w.verticalAlign != "middle")
            text.SetVerticalAlign(w.verticalAlign == "top" ? UiText::VerticalAlign::Top
                                                           : UiText::VerticalAlign::Bottom);
        if (w.hud) HudLook(text);
        // Follows HudLook so that a width given in the layout replaces the HUD's own outline.
        if (w.outlineWidth > 0.0f) text.SetOutline(Resolve(w.outlineColor), w.outlineWidth);
        if (w.raycast) text.SetRaycastTarget(true);
    } else if (w.type == "textButton") {
        DressTextButton(element, w.key, Resolve(w.face), Resolve(w.textColor), Kind(w.kind));
    } else if (w.type == "symbolButton") {
        DressSymbolButton(element, w.key, Resolve(w.face), Resolve(w.textColor));
    } else if (w.type == "linkButton") {
        DressLinkButton(element, w.key);
    } else if (w.type == "switch") {
        DressSwitch(element, w.key);
    } else if (w.type == "slider") {
        // A slider that only shows a value: a pill track with a pill fill, outlined, not draggable.
        const float r = height / 2;
        // The negative inset reaches 6 past each edge and the radius grows by the same 6, keeping
        // the corners parallel: a 40 high track has radius 20 and an outline 52 high with radius
        // 26.
        Image(Fill(element, "Outline", -6.0f), st.hudOutline, r + 6.0f).SetRaycastTarget(false);
        Image(element, st.progressTrack, r).SetRaycastTarget(false);
        RectTransform& fill = Fill(Fill(element, "FillArea"), "Fill");
        Image(fill, st.progressFill, r).SetRaycastTarget(false);
        Slider& slider = element.GetGameObject().AddComponent<Slider>();
        slider.SetInteractable(false);
        slider.SetFillRect(&fill);
    }
    return element;
}

// Makes a prefab for a component to copy. Only the look is carried over: any type but "text"
// becomes an image, and children, bindings, behaviours, alignment and the HUD look are left out.
Prefab ScreenBuilder::Template(const ScreenWidget& w) const {
    // Everything the copy needs is resolved now: the prefab outlives the builder.
    struct Look {
        bool text;
        glm::vec2 size;
        glm::vec4 color, outlineColor;
        float radius, fontSize, minFontSize, outlineWidth;
        bool pill, raycast, bold;
        std::string key;
    };
    const bool text = w.type == "text";
    const float fontSize = text ? Resolve(w.fontSize) : 0.0f;
    const Look look{text,
                    w.size,
                    Resolve(w.color),
                    Resolve(w.outlineColor),
                    w.radius,
                    fontSize,
                    w.minFontSize >= 0.0f ? w.minFontSize : fontSize * 0.5f,
                    w.outlineWidth,
                    w.pill,
                    w.raycast,
                    w.bold,
                    w.key};
    // `look` is captured by value, and nothing in the lambda may reach for the builder or the
    // widget. Position is not set here, so a copy has to be placed by whoever makes it.
    return Prefab(w.name, [look](GameObject& root) {
        root.AddComponent<RectTransform>().SetSizeDelta(look.size);
        if (look.text) {
            auto& text = root.AddComponent<UiText>();
            // The key is shown as it stands: unlike Label, this neither adds a LocalizeText nor
            // records the key.
            text.SetText(look.key);
            text.SetFontSize(look.fontSize);
            text.SetMinFontSize(look.minFontSize);
            text.SetBold(look.bold);
            text.SetColor(look.color);
            if (look.outlineWidth > 0.0f) text.SetOutline(look.outlineColor, look.outlineWidth);
            if (look.raycast) text.SetRaycastTarget(true);
            return;
        }
        auto& image = root.AddComponent<UiImage>();
        image.SetColor(look.color);
        if (look.pill)
            image.SetSprite(Sprite::Pill());
        else if (look.radius > 0.0f)
            image.SetSprite(Sprite::RoundedRect(look.radius));
        if (!look.raycast) image.SetRaycastTarget(false);
    });
}

// The pivot equals the anchor, so `position` is the distance between the same point of parent and
// element. Anchor {1, 0.5} with position {0, 0} sets the element's right edge flush with the
// parent's, and a negative x moves it inwards.
RectTransform& ScreenBuilder::Place(RectTransform& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size) const {
    RectTransform& rt = RectTransform::Create(scene, name, &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// A positive inset shrinks the element inside its parent; a negative one makes it reach past the
// edges, as the slider's outline and Dim do.
RectTransform& ScreenBuilder::Fill(RectTransform& parent, const std::string& name, float inset) const {
    RectTransform& rt = RectTransform::Create(scene, name, &parent);
    rt.FillParent(inset);
    return rt;
}

UiImage& ScreenBuilder::Image(RectTransform& element, glm::vec4 color, float cornerRadius) const {
    auto& image = element.GetGameObject().AddComponent<UiImage>();
    image.SetColor(color);
    if (cornerRadius > 0.0f) image.SetSprite(Sprite::RoundedRect(cornerRadius));
    return image;
}

UiText& ScreenBuilder::Label(RectTransform& element, const std::string& key, float fontSize, glm::vec4 color,
                             bool bold, TextKind kind) const {
    GameObject& go = element.GetGameObject();
    auto& text = go.AddComponent<UiText>();
    text.SetText(key);
    text.SetFontSize(fontSize);
    text.SetMinFontSize(fontSize * 0.5f);
    text.SetColor(color);
    text.SetBold(bold);
    // Raw text is not a key and is not recorded. Key and Localized both are, but only Localized
    // gets the component, so a Key text is left for other code to fill. A key used twice is
    // recorded twice.
    if (kind != TextKind::Raw) usedKeys.push_back(key);
    if (kind == TextKind::Localized) go.AddComponent<LocalizeText>();
    return text;
}

UiText& ScreenBuilder::Label(RectTransform& parent, const std::string& name, const std::string& key,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                             glm::vec4 color, bool bold, TextKind kind) const {
    return Label(Place(parent, name, anchor, position, size), key, fontSize, color, bold, kind);
}

// Overwrites the colour and outline the text had, so call it before any setting that should win
// over the HUD look.
void ScreenBuilder::HudLook(UiText& text) const {
    text.SetColor(Style().hudText);
    text.SetOutline(Style().hudOutline, 5.0f);
    text.SetShadow({0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -6.0f});
}

UiImage& ScreenBuilder::Dim(RectTransform& parent) const {
    // Past the safe area to the screen's edges (a notch does not leave a bright band).
    return Image(Fill(parent, "Dim", -400.0f), Style().dim);
}

// The shadow is a sibling made first so that it lies under the card, 14 lower. Only the card is
// returned: moving or hiding it alone leaves the shadow behind.
RectTransform& ScreenBuilder::Card(RectTransform& parent, glm::vec2 size, float offsetY,
                                   const std::string& name) const {
    // A shadow below the card lifts it off the screen.
    RectTransform& shadow = Place(parent, "CardShadow", {0.5f, 0.5f}, {0.0f, offsetY - 14.0f}, size);
    Image(shadow, {0.0f, 0.0f, 0.0f, 0.18f}, Style().cornerRadius).SetRaycastTarget(false);
    RectTransform& card = Place(parent, name, {0.5f, 0.5f}, {0.0f, offsetY}, size);
    Image(card, Style().card, Style().cornerRadius);
    return card;
}

// This and the other named button and switch functions place an element and pass it to the
// matching Dress function, which layouts use too, so a change of look there reaches both.
Button& ScreenBuilder::TextButton(RectTransform& parent, const std::string& name, const std::string& key,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                  glm::vec4 text, TextKind kind) const {
    return DressTextButton(Place(parent, name, anchor, position, size), key, face, text, kind);
}

Button& ScreenBuilder::SymbolButton(RectTransform& parent, const std::string& name, const std::string& symbol,
                                    glm::vec2 anchor, glm::vec2 position, float diameter, glm::vec4 face,
                                    glm::vec4 text) const {
    return DressSymbolButton(Place(parent, name, anchor, position, {diameter, diameter}), symbol, face, text);
}

Button& ScreenBuilder::LinkButton(RectTransform& parent, const std::string& name, const std::string& key,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) const {
    return DressLinkButton(Place(parent, name, anchor, position, size), key);
}

// Anchored at the top centre, so `y` is normally negative: -200 puts the row's top edge 200 below
// the parent's.
Toggle& ScreenBuilder::SwitchRow(RectTransform& parent, const std::string& name, const std::string& key,
                                 float y, float width) const {
    return DressSwitch(Place(parent, name, {0.5f, 1.0f}, {0.0f, y}, {width, 120.0f}), key);
}

Button& ScreenBuilder::DressTextButton(RectTransform& button, const std::string& key, glm::vec4 face,
                                       glm::vec4 text, TextKind kind) const {
    // A darker rim under the face gives the button its depth.
    const float height = button.SizeDelta().y;
    RectTransform& rim = Fill(button, "Rim");
    // Moving both offsets by the same amount shifts the rim down by 12 without changing its size.
    rim.SetOffsetMin({0.0f, -12.0f});
    rim.SetOffsetMax({0.0f, -12.0f});
    // Only the colour is darkened and the face's alpha is kept: a channel of 0.5 becomes 0.36.
    Image(rim, glm::vec4(glm::vec3(face) * 0.72f, face.w), height / 2).SetRaycastTarget(false);
    UiImage& faceImage = Image(button, face, height / 2);
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&faceImage);
    Label(Fill(button, "Label", 12.0f), key, Style().buttonTextSize, text, true, kind);
    return b;
}

Button& ScreenBuilder::DressSymbolButton(RectTransform& button, const std::string& symbol, glm::vec4 face,
                                         glm::vec4 text) const {
    // The height serves as the diameter, so the element should be square; half of it as radius
    // makes the face a circle, and a 100 wide button gets a symbol of size 55.
    const float diameter = button.SizeDelta().y;
    UiImage& faceImage = Image(button, face, diameter / 2);
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&faceImage);
    UiText& label = Label(Fill(button, "Symbol"), symbol, diameter * 0.55f, text, true, TextKind::Raw);
    // Undoes the half-size minimum that Label has just set.
    label.SetMinFontSize(0.0f);
    return b;
}

Button& ScreenBuilder::DressLinkButton(RectTransform& button, const std::string& key) const {
    // An invisible face: the whole row catches the finger, not only the letters.
    UiImage& hit = Image(button, {1.0f, 1.0f, 1.0f, 0.0f});
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&hit);
    Label(Fill(button, "Label"), key, Style().textSize, Style().link, false);
    return b;
}

// The label takes the row's width less 240: 200 for the track and a gap of 40. A row 900 wide
// gives it 660, and a row must be wider than 240 to leave it any room.
Toggle& ScreenBuilder::DressSwitch(RectTransform& row, const std::string& key) const {
    const float width = row.SizeDelta().x;
    UiText& label = Label(row, "Label", key, {0.0f, 0.5f}, {0.0f, 0.0f}, {width - 240.0f, 100.0f},
                          Style().buttonTextSize * 0.85f, Style().cardText);
    label.SetAlignment(TextAlign::Left);

    // The radius of 52 used for both faces is half the track's height, which rounds its ends
    // fully; change them together.
    RectTransform& track = Place(row, "Switch", {1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 104.0f});
    UiImage& off = Image(track, Style().toggleOff, 52.0f);
    Toggle& toggle = track.GetGameObject().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&off);
    toggle.SetOffGraphic(&off);
    // While on, the on face covers the track and catches the finger in its place.
    UiImage& on = Image(Fill(track, "On"), Style().toggleOn, 52.0f);
    toggle.SetGraphic(&on);
    // The knob is 84 high in a track of 104, leaving 10 above and below, and its x of 10 leaves
    // the same gap at the left end.
    RectTransform& knob = Place(track, "Knob", {0.0f, 0.5f}, {10.0f, 0.0f}, {84.0f, 84.0f});
    // The knob must not take the touch, or a finger landing on it would miss the toggle's face
    // beneath.
    Image(knob, glm::vec4(1.0f), 42.0f).SetRaycastTarget(false);
    knob.GetGameObject().AddComponent<SwitchKnob>().toggle = &toggle;
    return toggle;
}

}  // namespace ck
