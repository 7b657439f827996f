/*
 * Pins the random generator to exact numbers, from the bare state step up to weighted choices and
 * deck deals. Most tests write a state straight into the shared Rng::stream, draw, and compare, so
 * the state has to be written again before the next draw. A draw steps first and then scales the
 * new state by MAX_RATIO: 0x80000000 steps to 0x90000000, which gives u = 0.5625. BEFORE_ALL_ONES
 * gives u = 1.0, where an index of u * n would land one past the end.
 */
#include "util/rng.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <set>

namespace {

// The state whose successor is 0xFFFFFFFF, the one state that draws exactly 1.0.
constexpr uint32_t BEFORE_ALL_ONES = 0x0F15B80E;

class RngTest : public ::testing::Test {
protected:
    // The stream is static, so without this a test would start from the state the one before it
    // left.
    void SetUp() override { Rng::Reset(); }
};

TEST_F(RngTest, MaxRatioIsTheDoubleNearestOneOverTwoToThe32MinusOne) {
    // Comparing bits allows no rounding slack. The exponent field 0x3DF is 991, so the scale is
    // 2^(991-1023) = 2^-32, and the single mantissa bit adds a factor of 1 + 2^-32.
    EXPECT_EQ(std::bit_cast<uint64_t>(Rng::MAX_RATIO), 0x3DF0000000100000ULL);
}

TEST_F(RngTest, StateStepsMatchHandComputedValues) {
    struct Case {
        uint32_t from;
        uint32_t to;
    };
    const Case cases[] = {
        {1, 0x02640011},           // 0x00200001, then 0x00240001, then 0x02640011
        {0x02640011, 0x04848123},
        {0x80000000, 0x90000000},  // the left shifts lose the top bit entirely
        {5, 0x0BF40055},
        {0, 0},                    // zero is a fixed point
        {BEFORE_ALL_ONES, 0xFFFFFFFF},
    };
    // The rows agree with three xor-shifts: left 21, right 3, left 4. From 0x0F15B80E these give
    // 0x0ED5B80E, 0x0F0F0F0F and 0xFFFFFFFF. The pure function and the stream's own step must give
    // the same result.
    for (const Case& c : cases) {
        EXPECT_EQ(Rng::NextState(c.from), c.to) << std::hex << c.from;
        Rng::stream.r = c.from;
        Rng::Step(1);
        EXPECT_EQ(Rng::stream.r, c.to);
    }
}

TEST_F(RngTest, DrawsFromKnownStates) {
    struct Case {
        const char* what;
        uint32_t state;
        int n;
        int expected;
    };
    const Case cases[] = {
        {"GetInt(10) from 1", 1, 10, 0},            // u = 0.0093383...
        {"GetInt(10) from 0x80000000", 0x80000000, 10, 5},  // u = 0.5625
        {"GetInt(1) is 0", 0x80000000, 1, 0},
        {"GetInt(0) is 0", 0x80000000, 0, 0},
        {"GetInt(10) at the all-ones state stays inside", BEFORE_ALL_ONES, 10, 9},
        {"GetInt(1) at the all-ones state stays inside", BEFORE_ALL_ONES, 1, 0},
    };
    // GetInt(0) and GetInt(1) have only one possible answer but still use up a step, so the number
    // of draws does not depend on n.
    for (const Case& c : cases) {
        Rng::stream.r = c.state;
        EXPECT_EQ(Rng::GetInt(c.n), c.expected) << c.what;
        EXPECT_EQ(Rng::stream.r, Rng::NextState(c.state)) << c.what << ": exactly one step";
    }
    Rng::stream.r = BEFORE_ALL_ONES;
    EXPECT_EQ(Rng::GetInt1(10), 10);
    Rng::stream.r = BEFORE_ALL_ONES;
    EXPECT_EQ(Rng::Unit(), 1.0);  // the value itself is kept as it is
}

TEST_F(RngTest, FloatsAndCoinFlip) {
    Rng::stream.r = 0x80000000;  // u = 0.5625 exactly representable after the step
    EXPECT_FLOAT_EQ(Rng::GetFloat(8.0f), 4.5f);
    Rng::stream.r = 0x80000000;
    EXPECT_FLOAT_EQ(Rng::GetFloat(2.0f, 6.0f), 2.0f + 0.5625f * 4.0f);
    Rng::stream.r = 0x80000000;
    // The two states lie on either side of one half: 0.5625 gives false, 0.0093 gives true.
    EXPECT_FALSE(Rng::CoinFlip());
    Rng::stream.r = 1;
    EXPECT_TRUE(Rng::CoinFlip());
    Rng::stream.r = BEFORE_ALL_ONES;
    EXPECT_EQ(Rng::GetFloat(3.0f), 3.0f);  // floats may reach n, as specified
}

TEST_F(RngTest, InitAndSeeding) {
    Rng::Init(5);
    EXPECT_EQ(Rng::stream.r, 5u);
    EXPECT_EQ(Rng::stream.seed, 5u);
    // Zero steps to itself, so a stream seeded with it would stay at zero. Init picks another
    // state and records that one as the seed.
    Rng::Init(0);
    EXPECT_NE(Rng::stream.r, 0u);
    EXPECT_EQ(Rng::stream.seed, Rng::stream.r);
    Rng::Step(0);
    Rng::Step(-3);
    EXPECT_EQ(Rng::stream.seed, Rng::stream.r) << "Step of n <= 0 does nothing";
}

TEST_F(RngTest, TransformIsStableAndDrawsNothing) {
    // 77 is only a marker: Transform works from its own argument, so the stream must still hold 77
    // at the end.
    Rng::stream.r = 77;
    const int first = Rng::Transform(1, 10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Rng::Transform(1, 10), first);
    EXPECT_EQ(Rng::Transform(0x80000000, 10), 5);
    EXPECT_EQ(Rng::Transform(BEFORE_ALL_ONES, 5), 4) << "kept inside its range";
    EXPECT_EQ(Rng::stream.r, 77u);
}

TEST_F(RngTest, PicksStayInsideTheirListAtTheAllOnesState) {
    const std::vector<int> list{10, 20, 30};
    // With u = 1.0 and three elements the plain index would be 3; it has to come out as 2, the
    // element 30.
    Rng::stream.r = BEFORE_ALL_ONES;
    EXPECT_EQ(Rng::Pick(list), 30);
    EXPECT_EQ(Rng::TransformPick(BEFORE_ALL_ONES, list), 30);
    std::vector<int> pluckFrom = list;
    Rng::stream.r = BEFORE_ALL_ONES;
    EXPECT_EQ(Rng::Pluck(pluckFrom), 30);
    EXPECT_EQ(pluckFrom, (std::vector<int>{10, 20}));
    Rng::stream.r = 1;
    EXPECT_EQ(Rng::Pick(list), 10);
}

TEST_F(RngTest, WeightedChoice) {
    const float zeroOne[] = {0, 1};
    const float oneZero[] = {1, 0};
    // A weight of zero must not be chosen even at the ends of the range, such as u = 1.0 with {1,
    // 0}, where the scaled draw equals the whole total.
    for (uint32_t state : {1u, 0x80000000u, 0x12345678u, BEFORE_ALL_ONES}) {
        Rng::stream.r = state;
        EXPECT_EQ(Rng::GetWeighted(zeroOne), 1);
        Rng::stream.r = state;
        EXPECT_EQ(Rng::GetWeighted(oneZero), 0);
    }
    EXPECT_EQ(Rng::GetWeighted({}), -1);
    const float thirds[] = {1, 1, 1};
    Rng::stream.r = 0x80000000;  // u = 0.5625: a = 1.6875 falls in the second third
    EXPECT_EQ(Rng::GetWeighted(thirds), 1);
}

TEST_F(RngTest, DisplaceDrawsXThenY) {
    Rng::stream.r = 1;
    const Vec3 moved = Rng::Displace(Vec3(10, 20, 3), 4);
    Rng::stream.r = 1;
    // Separate statements fix the order of the draws, x before y; as arguments of one constructor
    // call their order would be unspecified. Each offset runs from -4 to 4.
    const float dx = Rng::GetFloat(8.0f) - 4;
    const float dy = Rng::GetFloat(8.0f) - 4;
    EXPECT_FLOAT_EQ(moved.x, 10 + dx);
    EXPECT_FLOAT_EQ(moved.y, 20 + dy);
    EXPECT_FLOAT_EQ(moved.z, 3);
}

TEST_F(RngTest, DeckPickDealsEveryElementBeforeRefilling) {
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    // The deck holds positions in the list that are still to be dealt, not the elements
    // themselves.
    std::vector<int> deck{0, 1, 2, 3};
    Rng::Init(12345);
    std::set<char> dealt;
    char last = 0;
    for (int i = 0; i < 4; ++i) {
        last = Rng::DeckPick(list, deck, true);
        dealt.insert(last);
    }
    EXPECT_EQ(dealt.size(), 4u);
    ASSERT_EQ(deck.size(), 3u) << "refilled without the position just dealt";
    for (const int index : deck) EXPECT_NE(list[size_t(index)], last);

    // A deck of one position forces the result. With false the refill takes in position 2 again,
    // hence four entries rather than three.
    std::vector<int> repeatsAllowed{2};
    EXPECT_EQ(Rng::DeckPick(list, repeatsAllowed, false), 'c');
    EXPECT_EQ(repeatsAllowed.size(), 4u);
}

TEST_F(RngTest, EmptyListsGiveDefaultsWithoutCrashing) {
    const std::vector<int> empty;
    std::vector<int> deck;
    EXPECT_EQ(Rng::Pick(empty), 0);
    EXPECT_EQ(Rng::TransformPick(3, empty), 0);
    EXPECT_EQ(Rng::DeckPick(empty, deck, true), 0);
}

}  // namespace
