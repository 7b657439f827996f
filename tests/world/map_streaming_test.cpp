/*
 * Drives a live map over small chained chunks and checks which columns are instantiated as the
 * camera moves, what goes back to the pool, and what the map answers about chunks, floors,
 * switches and connections. The tests chain their documents and place the camera before building
 * the map, because the constructor already reads both. After that the window follows the camera
 * when ChunkCheck runs, and a long jump is given several calls to settle. Expected windows are
 * inclusive column numbers, with 16 units to a column.
 */
#include <gtest/gtest.h>

#include <set>

#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "platform/sprite_renderer.h"
#include "tests/world/level_scene.h"
#include "world/chunk.h"

namespace {

class MapStreamingTest : public LevelScene {
protected:
    // Ten flat chunks of 24 columns: 240 columns, a gem in every chunk's column 3.
    void TenChunks() {
        std::vector<std::pair<std::string, std::string>> docs;
        for (int i = 0; i < 10; ++i) docs.push_back({"c" + std::to_string(i), Flat(24, {{"entity", 3, 4, "GemA"}})});
        Chain(docs);
    }
    // The columns of the live tiles of each strip must be the strip's own column.
    void ExpectWindow(int first, int last) {
        // leftX and rightX lie just outside the window, so the range 69 to 131 is stored as 68 and
        // 132 and counts 131 - 69 + 1 = 63 live columns.
        ASSERT_EQ(map->leftX, first - 1);
        ASSERT_EQ(map->rightX, last + 1);
        ASSERT_EQ(map->LiveColumns(), last - first + 1);
        int column = first;
        std::set<const Tile*> inStrips;
        for (const auto& strip : map->strips) {
            EXPECT_FALSE(strip.empty()) << "column " << column;
            for (const Tile* t : strip) {
                EXPECT_EQ(t->pos.x, column);
                EXPECT_TRUE(t->active);
                inStrips.insert(t);
            }
            ++column;
        }
        // The walk above starts from the strips; this one starts from allTiles and catches a tile
        // still listed there after its strip was collected.
        for (const Tile* t : map->allTiles) EXPECT_TRUE(inStrips.count(t)) << "no tile left behind: " << t->ToString();
    }
};

TEST_F(MapStreamingTest, ColumnsWithinThirtyOneOfTheCameraAreLive) {
    TenChunks();
    CameraAt(100);
    NewMap();
    // The first call adds at most 100 columns on each side.
    map->ChunkCheck();
    ExpectWindow(69, 131);
    const Chunk& c2 = *Map::Records().chunkList[2];  // columns 48..71
    ASSERT_TRUE(map->TileAt(c2, Pos(69 - c2.x, 5)));

    camera.position.x = 1616;  // column 101
    map->ChunkCheck();
    ExpectWindow(70, 132);
    EXPECT_FALSE(map->TileAt(c2, Pos(69 - c2.x, 5))) << "column 69 collected";

    CameraAt(2);
    // The old window, 70 to 132, shares no column with the new one, so the map gets several calls
    // to settle. The left edge is cut off at the chain's start, since 2 - 31 would be -29; the
    // right edge is 2 + 31 = 33.
    for (int i = 0; i < 3; ++i) map->ChunkCheck();
    ExpectWindow(0, 33);
    CameraAt(239);
    for (int i = 0; i < 3; ++i) map->ChunkCheck();
    ExpectWindow(208, 238);  // the chain's last column is never instantiated

    // The chain covers columns 0 to 239, so -1 and 240 are the nearest misses on each side. Column
    // 50 lies in the third chunk (48 to 71), whose index stays in chunkLook.
    EXPECT_EQ(map->GetChunkAt(-1, 1), nullptr);
    EXPECT_EQ(map->GetChunkAt(240, -1), nullptr);
    EXPECT_EQ(map->GetChunkAt(50, -1), Map::Records().chunkList[2]);
    EXPECT_EQ(map->chunkLook, 2);
}

// A view wider than the usual window (1270 units: 79 columns) keeps every column it shows
// live, two to spare at each edge; back at the usual width the window narrows again.
TEST_F(MapStreamingTest, AWideViewKeepsEveryColumnItShowsLive) {
    TenChunks();
    CameraControl::Init(1270, 240);
    CameraAt(120);
    NewMap();
    map->ChunkCheck();
    ExpectWindow(120 - 41, 120 + 41);  // 635 units each side: 40 columns and 2, less the edge
    // Half of 427 units is 213.5, about 14 columns, which is less than the usual reach of 31, so
    // that reach decides again. A single call must drop the ten surplus columns on each side.
    CameraControl::Init(427, 240);
    map->ChunkCheck();
    ExpectWindow(120 - 31, 120 + 31);
}

// With a checkpoint the constructor fills the whole window by itself. The window is still centred
// on the camera at 120, not on the checkpoint at column 96 + 10 = 106, which decides just where
// filling starts.
TEST_F(MapStreamingTest, ACheckpointStartFillsRightFirstThenLeft) {
    TenChunks();
    Chunk* start = Map::Records().chunkList[4];  // columns 96..119
    start->checkpoint = Pos(10, 4);
    CameraAt(120);
    NewMap(start);
    ExpectWindow(89, 151);
    // Tiles are made in order: column 106 first, then rightwards, then leftwards from 105.
    ASSERT_FALSE(map->allTiles.empty());
    const Tile* first = map->strips[size_t(106 - 89)].front();
    const Tile* leftOfStart = map->strips[size_t(105 - 89)].front();
    for (const Tile* t : map->allTiles) ASSERT_FALSE(t->killed);
    EXPECT_LT(first->renderer->Sequence(), leftOfStart->renderer->Sequence());
}

TEST_F(MapStreamingTest, ALongScrollKeepsTilesAndPoolsBounded) {
    TenChunks();
    CameraAt(14);
    NewMap();
    const int startTiles = map->LiveTiles();
    int fewest = INT_MAX, most = 0;
    std::vector<int> objectsAfterTrip;
    for (int trip = 0; trip < 2; ++trip) {
        for (float x = 14 * 16; x <= 226 * 16; x += 8) {
            camera.position.x = x;
            map->ChunkCheck();
            map->StepAnims();
            // Tiles are counted where the window is clear of both ends: columns 9 to 71 at camera
            // 40, and 169 to 231 at camera 200. Nearer the ends it is cut short and would hold
            // fewer tiles for that reason alone.
            if (x >= 40 * 16 && x <= 200 * 16) {
                fewest = std::min(fewest, map->LiveTiles());
                most = std::max(most, map->LiveTiles());
            }
        }
        for (float x = 226 * 16; x >= 14 * 16; x -= 8) {
            camera.position.x = x;
            map->ChunkCheck();
            map->StepAnims();
        }
        scene->FlushDestroyed();
        objectsAfterTrip.push_back(SceneObjects());
    }
    EXPECT_EQ(map->LiveTiles(), startTiles);
    // Gems stand 24 columns apart, so a window of 63 columns holds two or three of them. The count
    // may wobble a little but must not drift.
    EXPECT_LE(most - fewest, 4) << "the window's tile count is flat";
    // The first trip may still grow the pool, so the two trips are compared with each other and
    // not with the start.
    EXPECT_EQ(objectsAfterTrip[0], objectsAfterTrip[1]) << "parts are reused, not made anew";
    EXPECT_EQ(map->floorAnims.size(), size_t(map->LiveColumns())) << "every column's ground line, nothing stale";
    ExpectWindow(0, 45);

    // Moving the window away returns every part to the pool.
    const size_t idleBefore = Idle();
    camera.position.x = 100000;
    for (int i = 0; i < 5; ++i) map->ChunkCheck();
    EXPECT_EQ(map->LiveTiles(), 0);
    EXPECT_TRUE(map->colliderTileLookup.empty());
    EXPECT_GT(Idle(), idleBefore);
    for (const auto& [kind, parts] : Recycler::Current()->pool) {
        for (const Component* part : parts) EXPECT_FALSE(part->Object().ActiveSelf());
    }
}

TEST_F(MapStreamingTest, FloorRowsWrapAroundAndColumnsWithoutFloorLieBelow) {
    // c1 has a column (its 2nd) without floor: a gap in the line.
    Chain({{"c0", Flat(8)},
           {"c1", TestChunk(4, 8, 5, 5, {{"floor", 0, 5, "Floor"}, RowRun("floor", 2, 5, "Floor", 2)})}});
    CameraAt(0);
    NewMap();
    map->chunkLook = 1;  // the search starts at the end of the chain and wraps
    EXPECT_EQ(map->GetFloorY(2), 0);
    // Rows grow downwards, so a missing floor is the row INT_MAX, shifted by the chunk's y like a
    // real row. The sum is taken in 64 bits so that a positive y could not overflow it.
    EXPECT_EQ(map->GetFloorY(9), int64_t(INT_MAX) + Map::Records().chunkList[1]->y);
    EXPECT_EQ(map->GetFloorY(12), Map::NO_FLOOR);
    EXPECT_EQ(map->GetFloorY(-1), Map::NO_FLOOR);
}

TEST_F(MapStreamingTest, EveryColumnFindsItsChunkFromAnyLastHit) {
    // Chunks of 1 to 7 columns: each lookup, wherever the last hit was, finds the one chunk
    // holding the column (or none off the chain) and remembers it.
    std::vector<std::pair<std::string, std::string>> docs;
    for (int i = 0; i < 40; ++i) docs.push_back({"c" + std::to_string(i), Flat(1 + i % 7)});
    Chain(docs);
    CameraAt(0);
    NewMap();
    const int n = int(Map::Records().chunkList.size());
    for (int look = 0; look < n; look += 3) {
        for (int x = -2; x < Map::Records().width + 2; ++x) {
            map->chunkLook = look;
            Chunk* expected = nullptr;
            for (Chunk* c : Map::Records().chunkList) {
                if (c->x <= x && x < c->x + c->width) expected = c;
            }
            EXPECT_EQ(map->GetFloorY(x), expected ? int64_t(expected->y + 5) : Map::NO_FLOOR) << x;
            EXPECT_EQ(map->chunkLook, look) << "a floor query leaves the last hit";
            // Odd columns pass 1 and even ones -1 as the second argument; the chunk found must not
            // depend on it.
            ASSERT_EQ(map->GetChunkAt(x, x % 2 ? 1 : -1), expected) << "column " << x << " from chunk " << look;
            if (expected) {
                EXPECT_EQ(map->chunkLook, expected->index);
            }
        }
    }
}

TEST_F(MapStreamingTest, OnMapAndTheEndColumns) {
    TenChunks();
    CameraAt(100);
    NewMap();
    map->ChunkCheck();
    // leftX is column 68, just outside the window. The border lies 8 units, half a column, left of
    // that column's centre, and a point exactly on it still counts as on the map.
    const float left = Tile::ScreenVec(map->leftX, 0).x;
    EXPECT_TRUE(map->OnMap(Vec3(left - 8, 0, 0)));
    EXPECT_FALSE(map->OnMap(Vec3(left - 8.01f, 0, 0)));
    EXPECT_FLOAT_EQ(map->firstX(), map->strips.front().front()->transform->LocalPosition().x);
    EXPECT_FLOAT_EQ(map->lastX(), Tile::ScreenVec(131, 0).x);
}

TEST_F(MapStreamingTest, SwitchSettingsOfConnectedCells) {
    Chain({{"c12", Flat(10, {{"entity", 2, 3, "SwitchAOff"}, {"entity", 3, 3, "SwitchAOff"}, {"entity", 4, 3, "DoorAClosed"}})}});
    Chunk& c = *Map::Records().chunks.at("c12");
    // The connection is stored under the door's cell and lists both switches and the door itself.
    // The switches have no entry of their own, so each answers for itself.
    c.conn[Pos(4, 3)] = {Pos(2, 3), Pos(3, 3), Pos(4, 3)};
    CameraAt(5);
    NewMap();
    const Tile* first = map->TileAt(c, Pos(2, 3));
    const Tile* second = map->TileAt(c, Pos(3, 3));
    const Tile* door = map->TileAt(c, Pos(4, 3));
    EXPECT_EQ(first->SwitchId(), "c12(2,3)");
    EXPECT_FALSE(map->GetSwitchSetting(*door));
    map->ToggleSwitch(*second);
    EXPECT_TRUE(map->GetSwitchSetting(*second));
    EXPECT_FALSE(map->GetSwitchSetting(*first));
    EXPECT_TRUE(map->GetSwitchSetting(*door)) << "either switch opens the door";
    map->ToggleSwitch(*second);
    map->ToggleSwitch(*first);
    EXPECT_TRUE(map->GetSwitchSetting(*door));
    map->Reset();
    EXPECT_FALSE(map->GetSwitchSetting(*door));
}

TEST_F(MapStreamingTest, BadCellsAreLoggedOncePerChunkAndNeverCrashTheMap) {
    Chain({{"c0", Flat(10, {{"tileA", 2, 1, "Wibble"}, {"tileA", 4, 1, "Wibble"}, {"entity", 0, 6, "GemA"}})},
           {"c1", Flat(10, {{"tileA", 2, 1, "Wibble"}})}});
    // A connection to an empty cell, an entity over no floor.
    Chunk& c0 = *Map::Records().chunks.at("c0");
    c0.conn[Pos(0, 6)] = {Pos(9, 0), Pos(0, 6)};
    CameraAt(10);
    NewMap();
    // The chain ends at column 19 and at camera 60 the window starts at 29, so each round drops
    // every tile and then builds the bad cells again. The message must still appear once per
    // chunk, although c0 holds two such cells.
    for (int x = 0; x < 3; ++x) {
        CameraAt(60);
        for (int i = 0; i < 3; ++i) map->ChunkCheck();
        CameraAt(10);
        for (int i = 0; i < 3; ++i) map->ChunkCheck();
    }
    EXPECT_EQ(CountLogged("unknown cell name Wibble in chunk c0"), 1);
    EXPECT_EQ(CountLogged("unknown cell name Wibble in chunk c1"), 1);
    const Tile* wibble = map->TileAt(c0, Pos(2, 1));
    EXPECT_EQ(wibble->renderer->sprite, Catalogue().texTest);
    EXPECT_EQ(map->GetConnected(*map->TileAt(c0, Pos(0, 6))), nullptr);
}

}  // namespace

namespace {

TEST_F(MapStreamingTest, GroundLinesTurnToThePlayersWorldAndOneShotsReturnTheirSprites) {
    TenChunks();
    CameraAt(20);
    NewMap();
    ASSERT_FALSE(map->floorAnims.empty());
    map->floorAnims[0]->SetScene("off");
    map->FlipFloorAnims(TileWorld::B);
    EXPECT_EQ(map->floorAnims[0]->name, "off") << "a line that is off stays off";
    for (size_t i = 1; i < map->floorAnims.size(); ++i) EXPECT_EQ(map->floorAnims[i]->name, "idleB");

    const size_t idle = Recycler::IdleCount(typeid(SpriteRenderer));
    Anim* puff = map->TempAnim(Vec3(10, 10, 0), "flipA", Catalogue().Scenes("spaceFlipScenes"), "toA", 2, 0, "back");
    EXPECT_EQ(puff->renderer->sprite, Catalogue().blank) << "blank while it waits";
    EXPECT_EQ(puff->renderer->SortingLayerName(), "back");
    // Read before stepping, because the map drops the finished animation. After the loop puff may
    // no longer be dereferenced, so the last check compares addresses alone.
    const int frames = puff->scene->FrameCount();
    for (int i = 0; i < 2 + frames + 1; ++i) map->StepAnims();
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), idle + 1);
    for (const auto& a : map->anims) EXPECT_NE(a.get(), puff) << "dropped once finished";
}

TEST_F(MapStreamingTest, ATileKilledInThisLifeHidesWhenMadeAgain) {
    TenChunks();
    Chunk& c0 = *Map::Records().chunkList[0];
    CameraAt(-2000);
    NewMap();
    map->level.Of(c0).dead.insert(Pos(3, 4));
    CameraAt(20);
    for (int i = 0; i < 3; ++i) map->ChunkCheck();
    Tile* gem = map->TileAt(c0, Pos(3, 4));
    EXPECT_FALSE(gem->Alive());
    gem->CheckDeadHide();
    EXPECT_FALSE(gem->gameObject->ActiveSelf());
    // The gem is the same object before and after the reset, so it must come back to life without
    // being rebuilt.
    map->Reset();  // the next life
    EXPECT_TRUE(gem->Alive());
    CameraAt(-2000);
    NewMap();  // and the next game
    EXPECT_FALSE(map->level.Of(c0).dead.count(Pos(3, 4)));
}

}  // namespace

namespace {

// A scene torn down under a map (its objects freed first) leaves no tile behind in any
// lookup: the next game's map, streaming elsewhere, finds no partner of an old game.
TEST_F(MapStreamingTest, AnAbandonedMapLeavesNoTileForTheNextGame) {
    Chain({{"c0", Flat(100, {{"tileA", 2, 4, "GemA"}, {"tileB", 90, 4, "GemA"}})}});
    Chunk& c0 = *Map::Records().chunks.at("c0");
    c0.conn[Pos(2, 4)] = {Pos(90, 4)};
    c0.conn[Pos(90, 4)] = {Pos(2, 4)};
    CameraAt(80);
    NewMap();
    ASSERT_NE(map->TileAt(c0, Pos(90, 4)), nullptr);
    map->Abandon();
    // The map goes before its scene, and the pool is emptied before the new scene is set up, since
    // its parts hang on objects of the old one. The chunk tables are kept, so c0 and its
    // connections serve the second map too.
    map.reset();
    scene = std::make_unique<Scene>();
    Recycler::Reset();
    SetUpLevelScene(*scene);

    CameraAt(2);
    NewMap();
    const Tile* gem = map->TileAt(c0, Pos(2, 4));
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(map->TileAt(c0, Pos(90, 4)), nullptr) << "column 90 is not live in this game";
    // The connection still names column 90, so a tile left over from the first game would turn up
    // here as the partner.
    EXPECT_EQ(map->GetConnected(*gem), nullptr);
}

}  // namespace
