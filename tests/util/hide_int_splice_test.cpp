/*
 * Checks that constructing a hidden integer advances the shared random stream by exactly one step
 * while reading leaves it alone, and that cutting a run out of a list both returns the run and
 * shrinks the list.
 */
#include <gtest/gtest.h>

#include "util/hide_int.h"
#include "util/rng.h"
#include "util/splice.h"

namespace {

TEST(HideIntTest, ReadsBackWhatWasWrittenAndDrawsOncePerWrite) {
    Rng::Init(12345);
    HideInt counter(7);
    EXPECT_EQ(counter.n(), 7);
    EXPECT_EQ(Rng::stream.r, Rng::NextState(12345));
    const uint32_t before = Rng::stream.r;
    EXPECT_EQ(counter.n(), 7) << "reading draws nothing";
    EXPECT_EQ(Rng::stream.r, before);
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
    for (const int32_t value : {0, -1, 2147483647, -2147483647 - 1, 42}) {
        counter.SetN(value);
        EXPECT_EQ(counter.n(), value);
    }
}

TEST(SpliceTest, CutsRunsOutOfAList) {
    struct Case {
        int start, size;
        std::vector<int> cut, left;
    };
    const Case cases[] = {
        {0, 5, {1, 2, 3, 4, 5}, {}},  // the whole list
        {1, 2, {2, 3}, {1, 4, 5}},
        {3, 10, {4, 5}, {1, 2, 3}},   // past the end: cut at the end
        {5, 1, {}, {1, 2, 3, 4, 5}},
        {-2, 3, {1}, {2, 3, 4, 5}},  // before the start: only the part inside
        {2, 0, {}, {1, 2, 3, 4, 5}},
        {1, 2147483647, {2, 3, 4, 5}, {1}},
    };
    // In the last row start + size, 1 + 2147483647, does not fit an int, so the end cannot be
    // found by plain int addition.
    for (const Case& c : cases) {
        std::vector<int> source{1, 2, 3, 4, 5};
        EXPECT_EQ(Splice(source, c.start, c.size), c.cut) << c.start << "+" << c.size;
        EXPECT_EQ(source, c.left) << c.start << "+" << c.size;
    }
}

}  // namespace
