// Shooters and their bullets in headless games: the firing cycle, flaps in a bullet's
// way, a bullet's least lifetime, and the cycle stopping with the character dead.

#include <vector>

#include "actors/bullet.h"
#include "actors/shooter.h"
#include "tests/actors/hazard_fixture.h"

namespace {

class ShooterTest : public HazardGame {
protected:
    // The frames at which the shooter sighted the character and at which bullets appeared,
    // over n frame updates.
    void Watch(const Shooter& s, int n, std::vector<int>& sightings, std::vector<int>& shots) {
        size_t bullets = All<Bullet>().size();
        if (s.count == Shooter::DELAY) sightings.push_back(frame);  // in the game's first update
        for (int i = 0; i < n; ++i) {
            Frame();
            if (s.count == Shooter::DELAY) sightings.push_back(frame);
            const size_t now = All<Bullet>().size();
            if (now > bullets) shots.push_back(frame);
            bullets = now;
        }
    }
    Tile* FlapAt(int x) const {
        for (Tile* t : gc->map->allTiles) {
            if (t->id == "FlapA" && t->chunkPos == Pos(x, 4)) return t;
        }
        return nullptr;
    }
};

TEST_F(ShooterTest, FiresTwentyFramesAfterASightingAndLooksAgainEvery46) {
    // The character stands at its pole; a flap opening towards the shooter stops the bullets.
    Start(40, {{"entity", 14, 4, "ShooterA"}, {"tileA", 10, 4, "FlapA+"}}, 6, "Player");
    Shooter* s = First<Shooter>();
    ASSERT_NE(s, nullptr);
    std::vector<int> sightings, shots;
    Watch(*s, 150, sightings, shots);
    ASSERT_GE(sightings.size(), 3u);
    ASSERT_GE(shots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shots[i] - sightings[i], 20) << "shot " << i;
        if (i > 0) {
            EXPECT_EQ(sightings[i] - sightings[i - 1], 46) << "sighting " << i;
        }
    }
    EXPECT_EQ(Plays("shoot"), int(shots.size()));
    EXPECT_TRUE(P().active) << "every bullet burst on the flap";
    EXPECT_EQ(FlapAt(10)->anim->name, "idleA") << "a flap facing the other way stays shut";
    EXPECT_LE(All<Bullet>().size(), 1u);
}

TEST_F(ShooterTest, ABulletPassesAFlapOpeningItsWayAndOpensIt) {
    // The character walks towards the shooter; the flap between opens away from the shooter.
    Start(40, {{"entity", 16, 4, "ShooterA"}, {"tileA", 13, 4, "FlapA+++"}}, 2, "PlayerGo");
    Shooter* s = First<Shooter>();
    Tile* flap = FlapAt(13);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(flap, nullptr);
    ASSERT_EQ(flap->effectorDir, TileDir::LEFT);
    bool opened = false;
    for (int i = 0; i < 120 && P().active; ++i) {
        Frame();
        opened = opened || flap->anim->name == "flapA";
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(P().active);
    EXPECT_EQ(CountLogged("hit by Bullet"), 1);
    // With the character dead the cycle stops at once, and no bullet is left.
    for (int i = 0; i < 10 && !P().active; ++i) {
        Frame();
        EXPECT_EQ(s->count, 0);
        EXPECT_TRUE(All<Bullet>().empty());
    }
}

TEST_F(ShooterTest, ABulletLivesAtLeast31FramesOffScreen) {
    Start(40, {{"entity", 14, 4, "ShooterA"}, {"tileA", 10, 4, "FlapA+"}}, 6, "Player");
    Bullet* b = nullptr;
    for (int i = 0; i < 40 && !b; ++i) {
        Frame();
        b = First<Bullet>();
    }
    ASSERT_NE(b, nullptr);
    // Far above the view, clear of everything.
    const Vec3 away = b->transform->LocalPosition() + Vec3(0, 2000, 0);
    b->transform->SetLocalPosition(away);
    b->speed = Vec3(0, 0, 0);
    Frames(31);
    ASSERT_EQ(First<Bullet>(), b) << "alive after 31 frame updates off screen";
    Frame();
    EXPECT_EQ(First<Bullet>(), nullptr) << "killed on the next, off screen";
}

}  // namespace
