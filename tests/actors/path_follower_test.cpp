// Path followers in headless games over small fixture chunks: their place from the frame
// count, closed and back-and-forth paths, saws' drawn paths, the stomp rule of bats and
// walkers, the swap's stomp, the kill tallies, and gems taken, stored and heard.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "actors/bat.h"
#include "actors/gem.h"
#include "actors/path_actor.h"
#include "actors/saw.h"
#include "gfx/anim.h"
#include "level/level_state.h"
#include "platform/audio_device_free.h"
#include "platform/sprite_renderer.h"
#include "tests/actors/sounding_harness.h"
#include "world/chunk.h"

namespace {

using Cells = std::vector<std::pair<Pos, std::string>>;

class PathFollowerTest : public SoundingHarness {
protected:
    // The entity layer of a chunk w wide with the given cells (chunk-local).
    static ChunkCells Entities(const Cells& cells) {
        ChunkCells placed;
        for (const auto& [p, name] : cells) placed.push_back({"entity", p.x, p.y, name});
        return placed;
    }
    static std::string Path(Pos at, const std::string& pts) {
        return "<path x=\"" + std::to_string(at.x) + "\" y=\"" + std::to_string(at.y) + "\" pts=\"" + pts + "\"/>\n";
    }
    // A flat chunk "c0" w wide (ground on row 5) with a walking start at column 2 and cells.
    void StartWith(int w, Cells cells, const std::string& extra = "") {
        cells.push_back({Pos(2, 4), "PlayerGo"});
        StartGame({{"c0", Flat(w, Entities(cells), extra)}});
    }
    template <class T>
    T* Find(const std::string& id) {
        for (Tile* t : gc->map->allTiles) {
            if (t->id == id) {
                if (auto* found = dynamic_cast<T*>(t)) return found;
            }
        }
        return nullptr;
    }
    Vec3 At(const Tile& t) const { return t.transform->LocalPosition(); }

};

TEST_F(PathFollowerTest, AFollowersPlaceComesFromTheFrameCount) {
    // A 4-node closed loop round a 2x2 square for a saw far above the character.
    const Pos cell(20, 0);
    StartWith(40, {{cell, "SawA"}}, Path(cell, "[20,0]>[22,0]>[22,2]>[20,2]>[20,0]"));
    Saw* live = Find<Saw>("SawA");
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->length, 4);
    while (gc->frameCount < 20) Frame();
    // A follower made now, at frame 20, of the same cell: 20 mod 32 = 20 steps in, halfway
    // from node 2 to node 3.
    Tile* made = Tile::CreateTile(gc->map.get(), TileDef{"SawA", cell, "entity", 0, false, live->chunk});
    auto* late = dynamic_cast<Saw*>(made);
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(late->t, 2.5f);
    const Vec3 centre = Tile::ScreenVec(live->pos);
    EXPECT_NEAR(At(*late).x, centre.x + 16, 1e-3) << "between (22,2) and (20,2)";
    EXPECT_NEAR(At(*late).y, centre.y - 32, 1e-3);
    // Both move in step from here on.
    EXPECT_FLOAT_EQ(live->t, late->t);
    Frames(7);
    EXPECT_FLOAT_EQ(live->t, late->t);
    EXPECT_NEAR(At(*live).x, At(*late).x, 1e-3);
    EXPECT_EQ(PathActor::PathT(20, 4), 2.5f);
    EXPECT_EQ(PathActor::PathT(33, 4), 0.125f) << "the phase wraps every 8 frames a node";
    EXPECT_EQ(PathActor::PathT(20, 0), 0.f) << "no path";
}

TEST_F(PathFollowerTest, ClosedAndBackAndForthPaths) {
    struct Case {
        const char* pts;
        std::vector<Pos> nodes;  // relative to the follower's cell (10, 1)
    };
    const Case cases[] = {
        {"[10,1]>[12,1]", {{0, 0}, {2, 0}}},                               // there and back
        {"[10,1]>[11,1]>[12,1]", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},        // a, b, c, b
        {"[10,1]>[12,1]>[12,2]>[10,1]", {{0, 0}, {2, 0}, {2, 1}}},         // closed: the end dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pts);
        NextCase();
        StartWith(40, {{Pos(10, 1), "BatA"}}, Path(Pos(10, 1), c.pts));
        Bat* bat = Find<Bat>("BatA");
        ASSERT_NE(bat, nullptr);
        EXPECT_EQ(bat->nodes, c.nodes);
    }
    // Two nodes two cells apart: 4 units a frame, 16 frames a cycle, turning at each end.
    NextCase();
    StartWith(40, {{Pos(10, 1), "BatA"}}, Path(Pos(10, 1), "[10,1]>[12,1]"));
    Bat* bat = Find<Bat>("BatA");
    ASSERT_NE(bat, nullptr);
    while (gc->frameCount % 16 != 0) Frame();
    const float x0 = At(*bat).x;
    std::vector<float> dx;
    std::vector<TileDir> facing;
    std::vector<std::string> shown;
    for (int i = 0; i < 16; ++i) {
        Frame();
        dx.push_back(At(*bat).x - x0);
        facing.push_back(bat->facing);
        shown.push_back(bat->anim->name);
    }
    EXPECT_FLOAT_EQ(dx[0], 4);
    EXPECT_FLOAT_EQ(dx[7], 32);
    EXPECT_FLOAT_EQ(dx[8], 28);
    EXPECT_FLOAT_EQ(dx[15], 0);
    EXPECT_EQ(facing[0], TileDir::RIGHT);
    EXPECT_EQ(facing[8], TileDir::LEFT);
    EXPECT_EQ(facing[15], TileDir::RIGHT) << "back at the start, leaving it";
    EXPECT_EQ(shown[0], "idleARight") << "the drawing turns with it";
    EXPECT_EQ(shown[8], "idleALeft");
}

TEST_F(PathFollowerTest, PathPiecesAndASawsDrawnPath) {
    using P = PathActor;
    struct Case {
        Pos pp, p, np;
        P::Piece piece;
        P::Turn turn;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 0}, P::Piece::END, P::Turn::NONE},   // the right end of a run
        {{1, 0}, {0, 0}, {1, 0}, P::Piece::END, P::Turn::DOWN},   // the left end
        {{0, 0}, {0, 1}, {0, 0}, P::Piece::END, P::Turn::RIGHT},  // the lower end
        {{0, 1}, {0, 0}, {0, 1}, P::Piece::END, P::Turn::LEFT},   // the upper end
        {{0, 0}, {1, 0}, {2, 0}, P::Piece::LINE, P::Turn::NONE},
        {{0, 0}, {0, 1}, {0, 2}, P::Piece::LINE, P::Turn::RIGHT},
        // The four corners of a loop, each its own turn of the corner drawing.
        {{0, 1}, {0, 0}, {1, 0}, P::Piece::CORNER, P::Turn::LEFT},   // top-left
        {{0, 0}, {1, 0}, {1, 1}, P::Piece::CORNER, P::Turn::NONE},   // top-right
        {{1, 0}, {1, 1}, {0, 1}, P::Piece::CORNER, P::Turn::RIGHT},  // bottom-right
        {{1, 1}, {0, 1}, {0, 0}, P::Piece::CORNER, P::Turn::DOWN},   // bottom-left
    };
    for (const Case& c : cases) {
        const P::PathPiece got = P::GetPathSprite(c.pp, c.p, c.np);
        EXPECT_EQ(got.piece, c.piece) << c.p.ToString();
        EXPECT_EQ(got.turn, c.turn) << c.p.ToString();
        // A path walked the other way draws the same.
        const P::PathPiece back = P::GetPathSprite(c.np, c.p, c.pp);
        EXPECT_EQ(back.piece, c.piece) << c.p.ToString();
        if (c.piece != P::Piece::END) {
            EXPECT_EQ(back.turn, c.turn) << c.p.ToString();
        }
    }
    // A saw's drawn path: each cell's piece, by its offset from the saw's cell in cells
    // (x right, y down); a bat's path is not drawn.
    const auto drawing = [](const Saw& saw) {
        std::map<std::pair<int, int>, std::string> pieces;
        const Vec3 origin = Tile::ScreenVec(saw.pos);
        for (const SpriteRenderer* r : saw.renderers) {
            EXPECT_EQ(r->Object().name.rfind("path", 0), 0u);
            EXPECT_EQ(r->SortingLayer(), SortingLayers::IndexOf("checkpointSign"));
            const Vec3 d = r->Object().LocalPosition() - origin;
            const std::pair<int, int> at{int(std::lround(d.x / 16)), int(std::lround(-d.y / 16))};
            EXPECT_TRUE(pieces.emplace(at, r->sprite ? r->sprite->name : "none").second) << "drawn twice";
        }
        return pieces;
    };
    using Drawing = std::map<std::pair<int, int>, std::string>;
    // A closed loop round a 4x3 rectangle: a corner at each of its four corners (the last
    // node's included), a line on every other cell of the rim.
    const Pos cell(20, 0);
    StartWith(40, {{cell, "SawA"}, {Pos(30, 0), "BatA"}},
              Path(cell, "[20,0]>[23,0]>[23,2]>[20,2]>[20,0]") + Path(Pos(30, 0), "[30,0]>[33,0]"));
    Saw* saw = Find<Saw>("SawA");
    ASSERT_NE(saw, nullptr);
    const Drawing loop = {
        {{0, 0}, "pathCornerA"}, {{1, 0}, "pathLineA"}, {{2, 0}, "pathLineA"},  {{3, 0}, "pathCornerA"},
        {{3, 1}, "pathLineA"},   {{3, 2}, "pathCornerA"}, {{2, 2}, "pathLineA"}, {{1, 2}, "pathLineA"},
        {{0, 2}, "pathCornerA"}, {{0, 1}, "pathLineA"},
    };
    EXPECT_EQ(drawing(*saw), loop);
    EXPECT_TRUE(Find<Bat>("BatA")->renderers.empty());

    // There and back, straight (two nodes) and round a corner (three): an end cap at each
    // end, far ends included, lines between, the turning node a corner.
    struct Run {
        const char* pts;
        Drawing want;
    };
    const Run runs[] = {
        {"[20,0]>[23,0]",
         {{{0, 0}, "pathEndA"}, {{1, 0}, "pathLineA"}, {{2, 0}, "pathLineA"}, {{3, 0}, "pathEndA"}}},
        {"[20,0]>[22,0]>[22,2]",
         {{{0, 0}, "pathEndA"}, {{1, 0}, "pathLineA"}, {{2, 0}, "pathCornerA"}, {{2, 1}, "pathLineA"},
          {{2, 2}, "pathEndA"}}},
    };
    for (const Run& run : runs) {
        NextCase();
        StartWith(40, {{cell, "SawA"}}, Path(cell, run.pts));
        Saw* there = Find<Saw>("SawA");
        ASSERT_NE(there, nullptr) << run.pts;
        EXPECT_EQ(drawing(*there), run.want) << run.pts;
    }
}

TEST_F(PathFollowerTest, TheCharacterWinsFromAboveOrWhileSwapping) {
    struct Case {
        bool swapping;
        TileWorld w;
        float feet;  // the character's origin less the bat's
        bool wins;
    };
    const Case cases[] = {
        {false, TileWorld::A, -3.9f, true},  {false, TileWorld::A, -4, false}, {false, TileWorld::A, 6, true},
        {false, TileWorld::B, 3.9f, true},   {false, TileWorld::B, 4, false},  {false, TileWorld::B, -6, true},
        {true, TileWorld::A, -12, true},     {true, TileWorld::B, 12, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bat::CharacterWins(c.swapping, c.w, 100 + c.feet, 100), c.wins)
            << int(c.w) << " " << c.feet << " " << c.swapping;
    }
}

TEST_F(PathFollowerTest, LandingOnABatKillsItAndBouncesTouchingItKillsTheCharacter) {
    // From above: the character is dropped onto a bat hanging over the floor.
    StartWith(40, {{Pos(12, 2), "BatA"}});
    Bat* bat = Find<Bat>("BatA");
    ASSERT_NE(bat, nullptr);
    Frames(2);
    P().transform->SetLocalPosition(At(*bat) + Vec3(0, 12, 0));
    P().SetVelocity(Vec2(0, -40));
    float rise = -1;
    for (int i = 0; i < 20 && bat->Alive(); ++i) Frame();
    ASSERT_FALSE(bat->Alive()) << "stomped";
    rise = P().Velocity().y;
    EXPECT_GT(rise, 100) << "the stomp bounce";
    EXPECT_EQ(P().CurrentAnim().rfind("stomp", 0), 0u) << P().CurrentAnim();
    EXPECT_FALSE(bat->gameObject->ActiveSelf()) << "hidden";
    EXPECT_TRUE(bat->active) << "but still on its path";
    Frames(3);
    EXPECT_EQ(OneShots("stomp-enemy"), 1);
    EXPECT_EQ(gc->ledger.Tally().kills.bat, 1);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
    // Made again in this life (its column streamed in once more), it stays hidden.
    auto* remade = dynamic_cast<Bat*>(
        Tile::CreateTile(gc->map.get(), TileDef{"BatA", bat->chunkPos, "entity", 0, false, bat->chunk}));
    ASSERT_NE(remade, nullptr);
    EXPECT_FALSE(remade->gameObject->ActiveSelf());
    // The next life brings it back.
    Press(Key::R);
    Frames(2);
    Bat* back = Find<Bat>("BatA");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Alive());
    EXPECT_TRUE(back->gameObject->ActiveSelf());

    // From the side: a walker on the character's row.
    NextCase();
    const int stompsBefore = OneShots("stomp-enemy");
    StartWith(40, {{Pos(8, 4), "WalkerA"}});
    Walker* walker = Find<Walker>("WalkerA");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->anim->name, "idleALeft") << "the walker's own drawings";
    for (int i = 0; i < 90 && P().active; ++i) Frame();
    EXPECT_FALSE(P().active);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 1);
    EXPECT_TRUE(walker->Alive());
    EXPECT_EQ(OneShots("stomp-enemy"), stompsBefore);
}

TEST_F(PathFollowerTest, AGameResetPutsFollowersBackWithTheRespawnEffects) {
    // A stomped bat without a path and a bat on a path, when the map resets (a death's or
    // a restart's first step).
    StartWith(40, {{Pos(12, 1), "BatA"}, {Pos(20, 1), "BatA"}}, Path(Pos(20, 1), "[20,1]>[22,1]"));
    Bat* still = dynamic_cast<Bat*>(gc->map->TileAt(*ChunkTables::Records().chunkList[0], Pos(12, 1)));
    Bat* moving = dynamic_cast<Bat*>(gc->map->TileAt(*ChunkTables::Records().chunkList[0], Pos(20, 1)));
    ASSERT_NE(still, nullptr);
    ASSERT_NE(moving, nullptr);
    still->Death();
    Frames(5);
    const float t = moving->t;
    gc->frameCount = 4;
    gc->map->Reset();
    EXPECT_TRUE(still->Alive());
    EXPECT_TRUE(still->gameObject->ActiveSelf());
    EXPECT_EQ(still->renderer->sprite, Lib::Blank()) << "shown again after a delay";
    EXPECT_FLOAT_EQ(moving->t, 0.5f) << "back to the frame count's place, was " << t;
    int respawns = 0, jumps = 0;
    for (const SpriteRenderer* r : scene->Renderers()) {
        const std::string& n = r->Object().name;
        if (r->Object().IsDestroyed() || !r->Object().ActiveInHierarchy()) continue;
        respawns += n.rfind("respawn", 0) == 0;
        jumps += n.rfind("jump", 0) == 0;
    }
    EXPECT_EQ(respawns, 2) << "one for each";
    EXPECT_EQ(jumps, 1) << "the one that was showing and has a path";
    Frames(Bat::RESPAWN_SHOW_DELAY + 1);
    EXPECT_EQ(still->anim->name, "idleALeft");
    EXPECT_NE(still->renderer->sprite, Lib::Blank());
}

TEST_F(PathFollowerTest, ASwapThroughABatKillsItOnceWithOneSound) {
    // The bat is put on the character while it crosses the ground line, and overlaps its
    // body for the rest of the swap. Its own trigger tells of the touch first; without it
    // the swap's stomp check finds it: either way one death and one sound.
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "stomp check");
        NextCase();
        const int stompsBefore = OneShots("stomp-enemy");
        StartWith(40, {{Pos(12, 6), "BatB"}});
        Bat* bat = Find<Bat>("BatB");
        ASSERT_NE(bat, nullptr);
        if (!trigger) gc->map->RemoveColliderEnter(bat->collider);
        Frames(4);
        inputs[frame] = TileDir::DOWN;
        for (int i = 0; i < 30 && P().swapState != Player::SwapState::CROSS; ++i) Frame();
        ASSERT_EQ(P().swapState, Player::SwapState::CROSS);
        EXPECT_TRUE(bat->Alive());
        bat->transform->SetLocalPosition(P().Position());
        Frames(40);
        EXPECT_EQ(P().world, TileWorld::B);
        EXPECT_FALSE(bat->Alive());
        EXPECT_EQ(OneShots("stomp-enemy") - stompsBefore, 1);
        EXPECT_EQ(gc->ledger.Tally().kills.bat, 1);
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0) << "the swap kills the enemy, not the character";
    }
}

TEST_F(PathFollowerTest, TheTenthBatOfAGameUnlocksItsAchievementWalkersNever) {
    struct Case {
        const char* name;
        int count;
        bool unlocks;
    };
    const Case cases[] = {{"BatA", 9, false}, {"BatA", 10, true}, {"WalkerA", 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.count));
        NextCase();
        Achievements::Reset();
        Cells cells;
        for (int i = 0; i < c.count; ++i) cells.push_back({Pos(10 + i, 1), c.name});
        StartWith(40, cells);
        for (Tile* t : std::vector<Tile*>(gc->map->allTiles)) {
            if (t->id == c.name) t->Death();
        }
        Frame();
        EXPECT_EQ(Achievements::Unlocked(Achievements::ID::BATS), c.unlocks);
        EXPECT_EQ(gc->ledger.Tally().kills.bat + gc->ledger.Tally().kills.walker, c.count) << "walkers are counted as kills";
        EXPECT_EQ(gc->ledger.Tally().kills.walker, std::string(c.name) == "WalkerA" ? c.count : 0);
    }
}

TEST_F(PathFollowerTest, AGemTakenIsStoredAtOnceAndStaysTaken) {
    // The sounds go by the stored count: gem3, gem1, gem2.
    Prefs::SetInt(StoredKeys::UPDATE_COUNT, StoredKeys::VERSION_UPDATE_COUNT);
    Prefs::SetInt(StoredKeys::GEMS, 2);
    RunLedger::InitScores();
    StartWith(40, {{Pos(8, 4), "GemA"}, {Pos(10, 4), "GemA"}, {Pos(12, 4), "Gem"}});
    while (Tile::PosVec(P().Position()).x < 14) Frame();
    for (const char* key : {"c0(8,4)GemA", "c0(10,4)GemA", "c0(12,4)GemA"}) EXPECT_EQ(Prefs::GetInt(key), 1) << key;
    EXPECT_EQ(RunLedger::Gems(), 5) << "each gem once, though three colliders touched it";
    EXPECT_EQ(RunLedger::TotalGems(), 3);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::GEM), 3);
    EXPECT_EQ(CountLogged("debug: analytics: screen view Total Gems: 1-4"), 3) << "each gem is a game event";
    EXPECT_EQ(gc->map->level.Of(*ChunkTables::Records().chunkList[0]).gemsCollected, 3);
    for (const char* clip : {"gem1", "gem2", "gem3"}) EXPECT_EQ(OneShots(clip), 1) << clip;
    EXPECT_EQ(Find<Gem>("GemA")->anim->name, "collectedA");

    // A restart: the gems show taken, have no trigger, and the walk takes nothing.
    Press(Key::R);
    Frames(2);
    int shown = 0;
    for (Tile* t : gc->map->allTiles) {
        if (auto* g = dynamic_cast<Gem*>(t)) {
            EXPECT_EQ(g->anim->name, "collectedA");
            EXPECT_EQ(g->collider, nullptr);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 3);
    while (Tile::PosVec(P().Position()).x < 14) Frame();
    EXPECT_EQ(RunLedger::Gems(), 5);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::GEM), 3);
}

TEST_F(PathFollowerTest, WhileLevelTestingAGemIsRememberedOnlyUntilTheNextGame) {
    ChunkTables::SetSource(LevelSource{LevelSource::Mode::FOLDER, "fixtures"});
    StartWith(40, {{Pos(8, 4), "GemA"}});
    ASSERT_TRUE(GameController::Debugging());
    while (Tile::PosVec(P().Position()).x < 10) Frame();
    EXPECT_EQ(RunLedger::Gems(), 1);
    EXPECT_FALSE(Find<Gem>("GemA")->ToTake());
    EXPECT_EQ(Prefs::GetInt("c0(8,4)GemA"), 0) << "nothing stored";
    EXPECT_EQ(Find<Gem>("GemA")->anim->name, "collectedA");
    Press(Key::R);
    Frames(2);
    Gem* again = Find<Gem>("GemA");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->ToTake()) << "a new game forgets it";
    EXPECT_EQ(again->anim->name, "idleA");
    while (Tile::PosVec(P().Position()).x < 10) Frame();
    EXPECT_EQ(RunLedger::Gems(), 2) << "taken again in the new game";
}

}  // namespace
