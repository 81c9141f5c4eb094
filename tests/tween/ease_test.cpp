/*
 * Pins easing functions and keyed curves to numbers worked out by hand. The ease tests feed
 * EaseValue points inside and outside 0 to 1 and send the ease names through ParseEase and back.
 * The curve tests build an EaseCurve from JSON, either a key list or an ease name, then sample it
 * or expect a DataError. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace {

using mc::Ease;

// Expected values worked out from the closed forms, independently of the engine code.
TEST(Ease, FormulaTable) {
    struct Case {
        Ease ease;
        float at[4];  // x = 0, 0.25, 0.5, 1
    };
    // The columns follow the sample points in the order of xs. For OutQuad, 1 - (1 - 0.25)^2 =
    // 0.4375 fills the second column. Back and Elastic rows leave the 0 to 1 range on purpose, so
    // results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, {0.0f, 0.25f, 0.5f, 1}},
        {Ease::InSine, {0.0f, 0.0761204675f, 0.292893219f, 1}},
        {Ease::OutSine, {0.0f, 0.382683432f, 0.707106781f, 1}},
        {Ease::InOutSine, {0.0f, 0.146446609f, 0.5f, 1}},
        {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 1}},
        {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 1}},
        {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 1}},
        {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 1}},
        {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 1}},
        {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 1}},
        {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 1}},
        {Ease::OutQuart, {0.0f, 0.68359375f, 0.9375f, 1}},
        {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 1}},
        {Ease::InBack, {0.0f, -0.0641365625f, -0.0876975f, 1}},
        {Ease::OutBack, {0.0f, 0.817409688f, 1.0876975f, 1}},
        {Ease::InOutBack, {0.0f, -0.0996818437f, 0.5f, 1}},
        {Ease::InElastic, {0.0f, -0.00552427173f, -0.015625f, 1}},
        {Ease::OutElastic, {0.0f, 0.911611652f, 1.015625f, 1}},
        {Ease::InOutElastic, {0.0f, 0.0119694444f, 0.5f, 1}},
        {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 1}},
        {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 1}},
        {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 1}},
    };
    // A newly added ease without a row here stops the test instead of going untested.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(mc::kEaseCount));
    const float xs[4] = {0, 0.25f, 0.5f, 1};
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(mc::EaseValue(c.ease, xs[i]), c.at[i], 1e-6f)
                << mc::EaseName(c.ease) << " at " << xs[i];
}

TEST(Ease, ClampsOutsideTheUnitRange) {
    // Without clamping the input, OutBack at -1 would be far below zero and InQuad at 3 would give
    // 9.
    EXPECT_EQ(mc::EaseValue(Ease::OutBack, -1), mc::EaseValue(Ease::OutBack, 0));
    EXPECT_EQ(mc::EaseValue(Ease::InQuad, 3), 1.0f);
}

TEST(Ease, NamesRoundTrip) {
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < mc::kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(mc::ParseEase(mc::EaseName(e), parsed)) << i;
        EXPECT_EQ(parsed, e);
    }
    // Starts at something other than Linear, so a failed parse that reset its output to Linear
    // would show.
    Ease unchanged = Ease::OutQuad;
    EXPECT_FALSE(mc::ParseEase("OutWobble", unchanged));
    EXPECT_EQ(unchanged, Ease::OutQuad);
}

TEST(EaseCurve, KeysFromData) {
    struct Case {
        const char* json;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"[[0, 0], [1, 2]]", 0.5f, 1.0f},                   // two bare keys: a straight line
        {"[[0, 0], [1, 2]]", -1.0f, 0.0f},                  // held before the first key
        {"[[0, 0], [1, 2]]", 5.0f, 2.0f},                   // and after the last
        {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.5f, 0.5f},       // flat tangents: smoothstep
        {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {"[[0, 0], [0.5, 1], [1, 0]]", 0.5f, 1.0f},         // passes through every key
        {"\"InQuad\"", 0.5f, 0.25f},                        // an ease name, sampled
    };
    for (const Case& c : cases) {
        // The tolerance below is loose because a curve made from an ease name is sampled, not
        // computed from the formula.
        mc::EaseCurve curve = mc::EaseCurve::FromJson(nlohmann::json::parse(c.json), "curve");
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 2e-3f) << c.json << " at " << c.t;
    }
}

TEST(EaseCurve, BrokenDataNamesTheField) {
    // In order: not a list, a key without a value, a value that is no number, times running
    // backwards, an unknown ease name. All are valid JSON, so the parser accepts them and the
    // error must come from FromJson.
    const char* bad[] = {"{}", "[[0]]", "[[0, \"a\"]]", "[[1, 0], [0, 1]]", "\"Wobbly\""};
    for (const char* json : bad) {
        try {
            mc::EaseCurve::FromJson(nlohmann::json::parse(json), "spinAnimCurve[0]");
            ADD_FAILURE() << json << " was accepted";
        } catch (const mc::DataError& e) {
            // The message must carry the field path passed in, so whoever edits the data can find
            // the bad entry.
            EXPECT_NE(std::string(e.what()).find("spinAnimCurve[0]"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
