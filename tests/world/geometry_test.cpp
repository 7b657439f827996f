#include <gtest/gtest.h>

#include "gfx/anim.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/physics_world.h"
#include "platform/sprite_renderer.h"
#include "tests/world/level_scene.h"
#include "world/chunk.h"

namespace {

TEST(LogBase2, IsTheHighestSetBit) {
    const std::pair<uint32_t, int> cases[] = {{1, 0}, {256, 8}, {0x80000000u, 31}, {6, 2}, {0xffffffffu, 31}};
    for (const auto& [n, bit] : cases) EXPECT_EQ(Tile::LogBase2(n), bit) << n;
}

// A drop of three rows, a ledge, flaps turned 0 to 2 times, a world-B flap and a wall.
//   row 5: Floor x0..4; column 4 down to row 8; row 8: Floor x4..7.
class GeometryTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        Chain({{"g", TestChunk(8, 10, 5, 8,
                               {RowRun("floor", 0, 5, "Floor", 5), {"floor", 4, 6, "Floor"}, {"floor", 4, 7, "Floor"},
                                RowRun("floor", 4, 8, "Floor", 4), {"tileA", 1, 2, "LedgeA"}, {"tileA", 2, 2, "FlapA+"},
                                {"tileA", 3, 2, "FlapA++"}, {"tileA", 6, 3, "SolidA"}, {"tileB", 1, 9, "FlapB"}})}});
        chunk = Map::Records().chunks.at("g").get();
        CameraAt(4);
        NewMap();
    }
    Tile* At(int x, int y) { return map->TileAt(*chunk, Pos(x, y)); }
    Vec2 Centre(int x, int y) { return Vec2(Tile::ScreenVec(chunk->x + x, chunk->y + y)); }
    void Bounds(const Collider* c, Vec2& lo, Vec2& hi) {
        scene->Physics().Sync();
        c->Bounds(lo, hi);
    }
    // The game's answer to where the character is.
    struct PlayerAt : LevelListener {
        Vec3 player{0, 0, 0};
        bool PlayerPosition(Vec3& p) const override {
            p = player;
            return true;
        }
    };
    PlayerAt listener;
    Chunk* chunk = nullptr;
};

TEST_F(GeometryTest, FloorsCarryTheirWorldsCollidersAndTheTopRowItsLines) {
    PhysicsWorld& physics = scene->Physics();
    physics.Sync();
    const Vec2 above = Centre(1, 3);
    const auto hitA = physics.RayCast(above, Vec2(0, -1), 100, Tile::Layers().floorMask[TileWorld::A]);
    ASSERT_TRUE(hitA);
    EXPECT_EQ(map->TileOf(hitA->collider), At(1, 5));
    EXPECT_NEAR(hitA->point.y, Centre(1, 5).y + 8, 0.05f) << "the top surface of the line";
    // World B stands on the painted cells above the line: from below they are hit at the line.
    const auto hitB = physics.RayCast(Centre(1, 3) + Vec2(0, 0), Vec2(0, -1), 100, Tile::Layers().floorMask[TileWorld::B]);
    ASSERT_TRUE(hitB);
    EXPECT_EQ(map->TileOf(hitB->collider)->name, "FloorB");
    EXPECT_EQ(hitB->collider->Object().Layer(), Tile::Layers().floorBIndex);

    // Only the top cell of a column draws: day, night, line, and an edge where the ground drops.
    const Tile* top = At(4, 5);
    ASSERT_EQ(top->renderers.size(), 4u);
    const SpriteRenderer* edge = top->renderers[3];
    EXPECT_EQ(edge->Object().name.rfind("lineVert", 0), 0u);
    EXPECT_EQ(edge->Object().LocalPosition(), Vec3(8, -16, 0));
    EXPECT_EQ(edge->Object().LocalScale(), Vec3(1, 3, 1));
    EXPECT_EQ(top->renderers[0]->Object().LocalScale(), Vec3(1, Tile::GROUND_SCALE, 1));
    EXPECT_EQ(top->anim->name, "idleA");
    const Tile* face = At(4, 6);
    EXPECT_NE(face->collider, nullptr);
    EXPECT_TRUE(face->renderers.empty()) << "a second floor row is a collider only";
    EXPECT_EQ(face->anim, nullptr);
    EXPECT_EQ(At(2, 5)->renderers.size(), 3u) << "flat ground: no edge";

    // The day hangs at one height in every column, over the drop too; the night hangs at
    // each column's line and is drawn over the day.
    const Tile* low = At(6, 8);
    ASSERT_EQ(low->renderers.size(), 3u);
    for (const Tile* t : {top, low}) {
        EXPECT_EQ(t->renderers[0]->sprite, Catalogue().GetSprite("groundA"));
        EXPECT_EQ(t->renderers[1]->sprite, Catalogue().GetSprite("groundB"));
        EXPECT_EQ(t->renderers[1]->Object().LocalPosition(), Vec3(0, 8, 0));
        EXPECT_GT(t->renderers[1]->sortingOrder, t->renderers[0]->sortingOrder);
    }
    EXPECT_NEAR(low->renderers[0]->Object().Position().y, top->renderers[0]->Object().Position().y, 0.01f);
    EXPECT_NEAR(low->renderers[1]->Object().Position().y, top->renderers[1]->Object().Position().y - 48, 0.01f);
}

TEST_F(GeometryTest, ASpikeRunShowsTheDayBehindItsSpikes) {
    map.reset();
    ChunkTables::Reset();
    Chain({{"s", Flat(6).replace(Flat(6).find("Floor:6"), 7, "Floor:2, Spikes:2, Floor:2")}});
    chunk = Map::Records().chunks.at("s").get();
    CameraAt(3);
    NewMap();
    const Tile* spikes = At(2, 5);
    ASSERT_NE(spikes, nullptr);
    const SpriteRenderer* pit = spikes->renderers.back();
    EXPECT_EQ(pit->sprite, Catalogue().GetSprite("groundPit"));
    EXPECT_EQ(pit->Object().LocalPosition(), Vec3(0, 0, 0)) << "over the spikes' own cell";
    for (const SpriteRenderer* r : spikes->renderers) {
        if (r != pit && r->SortingLayerName() == "ground") {
            EXPECT_GT(pit->sortingOrder, r->sortingOrder);
        }
    }
    for (const SpriteRenderer* r : At(1, 5)->renderers) EXPECT_NE(r->sprite, Catalogue().GetSprite("groundPit"));
}

TEST_F(GeometryTest, LedgesAndFlapsSitOnTheirLayersFacingTheirOpenSide) {
    struct Case {
        Pos cell;
        TileDir dir;
        int layer;
        bool flap;
    };
    const Case cases[] = {
        {{1, 2}, TileDir::UP, Tile::Layers().ledgeLayer[TileWorld::A], false},
        {{2, 2}, TileDir::RIGHT, Tile::Layers().ledgeLayer[TileWorld::A], true},
        {{3, 2}, TileDir::DOWN, Tile::Layers().flapDownLayer[TileWorld::A], true},
        {{1, 9}, TileDir::DOWN, Tile::Layers().flapUpLayer[TileWorld::B], true},
    };
    for (const Case& c : cases) {
        const Tile* t = At(c.cell.x, c.cell.y);
        EXPECT_EQ(t->effectorDir, c.dir) << t->name << " " << c.cell.ToString();
        ASSERT_NE(t->effector, nullptr);
        EXPECT_EQ(t->effector->Object().Layer(), c.layer) << c.cell.ToString();
        EXPECT_EQ(t->effector->colliderMask, Tile::Layers().playerMask[t->world]);
        EXPECT_EQ(map->TileOf(t->collider), t);
        EXPECT_EQ(t->colliders.size(), c.flap ? 1u : 0u);
    }
    // The unturned ledge: 16 x 2 at the top of its cell, crossed from below.
    Vec2 lo, hi;
    Bounds(At(1, 2)->collider, lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 16, 1e-3);
    EXPECT_NEAR(hi.y - lo.y, 2, 1e-3);
    EXPECT_NEAR(hi.y, Centre(1, 2).y + 8, 1e-3);
    // The world-B flap faces down: its effector turned half a turn, its sensor above it.
    const Tile* flapB = At(1, 9);
    EXPECT_EQ(flapB->effector->Object().LocalRotation(), Catalogue().transforms.rotDown.localRotation);
    Bounds(flapB->collider, lo, hi);
    EXPECT_NEAR(lo.y, Centre(1, 9).y - 8, 1e-3) << "its surface at the bottom of the cell";
    Bounds(flapB->colliders[0], lo, hi);
    EXPECT_NEAR((lo.y + hi.y) / 2, Centre(1, 9).y + 4, 1e-3);
    EXPECT_TRUE(flapB->colliders[0]->IsTrigger());
    EXPECT_EQ(flapB->colliders[0]->Object().Layer(), Tile::Layers().detectorIndex);
    // The wall: the sprite's box on the shared layer.
    const Tile* wall = At(6, 3);
    EXPECT_EQ(wall->collider->Object().Layer(), Tile::Layers().tileLayer[TileWorld::C]);
    const auto hit = scene->Physics().RayCast(Centre(6, 1), Vec2(0, -1), 100, Tile::Layers().bumpMask[TileWorld::B]);
    ASSERT_TRUE(hit);
    EXPECT_EQ(map->TileOf(hit->collider), wall) << "walls stop both worlds";
}

TEST_F(GeometryTest, AFlapOpensOnlyWhenThePlayerLeavesItsSensorOnTheFarSide) {
    Tile* ledge = At(1, 2);
    Tile* flap = At(3, 2);  // open side DOWN: crossed from above
    listener.player = flap->transform->LocalPosition() + Vec3(0, 12, 0);
    map->listener = &listener;
    Vec3& player = listener.player;
    EXPECT_TRUE(map->PassTriggerExit(*flap->colliders[0]));
    EXPECT_EQ(flap->anim->name, "idleA") << "went back the way it came";
    player.y -= 24;
    EXPECT_TRUE(map->PassTriggerExit(*flap->colliders[0]));
    EXPECT_EQ(flap->anim->name, "flapA");
    EXPECT_FALSE(map->PassTriggerExit(*ledge->collider)) << "no registration, ignored";

    // Killed with pooling, the flap leaves no registration behind.
    Collider* sensor = flap->colliders[0];
    flap->Kill(true);
    EXPECT_FALSE(map->PassTriggerExit(*sensor));
    EXPECT_EQ(map->TileOf(sensor), nullptr);
}

}  // namespace
