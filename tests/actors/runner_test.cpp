// Runners in headless games: what they see, their charge, spikes, stomps and side touches.

#include <cmath>

#include "actors/runner.h"
#include "gfx/camera_control.h"
#include "platform/contact_events.h"
#include "platform/rigid_body.h"
#include "tests/actors/hazard_fixture.h"

namespace {

class RunnerTest : public HazardGame {
protected:
    // Frames until r starts its charge (or -1 within n), the distance to the character then.
    int UntilCharge(const Runner& r, int n, float& dist) {
        for (int i = 1; i <= n && P().active; ++i) {
            Frame();
            if (r.running) {
                dist = std::fabs(At(r).x - P().Position().x);
                return i;
            }
        }
        return -1;
    }
};

TEST_F(RunnerTest, ChargesOnlyWhenItSeesTheCharacterWithinReachAndNothingBetween) {
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        bool charges;
    };
    // The character walks right from column 2 towards a runner at column 30.
    const Case cases[] = {
        {"facing the character", {{"entity", 30, 4, "RunnerA"}}, true},
        {"a wall between",
         {{"entity", 30, 4, "RunnerA"}, {"tileA", 20, 4, "SolidA"}, {"tileA", 20, 3, "SolidA"}},
         false},
        {"facing away", {{"entity", 30, 4, "RunnerA%"}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Start(60, k.cells, 2, "PlayerGo");
        Runner* r = First<Runner>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->body->GravityScale(), 0) << "waiting, it floats";
        float dist = 0;
        const int frames = UntilCharge(*r, 240, dist);
        if (k.charges) {
            ASSERT_GT(frames, 0);
            EXPECT_LE(dist, Runner::SIGHT + 5) << "the sight reaches the body's near side";
            EXPECT_GT(dist, Runner::SIGHT - 5) << "and it charges as soon as it can see";
            EXPECT_EQ(r->body->GravityScale(), 1) << "charging, it falls like the character";
            EXPECT_EQ(r->anim->name, "runALeft");
            EXPECT_EQ(Plays("runner1") + Plays("runner2") + Plays("runner3"), 1);
        } else {
            EXPECT_EQ(frames, -1);
            EXPECT_EQ(r->anim->name, k.cells[0].name == "RunnerA%" ? "idleARight" : "idleALeft");
        }
        NextCase();
    }
}

TEST_F(RunnerTest, AChargeOpensAFlapThatOpensItsWayAndTurnsAtOneThatDoesNot) {
    struct Case {
        const char* flap;
        bool passes;
    };
    // The runner behind the character, facing it; a flap between them (flaps do not hide it).
    for (const Case& k : {Case{"FlapA+", true}, Case{"FlapA+++", false}}) {
        SCOPED_TRACE(k.flap);
        Start(60, {{"entity", 5, 4, "RunnerA%"}, {"tileA", 9, 4, k.flap}}, 12, "PlayerGo");
        Runner* r = First<Runner>();
        ASSERT_NE(r, nullptr);
        Tile* flap = nullptr;
        for (Tile* t : gc->map->allTiles) {
            if (t->id == "FlapA") flap = t;
        }
        ASSERT_NE(flap, nullptr);
        bool opened = false;
        std::string turned;
        for (int i = 0; i < 40 && P().active; ++i) {
            Frame();
            opened = opened || flap->anim->name == "flapA";
            if (turned.empty() && r->facing == TileDir::LEFT) turned = r->anim->name;
        }
        ASSERT_TRUE(r->travelled);
        EXPECT_EQ(At(*r).x > At(*flap).x, k.passes);
        if (k.passes) {
            EXPECT_TRUE(opened) << "opened once it was past the flap's centre";
            EXPECT_EQ(turned, "");
        } else {
            EXPECT_EQ(turned, "runALeft") << "it ran back";
        }
        NextCase();
    }
}

TEST_F(RunnerTest, ItsChargeKillsACharacterItRunsInto) {
    // The character walks towards the runner from 10 cells away.
    Start(60, {{"entity", 30, 4, "RunnerA"}}, 20, "PlayerGo");
    Runner* r = First<Runner>();
    ASSERT_NE(r, nullptr);
    Frames(2);
    ASSERT_TRUE(r->running);
    const float x0 = At(*r).x;
    Frames(9);
    EXPECT_NEAR(x0 - At(*r).x, 30, 3.5f) << "100 units a second towards the character";
    EXPECT_LT(std::fabs(r->body->Velocity().y), 1) << "on the floor";
    for (int i = 0; i < 40 && P().active; ++i) Frame();
    EXPECT_FALSE(P().active) << "touched from the side";
    EXPECT_EQ(CountLogged("hit by RunnerA"), 1);
    EXPECT_FALSE(r->Hidden());
}

TEST_F(RunnerTest, AMissedChargeWaitsOffScreenAndEndsBeyondTheWidenedView) {
    // The character jumps over the charging runner and walks on; the runner runs out of
    // the view behind it.
    Start(140, {{"entity", 80, 4, "RunnerA"}}, 60, "PlayerGo");
    Runner* r = First<Runner>();
    ASSERT_NE(r, nullptr);
    float dist = 0;
    ASSERT_GT(UntilCharge(*r, 60, dist), 0);
    inputs[frame + 18] = TileDir::UP;
    bool stopped = false;
    for (int i = 0; i < 400 && !r->killed; ++i) {
        const float reach = CameraControl::View().halfWidth + CameraControl::View().width;
        const bool inWidenedView = At(*r).x >= camera.position.x - reach;
        Frame();
        ASSERT_TRUE(P().active) << "jumped clear of it";
        // Killed in the update that finds it beyond the view widened by the view's width.
        ASSERT_EQ(r->killed, !inWidenedView) << "update " << i;
        if (!r->killed && !r->running) {
            stopped = true;
            EXPECT_EQ(r->anim->name, "idleALeft");
        }
    }
    EXPECT_TRUE(stopped) << "out of sight and not falling, it waits";
    EXPECT_TRUE(r->killed);
}

TEST_F(RunnerTest, DiesOnSpikesAndStaysDeadForTheLife) {
    // Spikes in the floor between the runner and the character at its pole.
    Start(60, {{"entity", 30, 4, "RunnerA"}}, 16, "Player", {{22, "Spikes"}, {23, "Spikes"}, {24, "Spikes"}});
    Runner* r = First<Runner>();
    ASSERT_NE(r, nullptr);
    Frames(40);
    EXPECT_TRUE(r->Hidden());
    EXPECT_FALSE(r->gameObject->ActiveSelf());
    EXPECT_TRUE(Dead(*r));
    const float x = At(*r).x;
    EXPECT_GT(x, Tile::ScreenVec(21, 0).x) << "it died on the spikes";
    EXPECT_LT(x, Tile::ScreenVec(25, 0).x);
    EXPECT_TRUE(P().active);
    EXPECT_EQ(Tallied(Achievements::RUNNERS), 1) << "reported as a kill";
    // A reset starts a new life: the runner is back at its cell, waiting.
    Press(Key::R);
    Frames(2);
    Runner* again = First<Runner>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Hidden());
    EXPECT_FALSE(Dead(*again));
    EXPECT_EQ(Tile::PosVec(At(*again)).x, 30);
}

TEST_F(RunnerTest, ALandingOnItKillsItAndBouncesTheCharacter) {
    // The runner faces away from the character's pole; the character drops onto it.
    Start(60, {{"entity", 20, 4, "RunnerA"}}, 24, "Player");
    Runner* r = First<Runner>();
    ASSERT_NE(r, nullptr);
    Frames(3);
    ASSERT_FALSE(r->running);
    P().transform->SetLocalPosition(At(*r) + Vec3(0, 30, 0));
    P().SetVelocity(Vec2(0, 0));
    bool bounced = false;
    for (int i = 0; i < 30 && !r->Hidden(); ++i) Frame();
    ASSERT_TRUE(r->Hidden()) << "stomped";
    bounced = P().Velocity().y > 100;
    EXPECT_TRUE(bounced) << "the stomp bounce";
    EXPECT_TRUE(P().active);
    EXPECT_EQ(Plays("stomp-enemy"), 1);
    EXPECT_TRUE(Dead(*r));
    EXPECT_EQ(Tallied(Achievements::RUNNERS), 1);
}

TEST_F(RunnerTest, ASwapThroughItKillsItOnce) {
    // A world-B runner under the ground where the character, walking away from its
    // sight, swaps down.
    Start(60, {{"entity", 12, 6, "RunnerB%"}}, 8, "PlayerGo");
    Runner* r = First<Runner>();
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 60 && P().Position().x < At(*r).x - 6; ++i) Frame();
    inputs[frame] = TileDir::DOWN;
    Frames(45);
    EXPECT_TRUE(r->Hidden());
    EXPECT_TRUE(P().active);
    EXPECT_EQ(Plays("stomp-enemy"), 1) << "one stomp, though the swap overlaps it for many frames";
    EXPECT_EQ(Tallied(Achievements::RUNNERS), 1);
}

TEST_F(RunnerTest, InWorldBTheCharacterMustBeMoreThanAThirdOfItsHeightBeyondIt) {
    // A world-B runner hangs under the ground behind the character, which swaps down.
    const float k = Runner::STOMP_K * 13;  // the template's body height
    struct Case {
        float below;  // the character's origin below the runner's
        bool stomps;
    };
    for (const Case& c : {Case{k + 0.5f, true}, Case{k - 0.5f, false}, Case{-2, false}}) {
        SCOPED_TRACE(c.below);
        Start(60, {{"entity", 12, 6, "RunnerB"}}, 20, "Player");
        inputs[2] = TileDir::DOWN;
        Frames(60);
        ASSERT_EQ(P().world, TileWorld::B);
        ASSERT_EQ(P().state, Player::State::IDLE);
        Runner* r = First<Runner>();
        ASSERT_NE(r, nullptr);
        ASSERT_FALSE(r->running);
        P().transform->SetLocalPosition(At(*r) - Vec3(20, c.below, 0));
        r->Hit(Collision{});
        EXPECT_EQ(r->Hidden(), c.stomps);
        EXPECT_EQ(P().active, c.stomps);
        NextCase();
    }
}

}  // namespace
