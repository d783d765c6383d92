// Format strings as localized texts write them.
#include "engine/ui/format_string.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(FormatStringTest, PlaceholdersTakeTheirArguments) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0}", "Level 5"},
        {"{1} of {0}", "pts of 5"},
        {"+{0}{0}", "+55"},
        {"{0:N0} coins", "5 coins"},   // a number format is ignored
        {"{0,6}", "5"},                // and so is a width
        {"{{0}} is {0}", "{0} is 5"},  // doubled braces are braces
        {"no placeholder", "no placeholder"},
        {"{2} is missing", "{2} is missing"},
        {"{x} {} {-1} {0", "{x} {} {-1} {0"},
        {"}{", "}{"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatString(c.format, 5, "pts"), c.expected) << c.format;
}

TEST(FormatStringTest, ArgumentsReadAsPeopleWriteThem) {
    EXPECT_EQ(FormatString("{0}|{1}|{2}|{3}|{4}|{5}", 42, -7LL, 2.0f, 0.1f, 12.25, true),
              "42|-7|2|0.1|12.25|True");
    EXPECT_EQ(FormatString("{0}", std::string("text")), "text");
    EXPECT_EQ(FormatString("{0}", 4000000000u), "4000000000");
}

}  // namespace
}  // namespace ck
