// box.json: the shipped file loads; bad data and a scene that could not fill a generated level stop
// loading with one line naming the file, the field and what was expected.
#include "game/boxpack/box_settings.h"

#include <gtest/gtest.h>

#include "tests/support/data_file_test.h"

namespace ck::testing {
namespace {

// Loads box.json as shipped, then loads it again with one value replaced at a time and compares
// the resulting error. The base class holds the parsed file in `shipped`, and LoadErrorWith puts a
// value at a JSON pointer and returns the message of the failed load.
class BoxSettingsTest : public DataFileTest<BoxSettings> {
protected:
    BoxSettingsTest() : DataFileTest("box.json") {}
};

TEST_F(BoxSettingsTest, ShippedDataLoads) {
    const BoxSettings s = BoxSettings::Load();
    EXPECT_GE(s.items.size(), 8u);
    EXPECT_FALSE(s.palette.empty());
    EXPECT_EQ(s.valuePair, 2);
    EXPECT_EQ(s.valueGoldBar, 5);
}

TEST_F(BoxSettingsTest, BadDataNamesFileFieldAndExpectation) {
    // Every item here is valid by itself. Only the rule across the whole list fails, as no item of
    // collectible None is left.
    nlohmann::json allLocked = shipped["items"];
    for (auto& item : allLocked)
        item["collectible"] = "Currency";
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* message;
    };
    // Some values are wrong only beside other data: item 1 takes the name of item 0, and a trigger
    // 9 wide does not fit the box. Colour 99 is past the end of any palette, which holds at most
    // 64.
    const Case cases[] = {
        {"/items", allLocked, "box.json: items: expected at least one item of collectible None"},
        {"/palette", nlohmann::json::array(), "box.json: palette: expected an array of 1 to 64 colours"},
        {"/items", nlohmann::json::array(), "box.json: items: expected an array of 1 to 64 item templates"},
        {"/items/0/kind", "hat", "box.json: items[0].kind: expected an item kind (sneaker, boot"},
        {"/items/0/collectible", "Gems",
         "box.json: items[0].collectible: expected one of \"None\", \"RewardProgress\""},
        {"/items/1/name", shipped["items"][0]["name"], "box.json: items[1].name: expected a name no other"},
        {"/levels/0/0/templateB", "Teapot",
         "box.json: levels[0][0].templateB: expected the name of an entry"},
        {"/levels/0/0/color1", 99, "box.json: levels[0][0].color1: expected a palette index"},
        {"/levels/0/0/color2", "red", "box.json: levels[0][0].color2: expected a palette index"},
        {"/box/jackpotContainer", "Vault",
         "box.json: box.jackpotContainer: expected one of \"Box\", \"Chest\", \"Safe\", got \"Vault\""},
        {"/box/triggerSize",
         {9, 1, 1},
         "box.json: box.triggerSize: expected a volume within box.size across"},
        {"/bonusBar/bonusPctThreshold", 0, "box.json: bonusBar.bonusPctThreshold"},
        {"/spawner", nullptr, "box.json: spawner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        const std::string error = LoadErrorWith(c.pointer, c.value);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The expected text may therefore stop early, as it does for the spawner.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

}  // namespace
}  // namespace ck::testing
