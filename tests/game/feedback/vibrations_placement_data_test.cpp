// VibrationsPlacementData::FromJson: each field lands in its own property; bad data names the field.
#include "game/feedback/vibrations_placement_data.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"

namespace ck {
namespace {

using nlohmann::json;

// Pairs a JSON member name with a pointer to the getter that should return it, so one loop can
// check every pair.
struct Field {
    const char* name;
    VibrationType (VibrationsPlacementData::*property)() const;
};
// The tests build their documents from this table, so a field that FromJson requires must be
// listed here, or even the unspoilt document would be rejected as incomplete.
const Field fields[] = {
    {"itemLand1st", &VibrationsPlacementData::ItemLand1st},
    {"itemLand2ndOK", &VibrationsPlacementData::ItemLand2ndOK},
    {"itemLand2ndFAIL", &VibrationsPlacementData::ItemLand2ndFAIL},
    {"bonusMode", &VibrationsPlacementData::BonusMode},
    {"goldClick", &VibrationsPlacementData::GoldClick},
    {"goldLand", &VibrationsPlacementData::GoldLand},
    {"victory", &VibrationsPlacementData::Victory},
    {"defeat", &VibrationsPlacementData::Defeat},
    {"uiButton", &VibrationsPlacementData::UIBUtton},
    {"rewardClaim", &VibrationsPlacementData::RewardClaim},
    {"rewardOpen", &VibrationsPlacementData::RewardOpen},
};

// A complete, valid document to start from; each test then changes one thing in it.
json AllNone() {
    json document = json::object();
    for (const Field& f : fields)
        document[f.name] = "None";
    return document;
}

// One field at a time is set to HeavyImpact and all getters are read. If two fields were swapped,
// the marked getter would return None and the other HeavyImpact.
TEST(VibrationsPlacementData, EachFieldIsReadIntoItsOwnProperty) {
    for (const Field& marked : fields) {
        SCOPED_TRACE(marked.name);
        json document = AllNone();
        document[marked.name] = "HeavyImpact";
        auto data = VibrationsPlacementData::FromJson(document, "vibrations");
        // Both loops must take the entries by reference: the marked field is recognised by its
        // address in the table, and a copy would never match.
        for (const Field& f : fields)
            EXPECT_EQ((data.*f.property)(), &f == &marked ? VibrationType::HeavyImpact : VibrationType::None)
                << f.name;
    }
}

// Each case spoils a fresh valid document in one way, so the error can come from nothing else.
TEST(VibrationsPlacementData, BadDataNamesTheField) {
    struct Case {
        const char* name;
        // Takes the document by reference so that a case can also replace it whole, as the array
        // case does; the path is then just the parent name.
        std::function<void(json&)> spoil;
        const char* field;
    };
    const Case cases[] = {
        {"missing", [](json& d) { d.erase("goldLand"); }, "vibrations.goldLand"},
        {"unknown name", [](json& d) { d["uiButton"] = "Buzz"; }, "vibrations.uiButton"},
        {"a number", [](json& d) { d["victory"] = 1; }, "vibrations.victory"},
        {"unknown member", [](json& d) { d["itemLand3rd"] = "None"; }, "vibrations.itemLand3rd"},
        {"not an object", [](json& d) { d = json::array(); }, "vibrations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json document = AllNone();
        c.spoil(document);
        try {
            VibrationsPlacementData::FromJson(document, "vibrations");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Field(), c.field) << e.what();
        }
    }
}

}  // namespace
}  // namespace ck
