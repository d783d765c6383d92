// The seeded generator's ranges and determinism, and curve interpolation and loading.
#include "engine/core/core.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace ck {
namespace {

// Checks the seeded random source by drawing many values from a fixed seed and testing them
// against their bounds, then builds curves directly and from JSON and checks what they return. The
// generator is static state, so a sequence repeats only after InitState is given the same seed.
// Malformed curve data must raise a DataError that names the exact field.
TEST(Random, RangesAndDeterminism) {
    Random::InitState(7);
    std::set<int> ints;
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Random::Range(2, 5));
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        // A draw falls below -0.99 about once in 200, so 2000 draws should give around ten.
        sawMin = sawMin || f < -0.99f;
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(Random::RotationUniform()), 1.0f, 1e-5f);
    }
    // The integer upper bound is excluded: Range(2, 5) gives 2, 3 and 4.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(42);
    auto a = Random::NextUInt();
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), a);
}

TEST(Curve, HermiteBetweenKeysClampedOutside) {
    auto linear = Curve::Linear(0, 0, 10, 20);
    EXPECT_FLOAT_EQ(linear.Evaluate(5), 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(99), 20);
    // Flat tangents ease in and out: the midpoint is the mean, a quarter in is below the line.
    Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve is 3t^2 - 2t^3, so 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(Curve, LoadsBothFormsAndNamesTheBadField) {
    auto full = Curve::FromJson(
        nlohmann::json::parse(R"({"keys":[{"time":0,"value":3},{"time":2,"value":5,"inTangent":1}]})"), "c");
    EXPECT_FLOAT_EQ(full.Evaluate(2), 5);
    auto shortForm = Curve::FromJson(nlohmann::json::parse("[[0, 1], [1, 3, 2, 2]]"), "c");
    EXPECT_EQ(shortForm.Keys().size(), 2u);
    struct Bad {
        const char* json;
        const char* field;
    };
    // The name passed in starts each path; times that go backwards are blamed on the later key,
    // c[1].
    for (auto [json, field] :
         {Bad{"[]", "c"}, Bad{R"([[0, "x"]])", "c[0][1]"}, Bad{"[[1,0],[0,1]]", "c[1].time"},
          Bad{R"({"keys":[{"value":1}]})", "c.keys[0].time"}}) {
        try {
            Curve::FromJson(nlohmann::json::parse(json), "c");
            ADD_FAILURE() << json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.Field(), field) << json;
        }
    }
}

}  // namespace
}  // namespace ck
