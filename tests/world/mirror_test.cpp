// The mirror builder, case by case as pictures of the grid. In a picture each character is
// one cell, row 0 at the top: 'F' Floor, 'S' Spikes, 'a' SpaceA, 'A' SpaceAOff, 'b' SpaceB,
// 'B' SpaceBOff, '.' empty. Results add 'm' for a painted "FloorB" cell, '<' "SpikesLeft"
// and '>' "SpikesRight". The entry cell is the first floor cell of column 0.

#include <gtest/gtest.h>

#include "tests/world/level_fixtures.h"
#include "world/chunk.h"

namespace {

// The table is read both ways: FromPicture turns characters into names and Picture turns names
// back. A character without an entry, such as '.', sets no cell, and a floor name without one
// stays '.' in the result, so a new name needs a row here to be visible.
const std::pair<char, const char*> NAMES[] = {
    {'F', "Floor"},     {'S', "Spikes"},       {'a', "SpaceA"},      {'A', "SpaceAOff"},
    {'b', "SpaceB"},    {'B', "SpaceBOff"},    {'<', "SpikesLeft"},  {'>', "SpikesRight"},
};

// Needs at least one row, since the first one gives the width. With no cell in column 0, leftMost
// is not set here.
std::unique_ptr<Chunk> FromPicture(const std::vector<std::string>& rows) {
    auto chunk = std::make_unique<Chunk>("pic");
    chunk->width = int(rows[0].size());
    chunk->height = int(rows.size());
    bool entry = false;
    for (int y = 0; y < int(rows.size()); ++y) {
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            for (const auto& [c, name] : NAMES) {
                if (rows[size_t(y)][size_t(x)] == c) chunk->floor().Set({x, y}, name);
            }
        }
    }
    // The highest cell of column 0 wins, and spikes or space cells count as well as "Floor".
    for (int y = 0; y < int(rows.size()) && !entry; ++y) {
        if (chunk->floor().Contains({0, y})) {
            chunk->leftMost = {0, y};
            entry = true;
        }
    }
    return chunk;
}

// The mirror layer is drawn after the floor, so it hides a floor cell at the same place. A mirror
// name other than "FloorB" shows as '?', which no expected picture holds, so the comparison fails.
// Cells outside the asked size are dropped.
std::vector<std::string> Picture(const Chunk& chunk, int width, int height) {
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
    const auto put = [&](Pos p, char c) {
        if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height) rows[size_t(p.y)][size_t(p.x)] = c;
    };
    for (const auto& [p, name] : chunk.layers[Chunk::FLOOR]) {
        for (const auto& [c, known] : NAMES) {
            if (name == known) put(p, c);
        }
    }
    for (const auto& [p, name] : chunk.layers[Chunk::MIRROR]) put(p, name == "FloorB" ? 'm' : '?');
    return rows;
}

struct MirrorCase {
    const char* what;
    std::vector<std::string> floor;
    std::vector<std::string> expected;
};

TEST(MirrorTest, TheWalkPaintsASkinOverTheGroundLine) {
    // In "a rise" the ground climbs from row 4 to row 2 at column 4, so column 3 is painted from
    // row 3 up to row 1 before the skin goes on along row 1: vertical faces are covered as well as
    // tops.
    const MirrorCase cases[] = {
        {"flat",
         {"..........", "FFFFFFFFFF", ".........."},
         {"mmmmmmmmmm", "FFFFFFFFFF", ".........."}},
        {"a rise",
         {".........", ".........", "....FFFFF", "....F....", "FFFFF...."},
         {".........", "...mmmmmm", "...mFFFFF", "mmmmF....", "FFFFF...."}},
        {"a drop",
         {".........", "FFFFF....", "....F....", "....F....", "....FFFFF"},
         {"mmmmmm...", "FFFFFm...", "....Fm...", "....Fmmmm", "....FFFFF"}},
        {"a spike run",
         {"..........", "FFSSSFFFFF"},
         {"mmmmmmmmmm", "FF<S>FFFFF"}},
        {"a peak one cell wide",
         {".......", "...F...", "...F...", "FFFFFFF"},
         {"..mmm..", "..mFm..", "mmmFmmm", "FFFFFFF"}},
        {"a line that rises then drops",
         {"..........", "...FFFF...", "...F..F...", "FFFF..FFFF"},
         {"..mmmmmm..", "..mFFFFm..", "mmmF..Fmmm", "FFFF..FFFF"}},
        {"a spike run that ends in a rise gets no right end",
         {"......", "...FFF", "FSSS..", "......"},
         {"..mmmm", "mmmFFF", "F<SS..", "......"}},
        {"a spike run ending where a rise starts",
         {"......", "...FFF", "FSSF..", "......"},
         {"..mmmm", "mmmFFF", "F<>F..", "......"}},
        {"the line ends at the chunk's right edge",
         {"....", "FFF.", "...."},
         {"mmm.", "FFF.", "...."}},
        {"space cells are part of the line",
         {"........", "FFaaaFFF"},
         {"mmmmmmmm", "FFaaaFFF"}},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelTestState state;
        auto chunk = FromPicture(c.floor);
        ASSERT_TRUE(chunk->CreateMirror());
        EXPECT_EQ(Picture(*chunk, chunk->width, chunk->height), c.expected);
    }
}

// The only spike, at column 2, becomes "SpikesLeft", and the plain floor cell at column 3 is
// overwritten with "SpikesRight". In the longer run of the table above, the right end is the last
// spike itself.
TEST(MirrorTest, ASingleSpikeMarksTheNextCellAsTheRunsEnd) {
    LevelTestState state;
    auto chunk = FromPicture({"......", "FFSFFF"});
    ASSERT_TRUE(chunk->CreateMirror());
    EXPECT_EQ(Picture(*chunk, 6, 2), (std::vector<std::string>{"mmmmmm", "FF<>FF"}));
}

// The only floor row is row 0, so its skin belongs in row -1. Picture drops negative rows, hence
// the direct lookup.
TEST(MirrorTest, PaintingWidensTheRowsAboveTheChunk) {
    LevelTestState state;
    auto chunk = FromPicture({"FFF"});
    ASSERT_TRUE(chunk->CreateMirror());
    EXPECT_EQ(chunk->minY, -1);
    EXPECT_EQ(*chunk->mirror().Find({1, -1}), "FloorB");
}

TEST(MirrorTest, AnEntryCellOffTheFloorGetsNoMirror) {
    LevelTestState state;
    auto chunk = FromPicture({"...", "FFF"});
    // FromPicture chose (0,1); this moves the entry to the empty cell above it.
    chunk->leftMost = {0, 0};
    EXPECT_FALSE(chunk->CreateMirror());
    EXPECT_TRUE(chunk->mirror().empty());
}

// On flat ground each step paints one cell, so a thousand steps cover columns 0 to 999, short of
// the edge at 1199. Reaching the limit still counts as success.
TEST(MirrorTest, TheWalkStopsAfterAThousandSteps) {
    LevelTestState state;
    auto chunk = FromPicture({std::string(1200, '.'), std::string(1200, 'F')});
    ASSERT_TRUE(chunk->CreateMirror());
    EXPECT_TRUE(chunk->mirror().Contains({999, 0}));
    EXPECT_FALSE(chunk->mirror().Contains({1000, 0}));
}

TEST(MirrorTest, SpaceCellsGroupByRunAndName) {
    LevelTestState state;
    // Two runs of SpaceA, a SpaceBOff run touching the second, and SpaceA under it.
    auto chunk = FromPicture({"........", "FaaFaaBB", ".....a.."});
    chunk->leftMost = {0, 1};
    ASSERT_TRUE(chunk->CreateMirror());
    // An ASSERT, because the lines below index three groups. The floor cell at column 3 is what
    // splits the two SpaceA runs, and the cell lists are compared in order.
    ASSERT_EQ(chunk->spaceGroups.size(), 3u);
    const SpaceGroup& first = *chunk->spaceGroups[0];
    const SpaceGroup& second = *chunk->spaceGroups[1];
    const SpaceGroup& off = *chunk->spaceGroups[2];
    EXPECT_EQ(first.spaces, (std::vector<Pos>{{1, 1}, {2, 1}}));
    EXPECT_EQ(second.spaces, (std::vector<Pos>{{4, 1}, {5, 1}, {5, 2}}));
    EXPECT_EQ(off.spaces, (std::vector<Pos>{{6, 1}, {7, 1}}));
    EXPECT_TRUE(first.defaultActive);
    EXPECT_EQ(first.world, TileWorld::A);
    EXPECT_FALSE(off.defaultActive);
    EXPECT_EQ(off.world, TileWorld::B);
    EXPECT_EQ(chunk->spaceGroupLookup.at({5, 2}), &second);

    // Exposed sides: wherever the neighbour holds another name or nothing.
    EXPECT_EQ(*chunk->floorLines.Find({1, 1}), TileDir::UP | TileDir::DOWN | TileDir::LEFT);
    // (5,1) has SpaceA to its left and below it, so only the top and the side facing SpaceBOff at
    // (6,1) are exposed: touching another space group still counts as an edge.
    EXPECT_EQ(*chunk->floorLines.Find({5, 1}), TileDir::UP | TileDir::RIGHT);
    EXPECT_EQ(*chunk->floorLines.Find({5, 2}), TileDir::RIGHT | TileDir::DOWN | TileDir::LEFT);
    EXPECT_EQ(chunk->maxY, 3);  // the row below (5,2)
}

TEST(MirrorTest, AFloodFillStopsAt302CellsAndSaysSo) {
    LevelTestState state;
    auto chunk = FromPicture({std::string(1, 'F') + std::string(400, 'a')});
    ASSERT_TRUE(chunk->CreateMirror());
    // The first fill takes (1,0) to (302,0) and has found (303,0); the next one starts
    // at the first cell no group holds and fills both ways from there.
    ASSERT_EQ(chunk->spaceGroups.size(), 2u);
    EXPECT_EQ(chunk->spaceGroups[0]->spaces.size(), 303u);
    EXPECT_EQ(chunk->spaceGroups[1]->spaces.front(), Pos(304, 0));
    // From (304,0) only 97 cells remain to the right, too few to reach the limit, so the second
    // message comes from a fill that also runs left through cells the first group holds.
    EXPECT_EQ(state.lines, (std::vector<std::string>(2, "SpaceGroup broke while loop, 1 still in queue")));
}

}  // namespace
