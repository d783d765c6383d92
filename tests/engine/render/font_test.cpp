// Fonts without a GPU: the system font, UTF-8, measuring and laying out lines.
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace ck {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // font without a null check.
        ASSERT_TRUE(font) << "DejaVu Sans not found through fontconfig (fonts-dejavu-core)";
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, TheDefaultIsDejaVuSansFromFontconfig) {
    EXPECT_EQ(font->Path().filename(), "DejaVuSans.ttf");
    EXPECT_EQ(Font::Default(), font) << "loaded once";
    EXPECT_GT(font->LineHeight(40), 40.0f);
    EXPECT_GT(font->Ascent(40), 0.0f);
    // The descent is measured from the baseline with y pointing up, hence negative.
    EXPECT_LT(font->Descent(40), 0.0f);
    // A file that cannot be loaded is reported by an empty font in the result, not by an
    // exception.
    EXPECT_FALSE(Font::Load("/nonexistent.ttf").font);
}

TEST(Utf8, DecodesAndMarksMalformedSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // In the malformed samples each rejected byte yields its own U+FFFD: the three bytes of the
    // encoded surrogate give three marks, and decoding goes on with the next byte.
    std::vector<Case> cases{
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xCE\xA9\xD0\x96", U"\u03A9\u0416"},    // Greek Omega, Cyrillic Zhe
        {"\xC3", U"\uFFFD"},                      // cut short
        {"x\xE2\x82", U"x\uFFFD\uFFFD"},          // cut short, then a stray continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF", U"\uFFFD"},
        {"", U""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << "for " << c.text.size() << " bytes";
}

TEST_F(FontTest, WidthsFollowTheGlyphsAndScaleWithTheSize) {
    // Holds only for a proportional font; with fixed-width glyphs both strings would measure the
    // same.
    EXPECT_GT(font->MeasureWidth("WWW", 40), 2 * font->MeasureWidth("iii", 40));
    EXPECT_NEAR(font->MeasureWidth("Crowd 125", 80), 2 * font->MeasureWidth("Crowd 125", 40), 0.5f);
    EXPECT_EQ(font->MeasureWidth("", 40), 0.0f);
    EXPECT_GT(font->MeasureWidth("a b", 40), font->MeasureWidth("ab", 40)) << "a space advances";
    // Lines are measured separately and the largest width wins, so the short second line adds
    // nothing.
    EXPECT_NEAR(font->MeasureWidth("long line\nab", 40), font->MeasureWidth("long line", 40), 1e-3)
        << "the widest line";
}

TEST_F(FontTest, LinesAlignOnTheOriginAndStackDownwards) {
    struct Case {
        TextAlign align;
        float leftEdge;  // where the line's advance starts, as a fraction of its width
    };
    for (auto [align, leftEdge] :
         {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, -0.5f}, Case{TextAlign::Right, -1.0f}}) {
        TextLayout layout = font->Layout("HOH", 40, align);
        // Fatal, because the glyphs are indexed below.
        ASSERT_EQ(layout.glyphs.size(), 3u);
        float width = layout.lineWidths[0];
        // The ink of 'H' starts a little after the pen; the middle glyph is where the line's middle is.
        float middle = (layout.glyphs[1].min.x + layout.glyphs[1].max.x) * 0.5f;
        // "HOH" is symmetric, so the O marks the middle of the line. For width w that is w / 2
        // when aligned left, 0 when centred and -w / 2 when aligned right.
        EXPECT_NEAR(middle, leftEdge * width + width * 0.5f, 1.0f) << static_cast<int>(align);
        // Ink and advance do not coincide exactly, so the outer glyphs get 6 units of slack at
        // either edge.
        EXPECT_GT(layout.glyphs[0].min.x, leftEdge * width - 6.0f);
        EXPECT_LT(layout.glyphs[2].max.x, (leftEdge + 1.0f) * width + 6.0f);
    }
    TextLayout three = font->Layout("a\nb\nc", 40);
    EXPECT_EQ(three.lineCount, 3);
    EXPECT_FLOAT_EQ(three.size.y, 3 * font->LineHeight(40));
    ASSERT_EQ(three.glyphs.size(), 3u);
    // y grows upwards, so the second line has the smaller y. Lower edges are compared because both
    // letters rest on the baseline, while their tops differ in height.
    EXPECT_NEAR(three.glyphs[0].min.y - three.glyphs[1].min.y, three.lineHeight, 1e-3);
    EXPECT_LT(three.glyphs[0].max.y, 0.5f) << "the first line hangs below y = 0";
    // Together with the check above, this places the top of the letter between y = 0 and one
    // ascent below it.
    EXPECT_GT(three.glyphs[0].max.y, -three.ascent);
}

TEST_F(FontTest, GreekAndCyrillicHaveGlyphsAndMissingOnesFallBack) {
    for (char32_t c : {U'\u03A9', U'\u03BC', U'\u0416', U'\u044F', U'\u00E9'})
        EXPECT_TRUE(font->HasGlyph(c)) << int(c);
    TextLayout greek = font->Layout("\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", 40);  // "Ωμέγα"
    EXPECT_EQ(greek.glyphs.size(), 5u);
    // If the font did have this glyph, the comparison with the replacement character below would
    // prove nothing, so the test stops here.
    ASSERT_FALSE(font->HasGlyph(U'\u4E2D'));  // CJK: not in DejaVu Sans
    TextLayout missing = font->Layout("\xE4\xB8\xAD", 40);
    TextLayout replacement = font->Layout("\xEF\xBF\xBD", 40);
    ASSERT_EQ(missing.glyphs.size(), 1u);
    ASSERT_EQ(replacement.glyphs.size(), 1u);
    // Equal texture coordinates mean that both quads show the same place in the atlas.
    EXPECT_EQ(missing.glyphs[0].uvMin, replacement.glyphs[0].uvMin) << "drawn as U+FFFD";
}

TEST_F(FontTest, TheAtlasChangesOnlyWhenNewGlyphsArrive) {
    font->Layout("Zebra", 40);
    std::uint64_t revision = font->Atlas()->Revision();
    // Another size leaves the revision unchanged, so a glyph is rasterised once and its quad
    // scaled, rather than stored per size.
    TextLayout again = font->Layout("Zebra", 12);
    EXPECT_EQ(font->Atlas()->Revision(), revision);
    font->Layout("\xD0\xAF", 40);  // a glyph not rasterised before in this test
    // The default font is shared by the whole process, so another test may already have added this
    // glyph; a strict increase cannot be demanded.
    EXPECT_GE(font->Atlas()->Revision(), revision);
    for (const GlyphQuad& g : again.glyphs) {
        // Every quad covers a real area of the atlas, with its minimum corner before its maximum
        // one.
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LT(g.uvMin.y, g.uvMax.y);
        EXPECT_LE(g.uvMax.x, 1.0f);
    }
}

}  // namespace
}  // namespace ck
