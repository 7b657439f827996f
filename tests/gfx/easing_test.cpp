/*
 * Checks the easing functions in three ways: against values worked out by hand, at both ends of a
 * move, and along the whole path of two moves that return to their start. An easing takes the step
 * t, the start b, the change c and the length d, and gives the place at that step. The first two
 * tests fetch the functions by name, so they check the name lookup as well.
 */
#include "gfx/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* FAMILIES[] = {"Quad", "Cubic", "Quart", "Quint", "Sine",
                                    "Expo", "Circ", "Elastic", "Bounce", "Back"};
constexpr const char* VARIANTS[] = {"EaseIn", "EaseOut", "EaseInOut", "EaseOutIn"};

// Values worked out by hand for a move from 0 by 10 over 4 steps.
TEST(EasingTest, HandComputedValues) {
    struct Case {
        const char* name;
        double t;
        double expected;
    };
    // An Out value mirrors its In partner as c - In(d - t). BounceEaseIn at 3 is 10 less
    // BounceEaseOut at 1: 10 - 4.7265625 = 5.2734375.
    const Case cases[] = {
        {"Linear", 1, 2.5},
        {"QuadEaseIn", 2, 2.5},          {"QuadEaseOut", 2, 7.5},
        {"QuadEaseInOut", 1, 1.25},      {"QuadEaseInOut", 3, 8.75},
        {"CubicEaseIn", 2, 1.25},        {"CubicEaseOut", 2, 8.75},
        {"QuartEaseIn", 2, 0.625},       {"QuartEaseOut", 2, 9.375},
        {"QuintEaseIn", 2, 0.3125},      {"QuintEaseOut", 2, 9.6875},
        {"SineEaseIn", 2, 2.9289321881}, {"SineEaseOut", 2, 7.0710678119},
        {"SineEaseInOut", 1, 1.4644660941},
        {"ExpoEaseIn", 2, 0.3125},       {"ExpoEaseOut", 2, 9.6875},
        {"CircEaseIn", 2, 1.3397459622}, {"CircEaseOut", 2, 8.6602540378},
        {"ElasticEaseOut", 1, 9.1161165235},  // 10 - 10 * 2^-2.5 / 2
        {"ElasticEaseIn", 3, 0.8838834765},   // 10 * 2^-2.5 / 2
        {"BounceEaseOut", 1, 4.7265625},      // 10 * 7.5625 / 16
        {"BounceEaseIn", 3, 5.2734375},
        {"BackEaseIn", 2, -0.876975},         // 2.5 * (2.70158 / 2 - 1.70158)
        {"BackEaseOut", 2, 10.876975},
        {"QuadEaseOutIn", 1, 3.75},           // Out(2, 0, 5, 4)
        {"QuadEaseOutIn", 3, 6.25},           // In(2, 5, 5, 4)
        {"QuadEaseOutIn", 2, 5},
    };
    for (const Case& c : cases) {
        const EaseFunction ease = Easing::ByName(c.name);
        ASSERT_NE(ease, nullptr) << c.name;
        EXPECT_NEAR(ease(c.t, 0, 10, 4), c.expected, 1e-9) << c.name << " at " << c.t;
    }
}

TEST(EasingTest, EveryPennerMoveStartsAtBAndEndsAtBPlusC) {
    // The names are joined from the two tables, so a name the lookup lacks fails with that name in
    // the message. The change is negative, from 3 by -8 to -5, which would show up code that took
    // c for the end place.
    for (const char* family : FAMILIES) {
        for (const char* variant : VARIANTS) {
            const std::string name = std::string(family) + variant;
            const EaseFunction ease = Easing::ByName(name);
            ASSERT_NE(ease, nullptr) << name;
            EXPECT_NEAR(ease(0, 3, -8, 12), 3, 1e-3) << name;
            EXPECT_NEAR(ease(12, 3, -8, 12), -5, 1e-3) << name;
        }
    }
    // Expo is exact at its ends, not just near them.
    EXPECT_EQ(Easing::ExpoEaseIn(0, 3, 5, 7), 3);
    EXPECT_EQ(Easing::ExpoEaseOut(7, 3, 5, 7), 8);
    EXPECT_EQ(Easing::ByName("QuadEaseSideways"), nullptr);
}

TEST(EasingTest, NopeAndStabGoThereAndBack) {
    struct Case {
        EaseFunction ease;
        double d;
        std::vector<double> values;  // at t = 1 .. d - 1
    };
    // Nope climbs to half the change at half time, 5 at step 2 of 4, and comes back. Stab has the
    // full change at a quarter of the time, step 2 of 8, then follows c * (1 - t / d): at step 3
    // that is 10 * 5 / 8 = 6.25.
    const Case cases[] = {
        {Easing::Nope, 4, {2.5, 5, 2.5}},
        {Easing::Stab, 8, {5, 10, 6.25, 5, 3.75, 2.5, 1.25}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.ease(double(i + 1), 0, 10, c.d), c.values[i]) << i + 1;
        }
        EXPECT_DOUBLE_EQ(c.ease(c.d, 0, 10, c.d), 0) << "back at the start";
    }
}

}  // namespace
