// The device language: locale names, the order of the locale variables, and the override.
#include "engine/platform/device.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/env_override.h"

namespace ck {
namespace {

using testing::EnvOverride;

// The language code is matched whatever its case, and codeset and modifier don't matter. The
// territory decides only in the Chinese rows: CN and SG give the simplified script, TW and HK the
// traditional one, and none gives plain Chinese.
TEST(DeviceLanguage, LocaleNamesGiveTheirLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_US", "English"},
        {"fr", "French"},
        {"ru_RU.KOI8-R", "Russian"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR.UTF-8", "SerboCroatian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"iw_IL", "Hebrew"},  // the withdrawn code for Hebrew
        {"DE_de.utf8", "German"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh.UTF-8", "Chinese"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"ga_IE.UTF-8", "Unknown"},  // Irish is not among the names
        {"d3_DE", "Unknown"},
        {"deutsch", "Unknown"},
        {"_DE", "Unknown"},
    };
    const auto names = DeviceLanguageNames();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language);
        // Every result, "Unknown" included, must also be in the published list of names, so the
        // list and the mapping can't drift apart.
        EXPECT_NE(std::find(names.begin(), names.end(), c.language), names.end());
    }
}

// The order is LC_ALL, LC_MESSAGES, LANG. An empty value is passed over like an unset one, but "C"
// ends the search: the last row gives Unknown although LANG names German.
TEST(DeviceLanguage, FirstNonEmptyLocaleVariableWins) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "German"},
        {nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", "French"},
        {"", "", "ru_RU.UTF-8", "Russian"},
        {nullptr, nullptr, nullptr, "Unknown"},
        {"C", nullptr, "de_DE.UTF-8", "Unknown"},  // C is a setting, not an absence
    };
    // An override would hide the environment from every row, so it is removed first, and the test
    // stops here if that fails.
    ASSERT_TRUE(SetDeviceLanguageOverride(""));
    for (const auto& c : cases) {
        // A dash marks an unset variable, which keeps it apart from an empty one in the trace.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EnvOverride all("LC_ALL", c.lcAll);
        EnvOverride messages("LC_MESSAGES", c.lcMessages);
        EnvOverride lang("LANG", c.lang);
        EXPECT_EQ(DeviceLanguage(), c.language);
    }
}

// The rows build on each other and must keep their order: "Klingon" and "C" expect Spanish only
// because the "es" row before them set it. The last row removes the override, so none is left for
// later tests.
TEST(DeviceLanguage, OverrideTakesANameOrALocaleAndRejectsTheRest) {
    // LC_ALL outranks the other two variables, so fixing it alone makes the environment French
    // whatever the machine has set. No override in the table gives French, so the last row can
    // only get it from here.
    EnvOverride all("LC_ALL", "fr_FR.UTF-8");
    struct Case {
        const char* value;
        bool accepted;
        const char* language;  // DeviceLanguage() afterwards
    } cases[] = {
        {"German", true, "German"},
        {"russian", true, "Russian"},
        {"chinesetraditional", true, "ChineseTraditional"},
        {"pt_BR.UTF-8", true, "Portuguese"},
        {"es", true, "Spanish"},
        {"Klingon", false, "Spanish"},  // rejected: the previous override stays
        {"C", false, "Spanish"},
        {"", true, "French"},  // removed: the environment again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SetDeviceLanguageOverride(c.value), c.accepted);
        EXPECT_EQ(DeviceLanguage(), c.language);
    }
}

}  // namespace
}  // namespace ck
