// Fonts: a system font found through fontconfig, laid out from UTF-8 into glyph quads over a glyph atlas.
//
// The atlas holds signed-distance glyphs (one channel, 0.5 on the outline), rasterised the first time a
// layout needs them, so one atlas serves text of any size, world-space and on screen alike. Layout and
// measuring need no GL context; only drawing does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace ck {

class Texture2D;

enum class TextAlign { Left, Center, Right };

// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct GlyphQuad {
    glm::vec2 min{0.0f};  // layout units (pixels of the requested size), y up
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};  // in the atlas
    glm::vec2 uvMax{0.0f};
    char32_t codepoint = 0;
};

// Lines stack downwards from y = 0 (the top of the first line); each line is aligned on x = 0: starting
// there (Left), centred on it (Center) or ending there (Right).
struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    glm::vec2 size{0.0f};  // widest line's advance, lines × line height
    float lineHeight = 0.0f;
    float ascent = 0.0f;  // baseline of the first line is at y = -ascent
    int lineCount = 0;
    std::vector<float> lineWidths;
};

class Font {
public:
    struct LoadResult {
        std::shared_ptr<Font> font;
        std::string error;  // empty on success
    };
    [[nodiscard]] static LoadResult Load(const std::filesystem::path& path);
    // The file fontconfig picks for a family ("DejaVu Sans"), then Load.
    [[nodiscard]] static LoadResult Find(std::string_view family);
    // The path fontconfig matches for a family pattern; empty when fontconfig has no fonts at all.
    static std::filesystem::path MatchFile(std::string_view family);
    // DejaVu Sans, loaded once and shared; nullptr (and one log line) when it cannot be found.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& Path() const { return path; }
    bool HasGlyph(char32_t codepoint) const;

    // Metrics for text of `size` pixels per em.
    float LineHeight(float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    // Advance width of the widest line.
    float MeasureWidth(std::string_view utf8, float size);
    // Missing glyphs show as U+FFFD (or '?'); '\n' breaks lines.
    TextLayout Layout(std::string_view utf8, float size, TextAlign align = TextAlign::Center);

    // The glyph atlas, grown as layouts need glyphs (Texture2D::Revision tells when it changed).
    const std::shared_ptr<Texture2D>& Atlas() const { return atlas; }
    static constexpr int AtlasSize = 1024;
    static constexpr float GlyphPixels = 48.0f;  // em size glyphs are rasterised at
    static constexpr int GlyphPadding = 6;       // distance field spread around each glyph, atlas pixels

private:
    struct Glyph {
        int index = 0;                       // in the font
        float advance = 0, leftBearing = 0;  // font units
        glm::vec2 offset{0.0f};  // atlas bitmap's bottom-left from the pen, GlyphPixels units, y up
        glm::vec2 bitmapSize{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        bool ok = false;
    };
    struct Impl;
    Font();
    const Glyph& GetGlyph(char32_t codepoint);
    bool PlaceInAtlas(Glyph& glyph, const unsigned char* bitmap, int width, int height);
    float Scale(float size) const;

    std::filesystem::path path;
    std::unique_ptr<Impl> impl;
    std::shared_ptr<Texture2D> atlas;
    std::unordered_map<char32_t, Glyph> glyphs;
    glm::ivec2 shelfPen{1, 1};
    int shelfHeight = 0;
    bool atlasFullWarned = false;
};

}  // namespace ck
