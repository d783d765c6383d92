// The pieces screens are built from.
#include "game/frame/screen_builder.h"

#include "game/frame/switch_knob.h"
#include "game/localization/localize_text.h"
#include "game/ui/aspect_ratio_scaler.h"
#include "game/ui/safe_area.h"

namespace ck {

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

RectTransform& ScreenBuilder::Place(RectTransform& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size) const {
    RectTransform& rt = RectTransform::Create(scene, name, &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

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

UiImage& ScreenBuilder::Dim(RectTransform& parent) const {
    // Past the safe area to the screen's edges (a notch does not leave a bright band).
    return Image(Fill(parent, "Dim", -400.0f), Style().dim);
}

RectTransform& ScreenBuilder::Card(RectTransform& parent, glm::vec2 size, float offsetY) const {
    RectTransform& shadow = Place(parent, "CardShadow", {0.5f, 0.5f}, {0.0f, offsetY - 14.0f}, size);
    Image(shadow, {0.0f, 0.0f, 0.0f, 0.18f}, Style().cornerRadius).SetRaycastTarget(false);
    RectTransform& card = Place(parent, "Card", {0.5f, 0.5f}, {0.0f, offsetY}, size);
    Image(card, Style().card, Style().cornerRadius);
    return card;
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
    if (kind != TextKind::Raw) usedKeys.push_back(key);
    if (kind == TextKind::Localized) go.AddComponent<LocalizeText>();
    return text;
}

UiText& ScreenBuilder::Label(RectTransform& parent, const std::string& name, const std::string& key,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                             glm::vec4 color, bool bold, TextKind kind) const {
    return Label(Place(parent, name, anchor, position, size), key, fontSize, color, bold, kind);
}

void ScreenBuilder::HudLook(UiText& text) const {
    text.SetColor(Style().hudText);
    text.SetOutline(Style().hudOutline, 5.0f);
    text.SetShadow({0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -6.0f});
}

Button& ScreenBuilder::TextButton(RectTransform& parent, const std::string& name, const std::string& key,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                  glm::vec4 text, TextKind kind) const {
    // A darker rim under the face gives the button its depth.
    RectTransform& button = Place(parent, name, anchor, position, size);
    RectTransform& rim = Fill(button, "Rim");
    rim.SetOffsetMin({0.0f, -12.0f});
    rim.SetOffsetMax({0.0f, -12.0f});
    Image(rim, glm::vec4(glm::vec3(face) * 0.72f, face.w), size.y / 2).SetRaycastTarget(false);
    UiImage& faceImage = Image(button, face, size.y / 2);
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&faceImage);
    Label(Fill(button, "Label", 12.0f), key, Style().buttonTextSize, text, true, kind);
    return b;
}

Button& ScreenBuilder::SymbolButton(RectTransform& parent, const std::string& name, const std::string& symbol,
                                    glm::vec2 anchor, glm::vec2 position, float diameter, glm::vec4 face,
                                    glm::vec4 text) const {
    RectTransform& button = Place(parent, name, anchor, position, {diameter, diameter});
    UiImage& faceImage = Image(button, face, diameter / 2);
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&faceImage);
    UiText& label = Label(Fill(button, "Symbol"), symbol, diameter * 0.55f, text, true, TextKind::Raw);
    label.SetMinFontSize(0.0f);
    return b;
}

Button& ScreenBuilder::LinkButton(RectTransform& parent, const std::string& name, const std::string& key,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) const {
    RectTransform& button = Place(parent, name, anchor, position, size);
    // An invisible face: the whole row catches the finger, not only the letters.
    UiImage& hit = Image(button, {1.0f, 1.0f, 1.0f, 0.0f});
    Button& b = button.GetGameObject().AddComponent<Button>();
    b.SetTargetGraphic(&hit);
    Label(Fill(button, "Label"), key, Style().textSize, Style().link, false);
    return b;
}

Toggle& ScreenBuilder::SwitchRow(RectTransform& parent, const std::string& name, const std::string& key,
                                 float y, float width) const {
    RectTransform& row = Place(parent, name, {0.5f, 1.0f}, {0.0f, y}, {width, 120.0f});
    UiText& label = Label(row, "Label", key, {0.0f, 0.5f}, {0.0f, 0.0f}, {width - 240.0f, 100.0f},
                          Style().buttonTextSize * 0.85f, Style().cardText);
    label.SetAlignment(TextAlign::Left);

    RectTransform& track = Place(row, "Switch", {1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 104.0f});
    UiImage& off = Image(track, Style().toggleOff, 52.0f);
    Toggle& toggle = track.GetGameObject().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&off);
    toggle.SetOffGraphic(&off);
    // While on, the on face covers the track and catches the finger in its place.
    UiImage& on = Image(Fill(track, "On"), Style().toggleOn, 52.0f);
    toggle.SetGraphic(&on);
    RectTransform& knob = Place(track, "Knob", {0.0f, 0.5f}, {10.0f, 0.0f}, {84.0f, 84.0f});
    Image(knob, glm::vec4(1.0f), 42.0f).SetRaycastTarget(false);
    knob.GetGameObject().AddComponent<SwitchKnob>().toggle = &toggle;
    return toggle;
}

}  // namespace ck
