// The player's movement over small fixture chunks: the speed curve after a turn, the
// quick-turn stop, jumps and landing, swaps that pass and that bounce back, spikes,
// crushing, leaving the level, and the release of switched-off one-way platforms.

#include <algorithm>

#include "platform/collider.h"
#include "services/achievements.h"
#include "tests/actors/player_harness.h"

namespace {

class PlayerTest : public PlayerHarness {};


TEST_F(PlayerTest, SpeedClimbsFromStandstillAfterEveryTurn) {
    StartGame({{"c0", Level(40)}});
    inputs[20] = TileDir::LEFT;
    std::vector<float> speeds;
    while (frame < 24) {
        Frame();
        speeds.push_back(P().stats->speed);
    }
    // The first frame update made 25; a turn starts again from 0 and adds 25 the same step.
    EXPECT_EQ(std::vector<float>(speeds.begin(), speeds.begin() + 2), (std::vector<float>{50, 70}));
    EXPECT_EQ(std::vector<float>(speeds.begin() + 19, speeds.end()), (std::vector<float>{25, 50, 70, 70}));
    EXPECT_EQ(P().facing, TileDir::LEFT);
    EXPECT_LT(P().Velocity().x, 0);
}

TEST_F(PlayerTest, QuickTurnsBetweenWallsStopTheCharacterUntilTheNextInput) {
    struct Case {
        int pitWidth;  // cells between two walls two cells high
        bool stops;
    };
    const Case cases[] = {
        {1, true},    // bumps every few frames: the third quick turn stops it
        {8, false},   // the turns come too slowly to count
    };
    const int w = 40;
    for (const Case& c : cases) {
        NextCase();
        // Walls at columns 10 and 11 + pitWidth on rows 3 and 4; the start between them.
        ChunkCells walls;
        for (int row = 3; row <= 4; ++row) {
            walls.push_back({"tileA", 10, row, "SolidA"});
            walls.push_back({"tileA", 11 + c.pitWidth, row, "SolidA"});
        }
        StartGame({{"c0", Level(w, walls, 11)}});
        Frames(60);
        EXPECT_EQ(P().stats->turnStop, c.stops) << "pit of " << c.pitWidth;
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
        if (!c.stops) continue;
        const float x = P().Position().x;
        Frames(10);
        EXPECT_NEAR(P().Position().x, x, 0.01f) << "waits";
        EXPECT_EQ(P().CurrentAnim().rfind("checkpoint", 0), 0u) << P().CurrentAnim();
        inputs[frame] = TileDir::UP;  // any direction ends the wait; this one jumps out
        Frames(20);
        EXPECT_FALSE(P().stats->turnStop);
    }
}

TEST_F(PlayerTest, JumpRisesAwayFromTheOtherWorldAndLands) {
    StartGame({{"c0", Level(60)}});
    Frames(10);
    const float ground = Y();
    inputs[frame] = TileDir::UP;
    float top = ground;
    int airFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        top = std::max(top, Y());
        if (P().stats->onFloor <= 0) airFrames += 1;
    }
    // v^2 / 2g with 150 units/s against 156.96 units/s^2: about 72 units.
    EXPECT_NEAR(top - ground, 150.f * 150.f / (2 * 156.96f), 4);
    EXPECT_NEAR(Y(), ground, 0.5f) << "landed";
    EXPECT_GT(airFrames, 50);
    EXPECT_TRUE(P().stats->canSwap);
    // A jump needs a floor: pressing UP in the air does nothing more.
    inputs[frame] = TileDir::UP;
    inputs[frame + 10] = TileDir::UP;
    Frames(11);
    const float afterFirst = Y();
    Frames(2);
    EXPECT_GT(Y(), afterFirst) << "still rising from the first press";
}

TEST_F(PlayerTest, SwapThroughTheGroundIntoWorldBAndBack) {
    StartGame({{"c0", Level(80)}});
    // 98 crossings of this game so far: the second crossing below is the 100th.
    for (int i = 0; i < 98; ++i) gc->ledger.GameTallies().Track(Achievements::SWAP);
    Frames(10);
    const float ground = Y();
    inputs[frame] = TileDir::DOWN;
    Frames(1);
    EXPECT_EQ(P().state, Player::State::SWAP);
    Frames(40);
    EXPECT_EQ(P().state, Player::State::IDLE);
    EXPECT_EQ(P().world, TileWorld::B);
    EXPECT_EQ(gc->map->playerWorld, TileWorld::B);
    EXPECT_LT(Y(), ground - 1) << "below the ground line";
    const float underside = Y();
    Frames(20);
    EXPECT_NEAR(Y(), underside, 3) << "stands under the ground line (gravity reversed)";
    // In world B, UP swaps back and DOWN would jump.
    EXPECT_EQ(CountLogged("Achievement! SWAP"), 0) << "the 99th crossing";
    inputs[frame] = TileDir::UP;
    Frames(45);
    EXPECT_EQ(P().world, TileWorld::A);
    EXPECT_NEAR(Y(), ground, 1);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
    EXPECT_EQ(CountLogged("Achievement! SWAP"), 1) << "the 100th crossing of the game";
}

TEST_F(PlayerTest, ASwapRisesAsFarAsItSankLessTheNibble) {
    struct Case {
        const char* name;
        int ledgeRow;  // the row of a long world-A ledge the character starts on; -1: the ground
    };
    const Case cases[] = {{"from the ground", -1}, {"from a ledge three rows up", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        const int w = 60;
        const int startRow = c.ledgeRow < 0 ? 4 : c.ledgeRow - 1;
        ChunkCells cells = {{"entity", 2, startRow, "PlayerGo"}};
        if (c.ledgeRow >= 0) cells.push_back(RowRun("tileA", 0, c.ledgeRow, "LedgeA", 40));
        StartGame({{"c0", Flat(w, cells)}});
        Frames(15);
        inputs[frame] = TileDir::DOWN;
        Frames(1);
        ASSERT_EQ(P().state, Player::State::SWAP);
        ASSERT_FALSE(P().swapFail);
        const float d = P().swapDownDist;
        // No floor of world B and no blocker within reach: the rise is the fall, nibbled
        // (above 24 units 16 less; up to 24 the remainder of eighths).
        const float expected = d > 24 ? d - 16 : TileStatics::NibbleDist(d, 8, 0);
        EXPECT_NEAR(P().swapUpDist, expected, 0.001f);
        EXPECT_NEAR(P().swapEnd.y, P().swapStart.y - d - P().swapUpDist, 0.001f);
        if (c.ledgeRow >= 0) {
            EXPECT_NEAR(d, 48, 1) << "the ledge's top is three rows over the ground line";
        }
        Vec3 atEnd(0, 0, 0);
        for (int i = 0; i < 80 && P().state == Player::State::SWAP; ++i) {
            Frame();
            if (P().state != Player::State::SWAP) atEnd = P().Position();
        }
        EXPECT_EQ(P().world, TileWorld::B);
        EXPECT_NEAR(atEnd.y, P().swapEnd.y, 0.5f) << "the eased moves end at the swap's end point";
        Frames(40);
        EXPECT_NEAR(Y(), 0, 1) << "then hangs under the ground line";
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
    }
}

TEST_F(PlayerTest, SwapsFromTheGroundALedgeAndTheAirEndOnTheRightSideOfTheGroundLine) {
    // When DOWN is pressed: on the ground, or when the jump is at its top, or once both
    // feet are past the edge of the start's floor (still within the floor grace).
    enum class When { STANDING, JUMP_TOP, PAST_EDGE };
    struct Case {
        const char* name;
        std::string level;
        When when;
        int lineRow;      // the row of the ground line under the swap
        TileWorld world;  // where the character ends
        int jumpColumn = 0;  // a jump starts once the character has walked into this column
    };
    const int w = 60;
    const std::string flat = Level(w);
    const std::string ledge = Flat(w, {{"entity", 2, 1, "PlayerGo"}, RowRun("tileA", 0, 2, "LedgeA", 40)});
    // The ground line three rows up at first, dropping at column 9 to row 5.
    const std::string step = TestChunk(w, 8, 2, 5,
                                           {RowRun("floor", 0, 2, "Floor", 10), {"floor", 9, 3, "Floor"},
                                            {"floor", 9, 4, "Floor"}, RowRun("floor", 9, 5, "Floor", 51),
                                            {"entity", 2, 1, "PlayerGo"}});
    // An open gap in the ground (columns 8 to 10): in the air over it there is no floor of
    // world A to sink to, nor one of world B above to come down on.
    const std::string gap = TestChunk(w, 8, 5, 5,
                                          {RowRun("floor", 0, 5, "Floor", 8), RowRun("floor", 8, 5, "SpaceAOff", 3),
                                           RowRun("floor", 11, 5, "Floor", 49), {"entity", 2, 4, "PlayerGo"}});
    const Case cases[] = {
        {"from the ground", flat, When::STANDING, 5, TileWorld::B},
        {"from a ledge", ledge, When::STANDING, 5, TileWorld::B},
        {"at the top of a jump", flat, When::JUMP_TOP, 5, TileWorld::B},
        {"just after leaving an edge", step, When::PAST_EDGE, 5, TileWorld::B},
        // Turning over here would leave the character in world A's sky under world B's
        // gravity: the swap bounces back and the jump's fall goes on across the gap.
        {"at the top of a jump over an open gap", gap, When::JUMP_TOP, 5, TileWorld::A, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        StartGame({{"c0", c.level}});
        const Chunk& chunk = *ChunkTables::Records().chunks.at("c0");
        const float line = Tile::ScreenVec(Pos(0, chunk.y + c.lineRow)).y + 8;  // the line's top
        if (c.when == When::STANDING) {
            Frames(15);
        } else if (c.when == When::JUMP_TOP) {
            Frames(10);
            const float jumpX = Tile::ScreenVec(Pos(chunk.x + c.jumpColumn, 0)).x;
            while (P().Position().x < jumpX && frame < 80) Frame();
            inputs[frame] = TileDir::UP;
            Frames(2);
            while (P().Velocity().y > 0 && frame < 80) Frame();
        } else {
            const float edge = Tile::ScreenVec(Pos(chunk.x + 9, 0)).x + 8;
            while (P().Position().x + P().footLeft.a.x <= edge && frame < 80) Frame();
            ASSERT_GT(P().stats->onFloor, 0) << "within the floor grace";
            ASSERT_GT(Y(), line + 40) << "still up at the old floor's height";
        }
        inputs[frame] = TileDir::DOWN;
        Frames(1);
        ASSERT_EQ(P().state, Player::State::SWAP);
        // In world B the character hangs under the line, never above it; in world A it
        // stays above it.
        bool wrongSide = false;
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (!P().active) break;
            if (P().state != Player::State::SWAP && P().world == TileWorld::B && Y() > line + 1) wrongSide = true;
        }
        EXPECT_EQ(P().world, c.world);
        EXPECT_FALSE(wrongSide) << "world B above the ground line";
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
        EXPECT_EQ(CountLogged("left the level"), 0);
        EXPECT_NEAR(Y(), line, 1) << (c.world == TileWorld::B ? "hangs under the line" : "stands on it");
    }
}

TEST_F(PlayerTest, SwapChangesTheMusicAtTheSamePlaybackPosition) {
    InstallAudio(nullptr);  // the device-free back-end keeps each track's clock
    SoundManager::Reset();
    SoundManager::Init();
    StartGame({{"c0", Level(80)}});
    ASSERT_EQ(SoundManager::CurrentMusic(), "trackA");
    Frames(10);
    inputs[frame] = TileDir::DOWN;
    Frames(41);
    ASSERT_EQ(P().world, TileWorld::B);
    EXPECT_EQ(SoundManager::CurrentMusic(), "trackB");
    const std::optional<float> b = SoundManager::PlaybackTime("trackB");
    ASSERT_TRUE(b.has_value());
    // trackB took over at trackA's position, so it is as far in as the game is old.
    EXPECT_NEAR(*b, float(frame) * Time::FRAME_SECONDS, 2 * Time::FRAME_SECONDS);
    StopGame();
    SoundManager::Reset();
    InstallAudio(nullptr);
}

TEST_F(PlayerTest, SwapFromTheTopOfABlockBouncesBackIntoItsWorld) {
    // The start stands on a long solid block: the block itself blocks the way down.
    const int w = 40;
    StartGame({{"c0", Flat(w, {{"entity", 2, 3, "PlayerGo"}, RowRun("tileA", 0, 4, "SolidA", 30)})}});
    Frames(15);
    const float top = Y();
    inputs[frame] = TileDir::DOWN;
    Frames(1);
    EXPECT_EQ(P().state, Player::State::SWAP);
    EXPECT_TRUE(P().swapFail);
    Frames(30);
    EXPECT_EQ(P().state, Player::State::IDLE);
    EXPECT_EQ(P().world, TileWorld::A);
    EXPECT_NEAR(Y(), top, 1);
    EXPECT_EQ(CountLogged("DEATH"), 0);
}

TEST_F(PlayerTest, SpikesKillAndTheGameRestartsAtTheCheckpoint) {
    const int w = 40;
    struct Case {
        const char* name;
        ChunkCells extra;
    };
    const Case cases[] = {
        {"bare spikes", {}},
        // A backdrop decoration drawn in the same cell is only a look.
        {"under a decoration", {RowRun("backA", 9, 5, "BackgroundA1", 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        // Spikes set into the ground line a few columns ahead.
        ChunkCells cells = c.extra;
        for (const ChunkCell& cell : {RowRun("floor", 0, 5, "Floor", 9), RowRun("floor", 9, 5, "Spikes", 2),
                                      RowRun("floor", 11, 5, "Floor", w - 11), ChunkCell{"entity", 2, 4, "PlayerGo"}}) {
            cells.push_back(cell);
        }
        StartGame({{"c0", TestChunk(w, 8, 5, 5, cells)}});
        const float startX = P().Position().x;
        Frames(60);
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 1);
        EXPECT_FALSE(P().active);
        EXPECT_EQ(CountLogged("DEATH"), 1);
        Frames(GameController::DEATH_DELAY + 2);
        ASSERT_NE(gc->player, nullptr);
        EXPECT_TRUE(P().active) << "a new game";
        EXPECT_LT(P().Position().x, startX + 40) << "back at the start";
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 1);
    }
}

TEST_F(PlayerTest, FallingOutOfTheLevelIsADeath) {
    // A gap in the ground: the character drops through it and keeps falling.
    const int w = 30;
    StartGame({{"c0", TestChunk(w, 8, 5, 5,
                                    {RowRun("floor", 0, 5, "Floor", 6), RowRun("floor", 9, 5, "Floor", w - 9),
                                     {"entity", 1, 4, "PlayerGo"}})}});
    Frames(90);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 1);
    EXPECT_EQ(CountLogged("left the level"), 1);
    // The death is the analytics screen view of the chunk the game started at.
    EXPECT_EQ(CountLogged("debug: analytics: screen view Died At:0"), 1);
}

TEST_F(PlayerTest, OneWayPlatformSwitchedOffAfterATeleportComesBackOnceClear) {
    const int w = 40;
    StartGame({{"c0", Level(w, {RowRun("tileA", 6, 3, "LedgeA", 3)})}});
    Tile* ledge = nullptr;
    for (Tile* t : gc->map->allTiles) {
        if (t->name == "LedgeA" && t->chunkPos == Pos(7, 3)) ledge = t;
    }
    ASSERT_NE(ledge, nullptr);
    ASSERT_NE(ledge->collider, nullptr);
    // A teleport puts the character inside the ledge.
    P().transform->SetLocalPosition(ledge->transform->LocalPosition() + Vec3(0, -4, 0));
    scene->Physics().Sync();
    P().StupidPlatformEffectors();
    ASSERT_EQ(P().platformEffectorsAreAPain.size(), 1u);
    EXPECT_FALSE(ledge->collider->Enabled());
    Frames(1);
    EXPECT_FALSE(ledge->collider->Enabled()) << "still inside it";
    Frames(30);  // it drops to the ground, well clear of the ledge
    EXPECT_TRUE(ledge->collider->Enabled());
    EXPECT_TRUE(P().platformEffectorsAreAPain.empty());
}

TEST_F(PlayerTest, StopPoleStopsTheCharacterOnceUntilTheNextDirection) {
    const int w = 40;
    StartGame({{"c0", Level(w, {{"entity", 8, 4, "StopPoleA"}})}});
    Frames(60);
    EXPECT_TRUE(P().stats->turnStop);
    EXPECT_EQ(Tile::PosVec(P().Position()).x, 8) << "at the pole's column";
    const float x = P().Position().x;
    Frames(10);
    EXPECT_NEAR(P().Position().x, x, 0.01f);
    inputs[frame] = TileDir::RIGHT;
    Frames(20);
    EXPECT_FALSE(P().stats->turnStop) << "walks on and is not stopped again by the same pole";
    EXPECT_GT(P().Position().x, x + 16);
}

TEST_F(PlayerTest, CrushedBetweenSolidsDiesAtOnce) {
    struct Case {
        Vec3 offset;  // from the start, in units
        bool dies;
    };
    // A solid block two cells high and wide at columns 6 and 7 on rows 3 and 4.
    const Case cases[] = {
        {{5 * 16 + 8, 8, 0}, true},  // inside the block: solid at head and feet, and at both hips
        {{0, 0, 0}, false},          // in the open
    };
    const int w = 30;
    for (const Case& c : cases) {
        NextCase();
        StartGame({{"c0", Level(w, {RowRun("tileA", 6, 3, "SolidA", 2), RowRun("tileA", 6, 4, "SolidA", 2)}, 1)}});
        P().transform->SetLocalPosition(P().Position() + c.offset);
        Frames(1);
        EXPECT_EQ(P().active, !c.dies) << c.offset.x;
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), c.dies ? 1 : 0);
    }
}

}  // namespace
