// A UI label: text from the render layer's glyph atlas, laid out inside its rectangle.
//
// The text is broken at spaces to fit the rectangle's width (unless WrapLines is off; '\n' always
// breaks) and, with a MinFontSize below FontSize, shrunk step by step until it fits the rectangle or
// reaches that size. Layout needs the font only, not a GL context, so headless runs measure the same.
// An outline (copies around the glyphs) or a drop shadow makes numbers read as bold over busy scenes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/font.h"
#include "engine/ui/format_string.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_target.h"

namespace ck {

class UiText : public Graphic, public TextTarget {
public:
    enum class VerticalAlign { Top, Middle, Bottom };

    // Texts do not catch the pointer unless asked (a label over the world is not "over UI").
    UiText() { raycastTarget = false; }

    const std::string& Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    // SetText(FormatString(format, args...)): "{0}" is the first argument.
    template <class... A>
    void SetFormatted(std::string_view format, const A&... args) {
        SetText(FormatString(format, args...));
    }

    // UI units per em.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    // Texts shrink to fit down to this size; 0 (or FontSize and above): they keep their size.
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float value) { minFontSize = value; }
    // Null means Font::Default(), or its bold face when Bold is set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> value) { font = std::move(value); }
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }

    TextAlign Alignment() const { return alignment; }
    void SetAlignment(TextAlign value) { alignment = value; }
    VerticalAlign GetVerticalAlign() const { return verticalAlign; }
    void SetVerticalAlign(VerticalAlign value) { verticalAlign = value; }
    bool WrapLines() const { return wrapLines; }
    void SetWrapLines(bool value) { wrapLines = value; }

    // Width in UI units; 0 draws none.
    void SetOutline(glm::vec4 lineColor, float width) {
        outlineColor = lineColor;
        outlineWidth = width;
    }
    glm::vec4 OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    // Offset in UI units (y up: (0, -6) drops it below); a transparent colour draws none.
    void SetShadow(glm::vec4 dropColor, glm::vec2 offset) {
        shadowColor = dropColor;
        shadowOffset = offset;
    }
    glm::vec4 ShadowColor() const { return shadowColor; }
    glm::vec2 ShadowOffset() const { return shadowOffset; }

    // The text as it is drawn in a rectangle of `size`: broken into lines, at the size chosen.
    struct Fitted {
        std::string lines;
        float fontSize = 0.0f;
        glm::vec2 size{0.0f};  // the block's width and height, UI units
        int lineCount = 0;
    };
    // For the present rectangle. Empty (size 0) without a font.
    const Fitted& Fit() const;
    const Fitted& FitTo(glm::vec2 size) const;
    // Width and height of the text on one line per '\n', at FontSize.
    glm::vec2 PreferredSize() const;

    void Draw(const GraphicDrawArgs& args) const override;

private:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 48.0f;
    float minFontSize = 0.0f;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrapLines = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};

    // The last fit and what it was made for.
    struct FitKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, minFontSize = 0;
        bool wrap = false;
        glm::vec2 box{0.0f};
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey;
    mutable Fitted fitted;
    mutable bool hasFit = false;
};

}  // namespace ck
