/*
 * Checks the lookup tables and conversions that tiles share: directions, rotations, worlds, and
 * the mapping between grid cells and world units. Grid y grows downwards and world y upwards, with
 * 16 units to a cell, and many expected values follow from that. The direction tables are compared
 * with each other as well as with fixed values, so changing one alone breaks a test. The
 * conversions depend on a shared origin in MapStatics, which ProtectPhys shifts.
 */
#include "world/tile_statics.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "world/map_statics.h"

namespace {

using T = TileStatics;
using Dir = TileDir;
using World = TileWorld;

// The origin shift is global to the process. Resetting it on both sides keeps a shift made here
// out of later tests, and one made elsewhere out of these.
class TileStaticsTest : public ::testing::Test {
protected:
    void SetUp() override { MapStatics::ResetStatics(); }
    void TearDown() override { MapStatics::ResetStatics(); }
};

// Where a rotation sends the "up" vector of a sprite.
Vec3 Turned(const Quat& q) { return q * Vec3(0, 1, 0); }

// Compares with a tolerance, because turning a vector by a quaternion leaves small rounding
// errors.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(TileStaticsTest, DirectionTablesAgree) {
    struct Row {
        Dir d;
        int index;
        Dir opposite;
        Dir branches;
        const char* name;
        Vec3 step;
        Pos gridStep;
    };
    // The branches column holds the two directions at right angles to the row's own: 10 is
    // RIGHT|LEFT (2+8) for the vertical rows and 5 is UP|DOWN (1+4) for the horizontal ones.
    const Row rows[] = {
        {Dir::UP, 0, Dir::DOWN, Dir(10), "Up", {0, 1, 0}, {0, -1}},
        {Dir::RIGHT, 1, Dir::LEFT, Dir(5), "Right", {1, 0, 0}, {1, 0}},
        {Dir::DOWN, 2, Dir::UP, Dir(10), "Down", {0, -1, 0}, {0, 1}},
        {Dir::LEFT, 3, Dir::RIGHT, Dir(5), "Left", {-1, 0, 0}, {-1, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(T::DIR_TO_INT[row.d], row.index) << row.name;
        EXPECT_EQ(T::INT_TO_DIR[size_t(row.index)], row.d);
        EXPECT_EQ(int(row.d), 1 << row.index);
        EXPECT_EQ(T::FLIP_DIR[row.d], row.opposite);
        EXPECT_EQ(T::FLIP_DIR[T::FLIP_DIR[row.d]], row.d) << "opposite of the opposite";
        EXPECT_EQ(T::BRANCH_DIR[row.d], row.branches);
        EXPECT_STREQ(T::DIR_TO_STRING[row.d], row.name);
        EXPECT_EQ(T::DIR_TO_STEP[row.d], row.step);
        EXPECT_EQ(Pos(0, 0).Dir(row.d), row.gridStep);
        // The world step and the grid step agree once the grid's downward y is undone.
        EXPECT_EQ(Vec3(float(row.gridStep.x), float(-row.gridStep.y), 0), row.step);
        EXPECT_EQ(T::DirOffset(row.d, 3), row.step * 3.0f);
        // A sprite pointing up, given ROT[i], points in the direction of index i.
        ExpectNear(Turned(T::ROT[size_t(row.index)]), row.step, row.name);
        EXPECT_EQ(T::DIR_TO_ROT[row.d], T::ROT[size_t(row.index)]);
    }
    // NONE has index -1, which must not be used to index ROT; DIR_TO_ROT gives it the unturned
    // ROT[0] instead. Combined directions get a zero offset, not a diagonal one.
    EXPECT_EQ(T::DIR_TO_INT[Dir::NONE], -1);
    EXPECT_EQ(T::FLIP_DIR[Dir::NONE], Dir::NONE);
    EXPECT_STREQ(T::DIR_TO_STRING[Dir::NONE], "none");
    EXPECT_EQ(T::DIR_TO_ROT[Dir::NONE], T::ROT[0]);
    EXPECT_EQ(T::DirOffset(Dir::NONE, 3), Vec3(0, 0, 0));
    EXPECT_EQ(T::DirOffset(Dir::UP | Dir::RIGHT, 3), Vec3(0, 0, 0));
}

TEST_F(TileStaticsTest, RotationsCompose) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Turned vectors are compared and not the quaternions, since a product can come out
            // negated and still be the same rotation: two half turns give minus the identity.
            // Indices wrap at four, so 3+2 equals ROT[1].
            const Vec3 composed = Turned(T::ROT[size_t(i)] * T::ROT[size_t(j)]);
            ExpectNear(composed, Turned(T::ROT[size_t((i + j) % 4)]),
                       std::to_string(i) + "+" + std::to_string(j));
        }
        // Each rotation and its inverse give the identity.
        const Quat back = T::ROT[size_t(i)] * T::ROT[size_t((4 - i) % 4)];
        ExpectNear(Turned(back), Vec3(0, 1, 0), "inverse of " + std::to_string(i));
    }
    ExpectNear(T::FLIPPEDX * Vec3(1, 0, 0), Vec3(-1, 0, 0), "mirror left-right");
    ExpectNear(T::FLIPPEDX * Vec3(0, 1, 0), Vec3(0, 1, 0), "mirror keeps up");
}

TEST_F(TileStaticsTest, WorldTables) {
    struct Row {
        World w;
        const char* name;
        World opposite;
        int scale;
        Vec2 cast;
        const char* track;
    };
    const Row rows[] = {
        {World::A, "A", World::B, 1, {0, -1}, "trackA"},
        {World::B, "B", World::A, -1, {0, 1}, "trackB"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(T::WorldString(row.w), row.name);
        EXPECT_EQ(T::FLIP_WORLD[row.w], row.opposite);
        EXPECT_EQ(T::FLIP_WORLD[T::FLIP_WORLD[row.w]], row.w);
        EXPECT_EQ(T::WORLD_SCALE[row.w], row.scale);
        EXPECT_EQ(T::CAST_DIR[row.w], row.cast);
        EXPECT_STREQ(T::music[row.w], row.track);
    }
    EXPECT_STREQ(T::WorldString(World::C), "C");
    EXPECT_EQ(T::FLIP_WORLD[World::C], World::C);
    for (const int w : {0, 3, 5, 8, -1}) {
        EXPECT_STREQ(T::WorldString(w), "") << w;
    }
}

TEST_F(TileStaticsTest, GridToWorldConversions) {
    EXPECT_EQ(T::ScreenVec(0, 0), Vec3(8.05f, -7.95f, 0));
    // The fractions are added to the cell before scaling: x is 2.5*16+8 = 48, y is -(0.75*16+8) =
    // -20, and both then get the 0.05 offset.
    EXPECT_EQ(T::ScreenVec(Pos(2, 1), 0.5f, -0.25f), Vec3(48.05f, -20 + 0.05f, 0));
    // The rectangle is the 16-unit cell inset by 0.05 on each side, from 16.05 to 31.95 in x; its
    // y is the lower edge, -48+0.05.
    const Rect cell = T::RectAtTile(1, 2);
    EXPECT_FLOAT_EQ(cell.x, 16.05f);
    EXPECT_FLOAT_EQ(cell.y, -47.95f);
    EXPECT_FLOAT_EQ(cell.width, 15.9f);
    // Just left of and above the origin lies cell (-1,-1), so PosVec has to round down; truncation
    // would give (0,0).
    EXPECT_EQ(T::PosVec(Vec3(-0.01f, 0.01f, 0)), Pos(-1, -1));
    EXPECT_EQ(MapStatics::ScreenVec(Vec3(1, 2, 3)), Vec3(1, -2, 3));
}

TEST_F(TileStaticsTest, PosVecUndoesScreenVecUnderEveryOriginShift) {
    const Vec3 shifts[] = {{0, 0, 0}, {-800, 0, 0}, {-1600, 800, 0}, {800, -2400, 5}, {0.5f, -0.25f, 0}};
    for (const Vec3& shift : shifts) {
        // Each shift starts from a reset origin, so the last check can compare with that one shift
        // alone.
        MapStatics::ResetStatics();
        MapStatics::ProtectPhys(shift);
        for (int x = -70; x <= 70; x += 7) {
            for (int y = -40; y <= 40; y += 3) {
                ASSERT_EQ(T::PosVec(T::ScreenVec(x, y)), Pos(x, y)) << shift.x << "," << shift.y;
            }
        }
        EXPECT_EQ(T::ScreenVec(0, 0), Vec3(8.05f, -7.95f, 0) + shift);
    }
}

// Whole intervals come off while the value is above limit plus interval, here 34. So 50 goes to 42
// and then 34 and stops there, 35 drops to 27, and 34 stays. An interval of 0 returns the value
// unchanged.
TEST_F(TileStaticsTest, NibbleDist) {
    struct Case {
        float value, interval, limit, expected;
    };
    const Case cases[] = {
        {50, 8, 26, 34}, {20, 8, 26, 20}, {26, 8, 26, 26}, {27, 8, 26, 27},
        {35, 8, 26, 27}, {34, 8, 26, 34}, {5000, 8, 26, 32}, {50, 0, 26, 50},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(T::NibbleDist(c.value, c.interval, c.limit), c.expected)
            << c.value << " " << c.interval << " " << c.limit;
    }
}

TEST_F(TileStaticsTest, RotateBits) {
    struct Case {
        int32_t n;
        int amount;
        int32_t expected;
    };
    const Case cases[] = {
        {1, -1, 2},     // UP turns clockwise to RIGHT
        {8, -1, 1},     // LEFT to UP
        {3, -2, 12},    // UP|RIGHT to DOWN|LEFT
        {1, 1, 8},      // anticlockwise: UP to LEFT
        {5, -4, 5},     // a full turn
        {6, 0, 6},
        {0x31, -1, 0x32},  // bits above the mask survive
        {15, -3, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(T::RotateBits(c.n, c.amount, 15, 4), c.expected) << c.n << " by " << c.amount;
    }
    // Turning a single direction r times clockwise matches ROT[r].
    for (int r = 0; r < 4; ++r) {
        for (const Dir d : T::DIRS) {
            // A negative amount turns clockwise. For r = 1, LEFT (8) wraps round to UP (1), and
            // ROT[1] likewise turns (-1,0,0) into (0,1,0).
            const Dir turned = Dir(T::RotateBits(int32_t(d), -r, 15, 4));
            ExpectNear(T::ROT[size_t(r)] * T::DIR_TO_STEP[d], T::DIR_TO_STEP[turned],
                       "r=" + std::to_string(r));
        }
    }
}

}  // namespace
