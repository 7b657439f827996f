/*
 * Pins down the grid coordinate type: stepping, arithmetic, hashing, neighbour order and the
 * reading of path texts. The grid's y grows downwards, so UP lowers y. Most tests walk a table of
 * cases through one loop, and a new case is just a new row. The path tests send each text through
 * both TryParsePath and ParsePath, which have to agree: the same points on success, an empty list
 * on failure.
 */
#include "world/pos.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using Dir = TileDir;

TEST(PosTest, StepsAndDirections) {
    struct Case {
        Pos from;
        Dir d;
        int step;
        Pos expected;
    };
    const Case cases[] = {
        {{4, 4}, Dir::UP, 2, {4, 2}},   {{4, 4}, Dir::DOWN, 1, {4, 5}},
        {{4, 4}, Dir::RIGHT, 3, {7, 4}}, {{4, 4}, Dir::LEFT, 1, {3, 4}},
        {{4, 4}, Dir::NONE, 5, {4, 4}},  {{4, 4}, Dir::UP | Dir::LEFT, 1, {4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.Dir(c.d, c.step), c.expected);
        Pos inPlace = c.from;
        inPlace.Step(c.d, c.step);
        EXPECT_EQ(inPlace, c.expected);
        // DirTo can undo only a real move. The UP|LEFT row stays in place, where DirTo gives NONE
        // and not the combined value, so rows that do not move are left out.
        if (c.expected != c.from && c.step == 1) {
            EXPECT_EQ(c.from.DirTo(c.expected), c.d);
        }
    }
    EXPECT_EQ(Pos(2, 2).DirTo({2, 2}), Dir::NONE);
    EXPECT_EQ(Pos(2, 2).DirTo({3, 3}), Dir::NONE);
    EXPECT_EQ(Pos(2, 2).DirTo({2, -9}), Dir::UP);
}

// One call moves one cell along one axis, so the order of the tests shapes longer walks: from
// (5,5) to (9,9) repeated steps go down to (5,9) and then right, while towards (9,0) they go right
// to (9,5) and then up.
TEST(PosTest, StepTowardsTriesXDownThenYUpThenXUpThenYDown) {
    struct Case {
        Pos from, dest, expected;
    };
    const Case cases[] = {
        {{5, 5}, {0, 9}, {4, 5}},  // dest.x < x first even though y differs too
        {{5, 5}, {9, 9}, {5, 6}},  // y < dest.y before x < dest.x
        {{5, 5}, {9, 5}, {6, 5}},
        {{5, 5}, {9, 0}, {6, 5}},  // x < dest.x before dest.y < y
        {{5, 5}, {5, 0}, {5, 4}},
        {{5, 5}, {5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        Pos p = c.from;
        p.Step(c.dest);
        EXPECT_EQ(p, c.expected) << c.dest.ToString();
    }
}

TEST(PosTest, ArithmeticDistanceAndText) {
    EXPECT_EQ(Pos(3, -2) + Pos(1, 1), Pos(4, -1));
    EXPECT_EQ(Pos(3, -2) - Pos(1, 1), Pos(2, -3));
    EXPECT_EQ(Pos(3, -2) * 3, Pos(9, -6));
    EXPECT_EQ(Pos(7, -7) / 2, Pos(3, -3)) << "truncates towards zero";
    EXPECT_EQ(Pos(7, -7) / 0, Pos(7, -7));
    EXPECT_EQ(Pos(1, 1).DistTo({4, -3}), 7);
    EXPECT_TRUE(Pos(1, 5).Aligned({1, 9}));
    EXPECT_FALSE(Pos(1, 5).Aligned({2, 9}));
    EXPECT_EQ(Pos(3, -2).ToString(), "(3,-2)");
    EXPECT_EQ(Pos(-10, 0).ToString(), "(-10,0)");
    // Scale 16, offsets 1 and 2, depth 5: x is 2*16+1 = 33, and y is negated before its offset,
    // -3*16+2 = -46.
    const Vec3 v = Pos(2, 3).ToVector3(16, 1, 2, 5);
    EXPECT_EQ(v, Vec3(33, -46, 5));
}

TEST(PosTest, HashSeparatesSwappedAndNegativeCoordinates) {
    std::unordered_set<Pos> cells;
    for (int x = -20; x <= 20; ++x)
        for (int y = -20; y <= 20; ++y) cells.insert({x, y});
    EXPECT_EQ(cells.size(), 41u * 41u);
    // A set keeps unequal cells apart even when their hashes collide, so the size above does not
    // show this; the swapped pair has to be compared by hash.
    EXPECT_NE(std::hash<Pos>()({1, 2}), std::hash<Pos>()({2, 1}));
}

TEST(PosTest, NeighboursClockwiseFromAbove) {
    const Pos p(5, 5);
    EXPECT_EQ(p.GetNeighbours(false, false),
              (std::vector<Pos>{{5, 4}, {6, 5}, {5, 6}, {4, 5}}));
    EXPECT_EQ(p.GetNeighbours(true, true),
              (std::vector<Pos>{{5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {4, 5}, {4, 4},
                                {5, 5}}));
}

// With loop set, a path that ends on its start loses the repeated last point. An open path gets
// its inner points appended in reverse, so (0,0) (2,0) (2,2) (0,2) goes on with (2,2) (2,0) and
// wraps round to the start without a jump. Empty text is valid and gives no points.
TEST(PosTest, ParsePathReadsPointsAndLoops) {
    struct Case {
        const char* text;
        bool loop;
        std::vector<Pos> expected;
    };
    const Case cases[] = {
        {"[1,1]>[4,1]>[4,3]>[1,1]", true, {{1, 1}, {4, 1}, {4, 3}}},
        {"[1,1]>[4,1]>[4,3]>[1,1]", false, {{1, 1}, {4, 1}, {4, 3}, {1, 1}}},
        {"[0,0]>[2,0]>[2,2]>[0,2]", true, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {2, 2}, {2, 0}}},
        {"[0,0]>[2,0]>[2,2]>[0,2]", false, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"[0,0][2,0][2,2]", true, {{0, 0}, {2, 0}, {2, 2}, {2, 0}}},  // back to back
        {"[3,5]>[3,9]", true, {{3, 5}, {3, 9}}},  // two points are never looped
        {"[5,-3]", true, {{5, -3}}},
        {"[ 3, 5 ]>[+2,-0]", false, {{3, 5}, {2, 0}}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        std::vector<Pos> points;
        std::string error;
        EXPECT_TRUE(Pos::TryParsePath(c.text, c.loop, points, &error)) << c.text << ": " << error;
        EXPECT_EQ(points, c.expected) << c.text;
        EXPECT_EQ(Pos::ParsePath(c.text, c.loop), c.expected) << c.text;
    }
    // Both legs are 4 cells long, so the result is the length of a single leg and not the sum of
    // 8.
    EXPECT_EQ(Pos::ParsePathDist("[3,5]>[3,9]>[7,9]"), 4);
    EXPECT_EQ(Pos::ParsePathDist("[3,5]"), 0);
}

TEST(PosTest, ParsePathReportsBrokenTextsWithoutReadingPastThem) {
    struct Case {
        std::string text;
        const char* errorPart;
    };
    const Case cases[] = {
        {"[a,1]", "unreadable number 'a'"},
        {"[1,]", "unreadable number ''"},
        {"[1,2", "unfinished point"},
        {"[1,2]>[3", "unfinished point"},
        {"[5]", "without a comma"},
        {"[1,2,3]", "more than two numbers"},
        {"[99999999999,1]", "unreadable number"},
        {"[1,2]x", "unfinished point"},
        {",", "unreadable number"},
        {"]]]]", "unreadable number"},
        {"[1," + std::string(1 << 20, '7') + "]", "unreadable number '777777777777777777777777...'"},
    };
    for (const Case& c : cases) {
        // The list starts with a leftover point to show that a failed parse clears it. Texts such
        // as "[1,2]x" also prove that points read before the error are not handed out.
        std::vector<Pos> points{{9, 9}};
        std::string error;
        EXPECT_FALSE(Pos::TryParsePath(c.text, true, points, &error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text.substr(0, 40) << ": " << error;
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(Pos::ParsePath(c.text, true).empty());
    }
}

}  // namespace
