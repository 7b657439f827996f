// The game's frame update as the player sees it: one camera step per update, the camera
// start of a new game, the view that effects test against, flaps opening under the
// character, and what a reset leaves of the running effects.

#include <cmath>
#include <memory>
#include <set>

#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "gfx/motion_gfx.h"
#include "platform/audio_device_free.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/sprite_renderer.h"
#include "tests/actors/player_harness.h"
#include "util/stored_keys.h"

namespace {

class GameFrameTest : public PlayerHarness {
protected:
    void TearDown() override {
        Input::Reset();
        PlayerHarness::TearDown();
    }
    // Where the camera's smoothing left it, before the shake and the cells' 0.05 offset.
    float PlacedShakeY() const {
        return camera.position.y - 0.05f - std::nearbyint(gc->camControl->real.y);
    }
    // Sprites on screen whose object name starts with prefix.
    int Drawn(const std::string& prefix) const {
        int n = 0;
        for (const SpriteRenderer* r : scene->Renderers()) {
            const SceneObject& o = r->Object();
            if (!o.IsDestroyed() && o.ActiveInHierarchy() && o.name.rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
};

TEST_F(GameFrameTest, TheCameraShakesOneStepPerFrameUpdate) {
    // The character stands at its pole: the smoothing has nothing to do.
    StartGame({{"c0", Level(60, "", 20, "Player")}});
    Frames(5);
    gc->camControl->Shake(0, 4);
    // The offset each update places, and the one it leaves for the next update.
    const int placed[] = {4, -4, 3, -3, 2, -2, 1, -1, 0, 0};
    const int left[] = {-4, 3, -3, 2, -2, 1, -1, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_NEAR(PlacedShakeY(), float(placed[i]), 1e-3) << "update " << i + 1;
        EXPECT_EQ(gc->camControl->shakeOffset.y, float(left[i])) << "update " << i + 1;
    }
}

// The player's screen-shake option, stored off, holds the camera still through a shake.
TEST_F(GameFrameTest, WithScreenShakeOffTheCameraDoesNotShake) {
    Prefs::SetInt(StoredKeys::SCREEN_SHAKE, 0);
    StartGame({{"c0", Level(60, "", 20, "Player")}});
    Frames(5);
    gc->camControl->Shake(0, 4);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_NEAR(PlacedShakeY(), 0, 1e-3) << "update " << i + 1;
    }
    NextCase();
    Prefs::SetInt(StoredKeys::SCREEN_SHAKE, 1);
    StartGame({{"c0", Level(60, "", 20, "Player")}});
    Frames(5);
    gc->camControl->Shake(0, 4);
    Frame();
    EXPECT_NEAR(PlacedShakeY(), 4, 1e-3) << "on again at the next game scene";
}

TEST_F(GameFrameTest, TheCameraClosesOneInterpolationOfTheGapPerFrameUpdate) {
    StartGame({{"c0", Level(60, "", 20, "Player")}});
    Frames(5);
    CameraControl& c = *gc->camControl;
    ASSERT_NEAR(c.currentInterpolation.y, 0.12f, 1e-6) << "standing on the floor";
    struct Case {
        const char* axis;
        Vec3 gap;
        Vec2 left;  // 0.5 of x and 0.12 of y closed
    };
    const Case cases[] = {{"x", {100, 0, 0}, {50, 0}}, {"y", {0, 100, 0}, {0, 88}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.axis);
        c.real = c.target - k.gap;
        const Vec3 target = c.target;
        Frame();
        ASSERT_NEAR(c.target.x, target.x, 1e-3) << "the character stands: the target stays";
        ASSERT_NEAR(c.target.y, target.y, 1e-3);
        EXPECT_NEAR(c.target.x - c.real.x, k.left.x, 0.01);
        EXPECT_NEAR(c.target.y - c.real.y, k.left.y, 0.01);
    }
}

TEST_F(GameFrameTest, ANewGameStartsTheCameraAtTheLookAheadOfItsStartPoint) {
    const int w = 60, column = 20;
    // An area cell over the character's start, on its row.
    const auto area = [&](const char* name) { return ChunkCells{{"area", column, 4, name}}; };
    struct Case {
        const char* name;
        ChunkCells cells;
        int pushY;
        float push;  // the push term of the look-ahead, in view heights
    };
    const Case cases[] = {
        {"open ground", {}, 0, 0},
        {"under a push-down area", area("CamPushDown"), -1, -0.2f},
        {"under a push-up area", area("CamPushUp"), 1, 0.4f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StartGame({{"c0", Level(w, k.cells, column, "Player")}});
        ASSERT_NE(gc->player, nullptr);
        const PlayerStats& s = *P().stats;
        const Vec2 look(s.cameraWalk.x * CameraControl::View().width, (s.cameraWalk.y + k.push) * CameraControl::View().height);
        EXPECT_EQ(gc->camControl->pushY, k.pushY) << "the start point's area applies at once";
        EXPECT_NEAR(s.cameraLook.x, look.x, 1e-3);
        EXPECT_NEAR(s.cameraLook.y, look.y, 1e-3);
        // Already there on the first update: no pan from the pole.
        const Vec3 at = P().Position() + Vec3(look.x, look.y, 0);
        EXPECT_NEAR(camera.position.x, std::nearbyint(at.x) + 0.05f, 1e-3);
        EXPECT_NEAR(camera.position.y, std::nearbyint(at.y) + 0.05f, 1e-3);
        NextCase();
    }
}

TEST_F(GameFrameTest, EffectsSeeTheViewWhereTheCameraIs) {
    StartGame({{"c0", Level(200)}});
    Frames(200);  // the character walks far from the origin
    ASSERT_GT(P().Position().x, CameraControl::View().width);
    EXPECT_EQ(GfxView::Visible().centre, camera.position);
    EXPECT_EQ(GfxView::Visible().halfSize, Vec2(CameraControl::View().halfWidth, CameraControl::View().halfHeight));
    // A resting effect at the character runs on; one at the level's start is off screen.
    GravityGfx here(nullptr, P().Position(), Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(0, 0, 0));
    GravityGfx start(nullptr, Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(0, 0, 0));
    here.Main();
    start.Main();
    EXPECT_TRUE(here.active);
    EXPECT_FALSE(start.active);
}

TEST_F(GameFrameTest, AFlapOpensWhenTheCharacterJumpsUpThroughIt) {
    auto owned = std::make_unique<DeviceFreeAudio>();
    DeviceFreeAudio* audio = owned.get();
    SoundManager::Reset();
    InstallAudio(std::move(owned));
    SoundManager::Init();
    const int w = 60;
    // A row of flaps two cells above the character's row.
    StartGame({{"c0", Level(w, {RowRun("tileA", 10, 2, "FlapA", 8)})}});
    std::vector<Tile*> flaps;
    for (Tile* t : gc->map->allTiles) {
        if (t->id == "FlapA") flaps.push_back(t);
    }
    ASSERT_EQ(flaps.size(), 8u);
    // The flaps seen playing their opening (it plays once, then the flap is idle again).
    std::set<const Tile*> opened;
    bool jumped = false;
    for (int i = 0; i < 90; ++i) {
        if (!jumped && Tile::PosVec(P().Position()).x >= 11) {
            inputs[frame] = TileDir::UP;
            jumped = true;
        }
        Frame();
        for (const Tile* t : flaps) {
            if (t->anim && t->anim->name == "flapA") opened.insert(t);
        }
    }
    ASSERT_TRUE(jumped);
    EXPECT_GE(opened.size(), 1u) << "the flap the character went up through";
    EXPECT_LE(opened.size(), 2u) << "and no other";
    EXPECT_EQ(audio->Counts("Audio/flap-door").oneShots, int(opened.size()));
    SoundManager::Reset();
    InstallAudio(nullptr);
}

TEST_F(GameFrameTest, AResetTakesTheRunningEffectsAway) {
    StartGame({{"c0", Level(200)}});
    inputs[10] = TileDir::UP;
    Frames(12);
    ASSERT_GT(Drawn("jumpPuff"), 0) << "the jump's puff";
    Press(Key::R);
    EXPECT_EQ(Drawn("jumpPuff"), 0);
    Frames(60);
    EXPECT_EQ(Drawn("jumpPuff"), 0);
    EXPECT_EQ(CountLogged("new game"), 2);
}

}  // namespace
