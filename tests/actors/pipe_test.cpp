// Pipe journeys in headless games: through a wall, straight on at a junction, round a
// corner with its clang, out upwards with a throw, into the other world with its music,
// and the re-entry after a reversal just after leaving.

#include <cmath>
#include <vector>

#include "gfx/anim.h"
#include "gfx/lib.h"
#include "tests/actors/pipe_portal_fixture.h"

namespace {

class PipeTest : public PipePortalGame {
protected:
    int CornerPlays() const { return Plays("pipe-corner1") + Plays("pipe-corner2") + Plays("pipe-corner3"); }
    const Anim* LiveAnim(const std::string& name) const {
        for (const auto& a : gc->map->anims) {
            if (a->active && a->name == name) return a.get();
        }
        return nullptr;
    }
};

// In at a mouth left of a wall, out of the mouth beyond it. A junction on the way has a
// branch going up: the travel goes straight on.
TEST_F(PipeTest, CarriesTheCharacterThroughAWallAndStraightOnAtAJunction) {
    Cells pipe{{{6, 3}, "PipeA7"}, {{8, 3}, "PipeA1"}, {{10, 3}, "PipeA9"}, {{10, 1}, "PipeA2"},
               {{12, 3}, "PipeA1"}, {{14, 3}, "PipeA8"}};
    StartGame({{"c0", Chunk(40, pipe, Wall(12))}});
    ASSERT_NE(At<Pipe>(6, 3), nullptr);
    EXPECT_EQ(At<Pipe>(6, 3)->entryDir, TileDir::LEFT);
    EXPECT_EQ(At<Pipe>(14, 3)->entryDir, TileDir::RIGHT);
    ASSERT_TRUE(RunUntil(Player::State::PIPE, 60));
    Frame();  // at the mouth's height from here on
    const float y = Y();
    float x = P().Position().x;
    int frames = 0;
    while (P().state == Player::State::PIPE && frames < 80) {
        Frame();
        ++frames;
        EXPECT_NEAR(Y(), y, 1) << "never up the junction's branch (32 units up)";
        EXPECT_GE(P().Position().x, x) << "always on towards the far mouth";
        x = P().Position().x;
    }
    ASSERT_EQ(P().state, Player::State::IDLE) << "out after " << frames << " frames";
    EXPECT_GT(P().Position().x, 13 * 16.f) << "beyond the wall";
    EXPECT_EQ(P().facing, TileDir::RIGHT);
    EXPECT_EQ(P().world, TileWorld::A);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::PIPE_JOURNEY), 1);
    EXPECT_EQ(Plays("pipe-in"), 1);
    EXPECT_EQ(Plays("pipe-out"), 1);
    EXPECT_EQ(CornerPlays(), 0) << "a junction is no corner";
    Frames(20);
    EXPECT_TRUE(P().active);
    EXPECT_GT(P().Position().x, x + 20) << "walks on";
    EXPECT_EQ(P().state, Player::State::IDLE);
}

// Right into a corner that turns up, then up a straight piece and out of its top: away
// from the floor, so the character is thrown at the spring speed.
TEST_F(PipeTest, TurnsAtACornerWithAClangAndThrowsTheCharacterOutUpwards) {
    StartGame({{"c0", Chunk(40, {{{6, 3}, "PipeA7"}, {{8, 3}, "PipeA10"}, {{8, 1}, "PipeA2"}})}});
    ASSERT_TRUE(RunUntil(Player::State::PIPE, 60));
    const Vec3 corner = At<Pipe>(8, 3)->transform->LocalPosition();
    bool clangSeen = false;
    for (int i = 0; i < 60 && P().state == Player::State::PIPE; ++i) {
        Frame();
        if (const Anim* clang = LiveAnim("clang")) {
            clangSeen = true;
            EXPECT_EQ(clang->overrideTrans, &Lib::In(*scene)->transforms.rotDown) << "UP and LEFT";
            EXPECT_NEAR(clang->renderer->Object().LocalPosition().x, corner.x, 0.01);
        }
    }
    ASSERT_EQ(P().state, Player::State::IDLE);
    EXPECT_TRUE(clangSeen);
    EXPECT_EQ(CornerPlays(), 1);
    EXPECT_EQ(P().pipeDir, TileDir::UP);
    EXPECT_NEAR(P().Position().x, corner.x, 0.01) << "out of the top, above the corner";
    EXPECT_NEAR(P().Velocity().y, P().stats->jumpSpeed * P().stats->springRatio, 0.01);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::PIPE_JOURNEY), 1);
}

// Down through the ground line: the last pieces are world B's (world A's turned over about
// the line), so the character comes out there, with world B's music, on its floor.
TEST_F(PipeTest, APipeIntoTheOtherWorldBringsTheCharacterOutThere) {
    Cells pipe{{{6, 3}, "PipeA7"}, {{8, 3}, "PipeA5"}, {{8, 5}, "PipeB6"}, {{10, 5}, "PipeB8"}};
    StartGame({{"c0", Chunk(40, pipe)}});
    ASSERT_EQ(SoundManager::CurrentMusic(), "trackA");
    ASSERT_TRUE(RunUntil(Player::State::PIPE, 60));
    ASSERT_TRUE(RunUntil(Player::State::IDLE, 80));
    EXPECT_EQ(P().world, TileWorld::B);
    EXPECT_EQ(SoundManager::CurrentMusic(), "trackB");
    EXPECT_EQ(P().facing, TileDir::RIGHT);
    EXPECT_EQ(CornerPlays(), 2);
    const float x = P().Position().x;
    Frames(30);
    EXPECT_TRUE(P().active);
    EXPECT_GT(P().Position().x, x + 20) << "walks on";
    EXPECT_NEAR(Y(), 0, 1) << "hangs from world B's floor";
}

// Reversing at most five frames after leaving a side mouth goes straight back in.
TEST_F(PipeTest, ReversingWithinFiveFramesOfLeavingGoesBackIn) {
    struct Case {
        int after;  // frames after the exit
        bool backIn;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.after);
        StartGame({{"c0", Chunk(40, {{{6, 3}, "PipeA7"}, {{8, 3}, "PipeA1"}, {{10, 3}, "PipeA8"}}, Wall(9))}});
        ASSERT_TRUE(RunUntil(Player::State::PIPE, 60));
        ASSERT_TRUE(RunUntil(Player::State::IDLE, 60));
        const Pipe* exit = At<Pipe>(10, 3);
        ASSERT_EQ(P().lastPipe, exit);
        // The frame update whose frame count is the exit's plus c.after.
        const int at = frame + (exit->exitCount + c.after - gc->frameCount);
        inputs[at] = TileDir::LEFT;
        while (frame <= at) Frame();
        EXPECT_EQ(P().facing, TileDir::LEFT);
        EXPECT_EQ(P().state, c.backIn ? Player::State::PIPE : Player::State::IDLE);
        if (c.backIn) {
            ASSERT_TRUE(RunUntil(Player::State::IDLE, 80));
            EXPECT_LT(P().Position().x, 6 * 16.f) << "out of the first mouth again";
            EXPECT_EQ(P().facing, TileDir::LEFT);
            EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::PIPE_JOURNEY), 2);
        }
        NextCase();
    }
}

// A cell's turns and mirror turn the piece's open sides and its mouth with it.
TEST_F(PipeTest, TheCellsTurnsAndMirrorTurnTheOpenSides) {
    struct Case {
        const char* cell;
        int x;
        TileDir sides, mouth;
    };
    using D = TileDir;
    const Case cases[] = {{"PipeA7", 8, D::LEFT | D::RIGHT, D::LEFT},
                          {"PipeA7+", 11, D::UP | D::DOWN, D::UP},
                          {"PipeA7%", 14, D::LEFT | D::RIGHT, D::RIGHT},
                          {"PipeA5++", 17, D::UP | D::RIGHT, D::NONE},
                          {"PipeA5%", 20, D::DOWN | D::RIGHT, D::NONE},
                          {"PipeB6%", 23, D::UP | D::LEFT, D::NONE},
                          {"PipeB10+++", 26, D::DOWN | D::RIGHT, D::NONE},
                          {"PipeA9+", 29, D::ALL_DIRS, D::NONE}};
    Cells cells;
    for (const Case& c : cases) cells[{c.x, 0}] = c.cell;
    StartGame({{"c0", Chunk(48, cells)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const Pipe* p = At<Pipe>(c.x, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pipeDir, c.sides);
        EXPECT_EQ(p->entryDir, c.mouth);
    }
}

// A mouth draws the character in only while it is idle, and not again within ten frames
// of its last use.
TEST_F(PipeTest, AMouthIgnoresTheCharacterForTenFramesAfterItsUse) {
    struct Case {
        int after;  // frames after the exit
        bool enters;
    };
    for (const Case c : {Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.after);
        StartGame({{"c0", Chunk(40, {{{6, 3}, "PipeA7"}, {{8, 3}, "PipeA1"}, {{10, 3}, "PipeA8"}}, Wall(9))}});
        Pipe* entry = At<Pipe>(6, 3);
        ASSERT_TRUE(RunUntil(Player::State::PIPE, 60));
        Frames(3);
        const int used = entry->exitCount;
        entry->Hit(*entry->sensor);
        EXPECT_EQ(entry->exitCount, used) << "not while the character travels";
        ASSERT_TRUE(RunUntil(Player::State::IDLE, 60));
        Pipe* exit = At<Pipe>(10, 3);
        while (gc->frameCount - exit->exitCount < c.after) Frame();
        exit->Hit(*exit->sensor);
        EXPECT_EQ(P().state, c.enters ? Player::State::PIPE : Player::State::IDLE);
        NextCase();
    }
}

}  // namespace
