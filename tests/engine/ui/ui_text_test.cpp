// UI labels: the TextTarget they are for localization, formatting, line breaks and shrinking to fit.
#include "engine/ui/ui_text.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace ck {
namespace {

// Lays labels out with the default font and checks the result of Fit: the broken lines, their
// count, the measured size and the font size chosen. Expectations are mostly bounds, since glyph
// widths depend on the font found. Each test makes one label in a box of known canvas units and
// changes its settings between calls to Fit.
class UiTextTest : public testing::UiTest {
protected:
    // A skip raised here keeps the test body from running at all.
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "no system font to lay text out with";
    }
    UiText& Label(glm::vec2 size) {
        RectTransform& canvas = MakeCanvas();
        return Box(canvas, "Label", {}, size).GetGameObject().AddComponent<UiText>();
    }
};

TEST_F(UiTextTest, IsTheLabelThatLocalizationWritesThrough) {
    UiText& label = Label({400, 100});
    auto* target = label.GetGameObject().GetComponent<TextTarget>();
    // The lookup by base type must give the label itself, so text written through either is seen
    // by both.
    ASSERT_EQ(target, &label);
    target->SetText("Level {0}");
    label.SetFormatted(target->Text(), 12);
    EXPECT_EQ(label.Text(), "Level 12");
}

TEST_F(UiTextTest, LongTextBreaksAtSpacesToFitItsWidth) {
    UiText& label = Label({300, 400});
    label.SetFontSize(40);
    label.SetText("Tap the lane buttons to steer your crowd");
    const auto& fit = label.Fit();
    EXPECT_GT(fit.lineCount, 1);
    EXPECT_LE(fit.size.x, 300.0f);
    std::string joined = fit.lines;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, label.Text()) << "only spaces became line breaks";
    // Written breaks stay; a word wider than the line keeps a line of its own.
    label.SetText("A\nSupercalifragilistic B");
    EXPECT_EQ(label.Fit().lines, "A\nSupercalifragilistic\nB");
    label.SetWrapLines(false);
    // Without wrapping only the written break counts, which leaves two lines.
    EXPECT_EQ(label.Fit().lineCount, 2);
}

TEST_F(UiTextTest, ShrinksToFitDownToItsMinimum) {
    UiText& label = Label({200, 60});
    label.SetWrapLines(false);
    label.SetFontSize(60);
    label.SetText("1234567890");
    EXPECT_EQ(label.Fit().fontSize, 60.0f) << "without a minimum it keeps its size";
    label.SetMinFontSize(10);
    const auto& shrunk = label.Fit();
    EXPECT_LT(shrunk.fontSize, 60.0f);
    EXPECT_LE(shrunk.size.x, 200.0f);
    // Together with the check above, the width must end between 180 and 200: shrunk enough to fit,
    // but not much further.
    EXPECT_GT(shrunk.size.x, 200.0f * 0.9f) << "no smaller than needed";
    // Raising the minimum stops the shrinking at 50, even if the text would need a smaller size to
    // fit.
    label.SetMinFontSize(50);
    EXPECT_EQ(label.Fit().fontSize, 50.0f) << "never below the minimum";
}

}  // namespace
}  // namespace ck
