#include "game/state_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/rng.h"

namespace {

std::string HashOf(const std::function<void(StateHash&)>& feed) {
    StateHash hash;
    feed(hash);
    return hash.Hex();
}

TEST(StateHashTest, IsFnv1a64) {
    // Published FNV-1a 64 values.
    EXPECT_EQ(HashOf([](StateHash&) {}), "cbf29ce484222325");
    EXPECT_EQ(HashOf([](StateHash& h) { h.AddBytes("a", 1); }), "af63dc4c8601ec8c");
    EXPECT_EQ(HashOf([](StateHash& h) { h.AddBytes("foobar", 6); }), "85944171f73967e8");
}

TEST(StateHashTest, PositionsCountTo1Over256AndFieldsStaySeparate) {
    const auto at = [](float x) { return HashOf([x](StateHash& h) { h.AddPosition({x, 2, 0}); }); };
    EXPECT_EQ(at(1.0f), at(1.0f + 1.0f / 1024));   // below the rounding step
    EXPECT_NE(at(1.0f), at(1.0f + 1.0f / 256));    // one step
    EXPECT_NE(at(1.0f), at(-1.0f));
    // Lengths go in, so "ab" + "c" and "a" + "bc" differ; so does the order of cells.
    EXPECT_NE(HashOf([](StateHash& h) { h.AddString("ab"); h.AddString("c"); }),
              HashOf([](StateHash& h) { h.AddString("a"); h.AddString("bc"); }));
    EXPECT_NE(HashOf([](StateHash& h) { h.AddCell({1, 2}); }), HashOf([](StateHash& h) { h.AddCell({2, 1}); }));
    // Values no integer holds hash without undefined conversions.
    for (float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), 3e38f}) {
        EXPECT_EQ(HashOf([odd](StateHash& h) { h.AddUnits(odd); }).size(), 16u);
    }
}

TEST(StateHashTest, TheRandomStreamStateCounts) {
    Rng::Init(5);
    const std::string before = HashOf([](StateHash& h) { h.AddRng(); });
    Rng::Unit();
    EXPECT_NE(HashOf([](StateHash& h) { h.AddRng(); }), before);
    Rng::Reset();
}

}  // namespace
