// Portals and the camera pan in headless games: a crossing teleports once (to the same or
// the other world), turning back before the centre does not, an OFF portal does nothing,
// the state follows the name and the wired switches, and the pan's frames and end action.

#include <cmath>

#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "tests/actors/pipe_portal_fixture.h"

namespace {

class PortalTest : public PipePortalGame {
protected:
    // A portal at column 8 wired to one at column 30 (of world A or B).
    void StartPair(const std::string& near, const std::string& far, int farRow) {
        StartGame({{"c0", Chunk(60, {{{8, 2}, near}, {{30, farRow}, far}}, {}, Conn(8, 2, 30, farRow))}});
    }
    // Runs until the character has teleported (at most limit frames).
    bool RunUntilTeleported(int limit) {
        for (int i = 0; i < limit && gc->ledger.Tally().Of(RunEvent::TELEPORT) == 0; ++i) Frame();
        return gc->ledger.Tally().Of(RunEvent::TELEPORT) > 0;
    }
};

TEST_F(PortalTest, ACrossingTeleportsOnceToTheWiredPortal) {
    struct Case {
        const char* far;
        int row;
        TileWorld world;
        bool jump;  // crosses in the air: its height over the floor is kept, turned over for B
    };
    const Case cases[] = {{"PortalA", 2, TileWorld::A, false},
                          {"PortalB", 5, TileWorld::B, false},
                          {"PortalA", 2, TileWorld::A, true},
                          {"PortalB", 5, TileWorld::B, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.far) + (c.jump ? " jumping" : ""));
        audio->ClearCounts();
        StartPair("PortalA", c.far, c.row);
        Portal* near = At<Portal>(8, 2);
        Portal* far = At<Portal>(30, c.row);
        ASSERT_NE(near, nullptr);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(near->targetWorld, c.world);
        if (c.jump) {
            // Up some 30 units by the portal's centre.
            while (P().Position().x < near->transform->LocalPosition().x - 18 && frame < 80) Frame();
            inputs[frame] = TileDir::UP;
        }
        ASSERT_TRUE(RunUntilTeleported(80));
        const Vec3 at = P().Position();
        const float farX = far->transform->LocalPosition().x;
        EXPECT_GT(at.x, farX) << "just past the far portal's centre, as it was past this one's";
        EXPECT_LT(at.x, farX + 4);
        if (!c.jump) EXPECT_NEAR(at.y, 0, 1) << "on the floor of its world";
        else if (c.world == TileWorld::A) EXPECT_GT(at.y, 10) << "as high over the floor as it was";
        else EXPECT_LT(at.y, -10) << "as far under world B's floor";
        EXPECT_EQ(P().world, c.world);
        EXPECT_EQ(P().state, Player::State::IDLE) << "the controller waits, not the character";
        EXPECT_EQ(gc->state, GameController::State::CAMERA_PAN);
        EXPECT_EQ(Plays("portal"), 1);
        // The camera heads for the far portal, leading the character as it walks there:
        // ahead of it, and up the way up is in its world.
        EXPECT_GT(gc->camPan.dest.x, at.x + 40);
        if (c.world == TileWorld::A) EXPECT_GT(gc->camPan.dest.y, at.y + 10);
        else EXPECT_LT(gc->camPan.dest.y, at.y - 10);
        const Vec2 toTeleport = gc->camControl->currentInterpolation - CameraControl::TELEPORT_INTERPOLATION;
        EXPECT_LE(std::hypot(toTeleport.x, toTeleport.y), 0.0101f) << "one easing step from the teleport's";
        Frames(90);
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::TELEPORT), 1) << "walks out of the far portal without passing back";
        EXPECT_TRUE(P().active);
        EXPECT_GT(P().Position().x, farX + 100) << "and on";
        EXPECT_EQ(P().world, c.world);
        NextCase();
    }
}

TEST_F(PortalTest, ThePanMovesTheCameraForThirtyFramesThenRunsItsEndAction) {
    StartPair("PortalA", "PortalA", 2);
    ASSERT_TRUE(RunUntilTeleported(80));
    const Vec3 standing = P().Position();
    const std::string scene = At<Portal>(8, 2)->targetScene;
    EXPECT_EQ(P().CurrentAnim(), "hide");
    const Vec3 dest = gc->camPan.dest;
    EXPECT_EQ(gc->camControl->target, dest);
    Vec2 last = camera.position;
    for (int i = 1; i <= Portal::PAN_FRAMES; ++i) {
        Frame();
        ASSERT_EQ(gc->state, GameController::State::CAMERA_PAN) << "frame " << i;
        EXPECT_NE(camera.position.x, last.x) << "the camera moves on frame " << i;
        last = camera.position;
        EXPECT_EQ(P().Position(), standing) << "nothing else runs";
    }
    EXPECT_NEAR(camera.position.x, dest.x, 1e-3);
    EXPECT_NEAR(camera.position.y, dest.y, 1e-3);
    EXPECT_EQ(Plays("portal-end"), 0);
    Frame();
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    EXPECT_EQ(Plays("portal-end"), 1);
    EXPECT_EQ(P().CurrentAnim(), scene);
    EXPECT_EQ(At<Portal>(30, 2)->activeSide, TileDir::RIGHT) << "taken as entering from the far side";
    EXPECT_EQ(P().Position(), standing) << "the end frame runs no game either";
    Frames(2);  // the walk's speed, then the physics step that moves it
    EXPECT_GT(P().Position().x, standing.x);
}

TEST_F(PortalTest, TurningBackBeforeTheCentreDoesNotTeleport) {
    StartPair("PortalA", "PortalA", 2);
    const Portal* near = At<Portal>(8, 2);
    for (int i = 0; i < 80 && !near->HitBoxMeetsPlayer(); ++i) Frame();
    ASSERT_TRUE(near->HitBoxMeetsPlayer());
    ASSERT_LT(P().Position().x, near->transform->LocalPosition().x);
    EXPECT_EQ(near->activeSide, TileDir::LEFT);
    inputs[frame] = TileDir::LEFT;
    Frames(30);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::TELEPORT), 0);
    EXPECT_EQ(P().facing, TileDir::LEFT);
    EXPECT_FALSE(near->HitBoxMeetsPlayer());
    EXPECT_EQ(near->activeSide, TileDir::NONE);
}

TEST_F(PortalTest, AnOffPortalLetsTheCharacterWalkThrough) {
    StartPair("PortalAOff", "PortalA", 2);
    const Portal* near = At<Portal>(8, 2);
    ASSERT_EQ(near->state, Portal::State::OFF);
    EXPECT_EQ(near->anim->name, "offA");
    for (int i = 0; i < 80; ++i) {
        Frame();
        ASSERT_EQ(P().ignoreBumpDir, TileDir::NONE) << "the bump probe is never told to look away";
    }
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::TELEPORT), 0);
    EXPECT_GT(P().Position().x, near->transform->LocalPosition().x + 40);
    EXPECT_EQ(gc->state, GameController::State::IDLE);
}

// ON or OFF by the name and the switch wired to the portal; a switch's flip changes it over
// with its change scene, and a reset brings back the name's state.
TEST_F(PortalTest, TheStateFollowsTheNameAndTheWiredSwitch) {
    struct Case {
        const char* name;
        bool switchOn;
        Portal::State state;
        const char* scene;
    };
    const Case cases[] = {{"PortalA", false, Portal::State::ON, "idleA"},
                          {"PortalA", true, Portal::State::OFF, "offA"},
                          {"PortalAOff", false, Portal::State::OFF, "offA"},
                          {"PortalAOff", true, Portal::State::ON, "idleA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.switchOn ? " switched on" : ""));
        // The portal far enough out to be made after the switch is set.
        StartGame({{"c0", Chunk(100, {{{70, 2}, c.name}}, {}, Conn(70, 2, 68, 4))}});
        ASSERT_EQ(At<Portal>(70, 2), nullptr);
        gc->map->switchSettings["c0(68,4)"] = c.switchOn;
        for (int i = 0; i < 300 && !At<Portal>(70, 2); ++i) Frame();
        Portal* p = At<Portal>(70, 2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, c.state);
        EXPECT_EQ(p->anim->name, c.scene);
        p->SwitchToggle(true);
        EXPECT_NE(p->state, c.state);
        EXPECT_EQ(p->anim->name, std::string(p->state == Portal::State::ON ? "toOnA" : "toOffA"));
        p->Reset();
        EXPECT_EQ(p->state, p->OffByName() ? Portal::State::OFF : Portal::State::ON);
        p->SwitchState(true);
        EXPECT_EQ(p->state, p->OffByName() ? Portal::State::ON : Portal::State::OFF);
        p->SwitchState(true);
        EXPECT_EQ(p->state, p->OffByName() ? Portal::State::ON : Portal::State::OFF) << "a state, not a flip";
        NextCase();
    }
}

}  // namespace
