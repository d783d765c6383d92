// Fonts through fontconfig and stb_truetype (Debian's compiled libstb), with a signed-distance atlas.
#include "engine/render/font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace ck {

// Turns UTF-8 text into positioned glyph quads whose images are packed into one atlas texture per
// font. Layout decodes the string and asks GetGlyph for each code point; on first use GetGlyph
// rasterises the glyph, has PlaceInAtlas find room for it and caches the result. Find leads from a
// family name through MatchFile to Load, which fills in the font data, metrics and empty atlas
// that the other methods rely on. Measuring goes through Layout as well, so it can also add glyphs
// to the atlas.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 0xE, so
        // two. Continuation bytes and 0xF8 upwards match nothing and give -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {  // a stray byte, or cut short
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + static_cast<std::size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it is refused. Only the
        // lead byte is skipped, and decoding resumes at the byte after it.
        if (!ok || cp < minimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

struct Font::Impl {
    // The stbtt_fontinfo points into these bytes, so they must stay unchanged for as long as the
    // font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitScale = 0;  // font units to pixels for a 1-pixel em
};

Font::Font() : impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

Font::LoadResult Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, "cannot read font " + file.string()};
    std::shared_ptr<Font> font(new Font());
    font->path = file;
    font->impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& impl = *font->impl;
    int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset))
        return {nullptr, file.string() + " is not a TrueType or OpenType font"};
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    impl.unitScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    font->atlas = std::make_shared<Texture2D>(AtlasSize, AtlasSize, TextureFormat::R8);
    font->atlas->SetName("Glyphs " + file.filename().string());
    return {std::move(font), {}};
}

std::filesystem::path Font::MatchFile(std::string_view family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::filesystem::path result;
    std::string name(family);
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()))) {
        // Both substitutions must come before FcFontMatch, which expects a pattern with the
        // configuration's rules and defaults filled in.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult status = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &status)) {
            // The string belongs to the matched pattern, so it is copied into the result before
            // that pattern is destroyed.
            FcChar8* fileName = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &fileName) == FcResultMatch && fileName)
                result = reinterpret_cast<const char*>(fileName);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}

Font::LoadResult Font::Find(std::string_view family) {
    auto file = MatchFile(family);
    if (file.empty()) return {nullptr, "fontconfig finds no font for '" + std::string(family) + "'"};
    return Load(file);
}

const std::shared_ptr<Font>& Font::Default() {
    // The static is initialised once, so a failed search is remembered too: later calls return the
    // same null without searching or logging again.
    static const std::shared_ptr<Font> font = [] {
        auto result = Find("DejaVu Sans");
        if (!result.font) ck::Log("render")->error("no text: {} (install fonts-dejavu-core)", result.error);
        return result.font;
    }();
    return font;
}

float Font::Scale(float size) const {
    return impl->unitScale * size;
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds: ascent 1900, descent -500 and gap 100 make 2500
    // font units.
    return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * Scale(size);
}
float Font::Ascent(float size) const {
    return static_cast<float>(impl->ascent) * Scale(size);
}
float Font::Descent(float size) const {
    return static_cast<float>(impl->descent) * Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)) != 0;
}

bool Font::PlaceInAtlas(Glyph& glyph, const unsigned char* bitmap, int w, int h) {
    // Glyphs fill shelves from left to right with a pixel between neighbours. With the pen at x =
    // 1000 and w = 30, 1031 exceeds 1024, so a new shelf starts above the tallest glyph of this
    // one.
    if (shelfPen.x + w + 1 > AtlasSize) {
        shelfPen = {1, shelfPen.y + shelfHeight + 1};
        shelfHeight = 0;
    }
    // The second test catches a bitmap too wide for even an empty shelf, which needs a pixel on
    // both sides.
    if (shelfPen.y + h + 1 > AtlasSize || w + 2 > AtlasSize) {
        if (!atlasFullWarned)
            ck::Log("render")->warn("glyph atlas of {} is full; further glyphs are left out", path.string());
        atlasFullWarned = true;
        return false;
    }
    auto& pixels = atlas->MutablePixels();
    // The bitmap comes top row first; atlas rows are stored bottom first.
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(shelfPen.y + h - 1 - row) * AtlasSize + shelfPen.x],
                    bitmap + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
    atlas->Apply();
    glyph.uvMin = glm::vec2(shelfPen) / static_cast<float>(AtlasSize);
    glyph.uvMax = glm::vec2(shelfPen + glm::ivec2(w, h)) / static_cast<float>(AtlasSize);
    shelfPen.x += w + 1;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint));
    // The two fallback code points are exempt, which ends the recursion: a font with neither draws
    // its own glyph 0 for them.
    if (index == 0 && codepoint != 0xFFFD && codepoint != U'?') {
        Glyph fallback = GetGlyph(HasGlyph(0xFFFD) ? 0xFFFD : U'?');
        // The cached copy shares the fallback's atlas area, so many missing characters take up no
        // extra room.
        return glyphs.emplace(codepoint, fallback).first->second;
    }
    Glyph g;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance);
    g.leftBearing = static_cast<float>(bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and the value changes by 128 / 6, about 21.3, per pixel, so it
    // reaches 0 at 6 pixels outside, just where the padding ends.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl->info, Scale(GlyphPixels), index, GlyphPadding, 128,
                                           128.0f / static_cast<float>(GlyphPadding), &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0 && PlaceInAtlas(g, sdf, w, h)) {
        g.ok = true;
        // stb gives the bitmap's top-left relative to the pen, y down.
        g.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
        g.bitmapSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Glyphs without a bitmap, such as a space, or without room in the atlas are cached as well:
    // they draw nothing but still advance the pen, and are not rasterised again.
    return glyphs.emplace(codepoint, g).first->second;
}

TextLayout Font::Layout(std::string_view utf8, float size, TextAlign align) {
    TextLayout layout;
    layout.lineHeight = LineHeight(size);
    layout.ascent = Ascent(size);
    float scale = Scale(size);
    float k = size / GlyphPixels;  // atlas pixels to layout units
    std::u32string text = DecodeUtf8(utf8);
    std::size_t lineStart = 0;
    float pen = 0;
    int previous = 0;
    auto endLine = [&]() {
        // Glyphs are placed from x = 0 and moved once the line's width is known: a width of 100
        // shifts them by -50 for Center and -100 for Right.
        float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -pen * 0.5f : -pen;
        for (std::size_t i = lineStart; i < layout.glyphs.size(); ++i) {
            layout.glyphs[i].min.x += shift;
            layout.glyphs[i].max.x += shift;
        }
        layout.lineWidths.push_back(pen);
        layout.size.x = std::max(layout.size.x, pen);
        ++layout.lineCount;
        lineStart = layout.glyphs.size();
        pen = 0;
        previous = 0;
    };
    for (char32_t cp : text) {
        if (cp == U'\n') {
            endLine();
            continue;
        }
        if (cp == U'\r') continue;
        Glyph g = GetGlyph(cp);  // a copy: later glyphs may rehash the table
        // Zero means no previous glyph, so the first glyph of a line gets no kerning.
        if (previous)
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl->info, previous, g.index)) * scale;
        // With ascent 15 and line height 20, the baselines lie at -15, -35, -55.
        float baseline = -layout.ascent - static_cast<float>(layout.lineCount) * layout.lineHeight;
        if (g.ok) {
            GlyphQuad q;
            q.min = {pen + g.offset.x * k, baseline + g.offset.y * k};
            q.max = q.min + g.bitmapSize * k;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            q.codepoint = cp;
            layout.glyphs.push_back(q);
        }
        pen += g.advance * scale;
        previous = g.index;
    }
    // The last line has no line break to close it. Empty text therefore still counts as one line
    // of zero width, and "a\n" as two.
    endLine();
    layout.size.y = static_cast<float>(layout.lineCount) * layout.lineHeight;
    return layout;
}

float Font::MeasureWidth(std::string_view utf8, float size) {
    // Alignment moves the quads but not the pen widths, so Left serves for any text and skips no
    // measurement.
    return Layout(utf8, size, TextAlign::Left).size.x;
}

}  // namespace ck
