// Line breaking, shrinking to fit and drawing of UI labels.
#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/overlay_painter.h"
#include "engine/ui/rect_transform.h"

namespace ck {
namespace {

// Fits a label's text to its rectangle and draws it. FitTo picks the font, breaks the lines and
// lowers the size until the block fits; Draw places that block and paints shadow, outline and
// glyphs, each over the one before. The last fit is kept with the inputs it was made from, so
// setters need not reset it and an unchanged label is not laid out again. The bold face is looked
// up once and shared, with the default font standing in if it is not found.
const std::shared_ptr<Font>& BoldFont() {
    static const std::shared_ptr<Font> font = [] {
        auto found = Font::Find("DejaVu Sans:bold");
        if (found.font) return found.font;
        Log("ui")->warn("no bold face ({}); bold labels use the regular one", found.error);
        return Font::Default();
    }();
    return font;
}

// Greedy breaking at spaces; a word wider than the line keeps a line of its own.
std::string Wrap(Font& font, std::string_view text, float size, float width) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            std::string_view word =
                paragraph.substr(at, space == std::string_view::npos ? paragraph.npos : space - at);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word is taken unmeasured, which is why an overlong one is never split. If
            // "one two" fits but "one two three" does not, the result is "one two" and "three" on
            // separate lines.
            if (line.empty() || font.MeasureWidth(candidate, size) <= width) {
                line = std::move(candidate);
            } else {
                out += line;
                out += '\n';
                line = std::string(word);
            }
            if (space == std::string_view::npos) break;
            at = space + 1;
        }
        out += line;
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

const std::shared_ptr<Font>& UiText::GetFont() const {
    // A font set explicitly wins, and Bold then has no effect.
    if (font) return font;
    return bold ? BoldFont() : Font::Default();
}

const UiText::Fitted& UiText::Fit() const {
    auto* rt = GetRectTransform();
    // Without a rect transform the box is zero, so the text is neither wrapped nor shrunk.
    return FitTo(rt ? rt->Size() : glm::vec2(0.0f));
}

const UiText::Fitted& UiText::FitTo(glm::vec2 box) const {
    Font* f = GetFont().get();
    FitKey key{text, f, fontSize, minFontSize, wrapLines, box};
    // The reference returned points into this one-entry cache: a later call with another box or
    // changed text overwrites it.
    if (hasFit && key == fitKey) return fitted;
    fitKey = std::move(key);
    hasFit = true;
    fitted = {};
    if (!f) return fitted;
    // Without a width there is nothing to break or shrink against.
    const bool wrap = wrapLines && box.x > 0.0f;
    const bool shrink = minFontSize > 0.0f && minFontSize < fontSize && box.x > 0.0f && box.y > 0.0f;
    constexpr float Slack = 0.01f;
    float size = fontSize;
    while (true) {
        // Broken anew at every size, since smaller glyphs let more words onto a line.
        std::string lines = wrap ? Wrap(*f, text, size, box.x) : text;
        TextLayout layout = f->Layout(lines, size, alignment);
        bool fits = layout.size.x <= box.x + Slack && layout.size.y <= box.y + Slack;
        // At the minimum size the text is accepted even if it still overflows, which ends the
        // loop. From 48 with a minimum of 40 the sizes tried are 48, 45.12, about 42.4 and 40.
        if (!shrink || fits || size <= minFontSize) {
            fitted = {std::move(lines), size, layout.size, layout.lineCount};
            return fitted;
        }
        size = std::max(minFontSize, size * 0.94f);
    }
}

glm::vec2 UiText::PreferredSize() const {
    Font* f = GetFont().get();
    return f ? f->Layout(text, fontSize, alignment).size : glm::vec2(0.0f);
}

void UiText::Draw(const GraphicDrawArgs& args) const {
    Font* f = GetFont().get();
    if (!f || text.empty()) return;
    glm::vec4 c = DrawColor(args.groupAlpha);
    if (c.w <= 0.0f) return;
    const Fitted& fit = FitTo(args.rect.Size());
    const Rect& r = args.rect;
    // The painter anchors the block's vertical middle on the alignment edge.
    glm::vec2 anchor;
    anchor.x = alignment == TextAlign::Left     ? r.x
               : alignment == TextAlign::Center ? r.Center().x
                                                : r.x + r.width;
    // With y up, a block 40 high at the top of a rectangle from 0 to 100 is anchored at 80 and
    // spans 60 to 100.
    anchor.y = verticalAlign == VerticalAlign::Top      ? r.y + r.height - fit.size.y * 0.5f
               : verticalAlign == VerticalAlign::Middle ? r.Center().y
                                                        : r.y + fit.size.y * 0.5f;
    glm::mat3 linear(args.toScreen);
    // Clears the translation and keeps rotation and scale; the position already went through the
    // full matrix in drawAt.
    linear[2] = glm::vec3(0.0f, 0.0f, 1.0f);
    auto drawAt = [&](glm::vec2 offset, glm::vec4 color) {
        glm::vec2 at(args.toScreen * glm::vec3(anchor + offset, 1.0f));
        args.painter.DrawText(*f, fit.lines, at, fit.fontSize, color, alignment, linear);
    };
    auto faded = [&](glm::vec4 extra) {
        // Uses the label's final alpha, so shadow and outline fade out together with the glyphs.
        return glm::vec4(glm::vec3(extra) * glm::vec3(tint), extra.w * c.w);
    };
    if (shadowColor.w > 0.0f) drawAt(shadowOffset, faded(shadowColor));
    if (outlineWidth > 0.0f && outlineColor.w > 0.0f) {
        // One over the square root of two, which puts diagonal copies as far out as straight ones:
        // a width of 4 moves them about 2.83 along each axis.
        constexpr float Diagonal = 0.70710678f;
        const glm::vec2 around[] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {Diagonal, Diagonal},
                                    {-Diagonal, Diagonal},
                                    {Diagonal, -Diagonal},
                                    {-Diagonal, -Diagonal}};
        glm::vec4 oc = faded(outlineColor);
        for (glm::vec2 d : around)
            drawAt(d * outlineWidth, oc);
    }
    drawAt(glm::vec2(0.0f), c);
}

}  // namespace ck
