// Birds, mines and spikes in headless games: take-off, the flap sound's spacing, the mines'
// trigger radii, and spikes that kill through their own sensors in their own world.

#include <algorithm>
#include <cmath>

#include "actors/bird.h"
#include "actors/mine.h"
#include "actors/spikes.h"
#include "platform/collider.h"
#include "tests/actors/hazard_fixture.h"

namespace {

// Plays small one-chunk games frame by frame and compares what an object did with where the
// character was at that moment. The bird take-off, mine and spike tests run a table of cases,
// where a row starts its own game with Start and closes it with NextCase; the flock test is one
// long walk. Objects are looked up through First or All once the game has started. WalkTo brings
// the character to a column, and Gap measures how near its colliders are to a point, so the mine
// test can bracket the moment of touch between two positions.
class HazardTest : public HazardGame {
protected:
    // Walks until the character is at column x (or n frames), giving dir there.
    void WalkTo(int x, int n, TileDir dir = TileDir::NONE) {
        // Arrival, death and running out of frames all end the loop alike, so a caller that cares
        // must check which it was. A character already at or past x runs no frame, and dir is
        // entered at once.
        for (int i = 0; i < n && P().active && Tile::PosVec(P().Position()).x < x; ++i) Frame();
        if (dir != TileDir::NONE) inputs[frame] = dir;
    }
    // Distance from c to the nearest of the character's colliders standing at p.
    float Gap(Vec2 c, Vec3 p) {
        const PlayerStats& s = *P().stats;
        const Vec2 half = s.bodyBox->Size() * 0.5f, mid = Vec2(p.x, p.y) + s.bodyBox->Offset();
        // Per axis, the distance outside the box, or 0 within its span. With half extents of 10, a
        // point 14 to the right and 3 up gives (4, 0), so a gap of 4.
        const Vec2 d(std::max(0.f, std::fabs(c.x - mid.x) - half.x), std::max(0.f, std::fabs(c.y - mid.y) - half.y));
        float gap = std::hypot(d.x, d.y);
        for (const CircleCollider* w : {s.leftWheel, s.rightWheel}) {
            const Vec2 at = Vec2(p.x, p.y) + w->Offset();
            // A wheel's gap turns negative when c lies inside its circle, while the box's stops at
            // 0.
            gap = std::min(gap, std::hypot(c.x - at.x, c.y - at.y) - w->Radius());
        }
        return gap;
    }
};

TEST_F(HazardTest, ABirdTakesOffNearTheCharacterInItsWorldOrRisingIntoIt) {
    struct Case {
        const char* name;
        Cell bird;
        int swapAt;  // the column where the character swaps down, or -1
        bool takesOff, duringSwap;
    };
    // The bird stands at column 20 in every row. The second row shows that nearness alone is not
    // enough across worlds; the third changes only the swap, begun two columns before the bird.
    const Case cases[] = {
        {"world A, the character passing", {"entity", 20, 3, "BirdA"}, -1, true, false},
        {"world B, the character passing above", {"entity", 20, 6, "BirdB"}, -1, false, false},
        {"world B, the character swapping down to it", {"entity", 20, 6, "BirdB"}, 18, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Start(40, {k.bird}, 2, "PlayerGo");
        Bird* b = First<Bird>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->layerKey, std::string("back") + Tile::WorldString(b->world)) << "a background layer";
        EXPECT_EQ(b->TileDistToPlayer(), b->TileDist(P().transform->LocalPosition()));
        EXPECT_GT(b->TileDistToPlayer(), 5) << "the bird is far ahead of the start";
        const Vec3 home = At(*b);
        int takeOff = -1;
        bool swapping = false;
        for (int i = 0; i < 200 && takeOff < 0; ++i) {
            // The world and state checks stop the request once the swap has begun, though the
            // character may stay several frames in that column.
            if (k.swapAt >= 0 && P().state != Player::State::SWAP && P().world == TileWorld::A &&
                Tile::PosVec(P().Position()).x == k.swapAt) {
                inputs[frame] = TileDir::DOWN;
            }
            const Vec3 before = P().Position();
            Frame();
            if (!b->resting) {
                takeOff = i;
                swapping = P().state == Player::State::SWAP;
                // Only a walking approach has this lower bound: a swap may begin when the
                // character is already well within reach. The larger of the two axis gaps is used
                // because the reach is tested per axis, as a square.
                if (!k.duringSwap) {
                    EXPECT_GE(std::max(std::fabs(before.x - home.x), std::fabs(before.y - home.y)), Bird::DIST - 2.5f)
                        << "not before the character came within reach";
                }
                const Vec3 d = P().Position() - home;
                EXPECT_LT(std::fabs(d.x), Bird::DIST);
                EXPECT_LT(std::fabs(d.y), Bird::DIST);
            }
        }
        EXPECT_EQ(takeOff >= 0, k.takesOff);
        if (k.takesOff) {
            EXPECT_EQ(swapping, k.duringSwap);
            Frames(5);
            const Vec3 moved = At(*b) - home;
            // Five frames at the slowest 2 units make 10, so 9 leaves one unit of slack.
            // WORLD_SCALE gives the height its world's sign, which lets one comparison serve both
            // worlds.
            EXPECT_LT(moved.x, -9) << "away to the left, 2 to 5 units a frame";
            EXPECT_GT(moved.y * float(Tile::WORLD_SCALE[b->world]), 9) << "and up, away from the ground";
            EXPECT_EQ(b->anim->name, std::string("fly") + Tile::WorldString(b->world));
        }
        NextCase();
    }
}

TEST_F(HazardTest, BirdsLiftingTogetherFlapOnceAndAreGoneOffScreen) {
    Start(120, {{"entity", 30, 3, "BirdA"}, {"entity", 31, 3, "BirdA"}, {"entity", 33, 2, "BirdA"}}, 2, "PlayerGo");
    ASSERT_EQ(All<Bird>().size(), 3u);
    // Column 36 lies past the last bird, at 33, so the whole flock has had the character go by
    // before the flaps are counted.
    WalkTo(36, 300);
    for (const Bird* b : All<Bird>()) EXPECT_FALSE(b->resting);
    EXPECT_EQ(Plays("flap"), 1) << "one flap for the flock";
    Frames(120);
    EXPECT_TRUE(All<Bird>().empty()) << "flown off screen";
    // Their columns, collected later, no longer hold them.
    WalkTo(100, 900);
    EXPECT_TRUE(P().active);
    EXPECT_GT(gc->map->leftX, 33) << "the birds' columns were collected";
}

TEST_F(HazardTest, AMineKillsWithinItsRadius) {
    struct Case {
        const char* name;
        Cell mine;
        float radius;
    };
    const Case cases[] = {
        {"small", {"entity", 20, 4, "MineSmall"}, Mine::SMALL_RADIUS},
        {"large, on the corner of its cell", {"entity", 20, 3, "MineA"}, Mine::LARGE_RADIUS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Start(40, {k.mine}, 2, "PlayerGo");
        const Mine* m = First<Mine>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->circle->Radius(), k.radius);
        const Vec2 c(At(*m).x, At(*m).y);
        // When the loop ends, before is the last position at which the character was still alive,
        // and P().Position() the one where it died. The touch lies between them.
        Vec3 before = P().Position();
        for (int i = 0; i < 200 && P().active; ++i) {
            before = P().Position();
            Frame();
        }
        ASSERT_FALSE(P().active);
        EXPECT_EQ(CountLogged("hit by Mine"), 1);
        // The touch is heard after the physics step that made it: up to a step's walk late.
        EXPECT_GT(Gap(c, before), k.radius - 1.3f) << "alive while outside the radius";
        EXPECT_LE(Gap(c, P().Position()), k.radius + 0.2f) << "dead once inside";
        NextCase();
    }
}

TEST_F(HazardTest, SpikesKillTheCharacterOfTheirWorldThroughTheirSensors) {
    const std::map<int, std::string> run{{20, "Spikes"}, {21, "Spikes"}, {22, "Spikes"}, {23, "Spikes"}};
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int swapDownAt, swapUpAt;  // columns, or -1
        bool dies;
        const char* killer;
    };
    const Case cases[] = {
        {"walking onto floor spikes", {}, -1, -1, true, "hit by Spikes"},
        {"walking under them in world B", {}, 10, -1, false, ""},
        {"rising onto them from world B", {}, 10, 20, true, "hit by Spikes"},
        {"walking into a single spike", {{"entity", 20, 4, "SpikeA"}}, -1, -1, true, "hit by SpikeA"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Rows without cells get the spiked floor at columns 20 to 23; the single spike stands on
        // plain floor, so nothing else can account for its kill.
        Start(40, k.cells, 2, "PlayerGo", k.cells.empty() ? run : std::map<int, std::string>{});
        if (k.swapDownAt >= 0) WalkTo(k.swapDownAt, 200, TileDir::DOWN);
        // Gives a swap begun above time to finish before the world is checked.
        Frames(60);
        if (k.swapUpAt >= 0) {
            ASSERT_EQ(P().world, TileWorld::B);
            WalkTo(k.swapUpAt, 200, TileDir::UP);
        }
        // Column 28 is five past the last spike, so a character that gets there has survived the
        // whole run.
        WalkTo(28, 200);
        EXPECT_EQ(!P().active, k.dies);
        if (k.dies) {
            EXPECT_EQ(CountLogged(k.killer), 1);
            const int x = Tile::PosVec(P().Position()).x;
            // One column short of the first spike is allowed, as the position is a single point
            // and the colliders reach beyond it.
            EXPECT_GE(x, 19);
            EXPECT_LE(x, 23);
        }
        NextCase();
    }
}

}  // namespace
