#include <gtest/gtest.h>

#include "gfx/anim.h"
#include "platform/collider.h"
#include "platform/sprite_renderer.h"
#include "tests/world/level_scene.h"
#include "world/chunk.h"
#include "world/space_group.h"

namespace {

// A stand-in monster: a tile with a collider on a monster layer that counts its deaths.
class TestMonster : public Tile {
public:
    TestMonster(TileContext* map, Pos p, Chunk* chunk) : Tile(map, TileDef{"TestMonster", p, "entity", 0, false, chunk}) {}
    void Death() override { ++deaths; }
    int deaths = 0;
};

// Row 5: Floor:2, SpaceBOff:2, Floor, SpaceA, Floor, SpaceA, Floor:2.
class SpaceTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        Chain({{"s", TestChunk(10, 8, 5, 5,
                               {RowRun("floor", 0, 5, "Floor", 2), RowRun("floor", 2, 5, "SpaceBOff", 2),
                                {"floor", 4, 5, "Floor"}, {"floor", 5, 5, "SpaceA"}, {"floor", 6, 5, "Floor"},
                                {"floor", 7, 5, "SpaceA"}, RowRun("floor", 8, 5, "Floor", 2)})}});
        chunk = Map::Records().chunks.at("s").get();
        CameraAt(5);
        NewMap();
    }
    Space* At(int x) { return dynamic_cast<Space*>(map->TileAt(*chunk, Pos(x, 5))); }
    SpaceGroupState& State(const SpaceGroup& g) { return map->level.Of(g); }
    Chunk* chunk = nullptr;
};

TEST_F(SpaceTest, AnOpenGapShowsAndStopsNothingUntilItsGroupCloses) {
    Space* a = At(2);
    Space* b = At(3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->spaceGroup, b->spaceGroup);
    SpaceGroup& group = *a->spaceGroup;
    EXPECT_EQ(State(group).tiles.size(), 2u);
    EXPECT_EQ(a->world, TileWorld::B);
    for (Space* s : {a, b}) {
        EXPECT_FALSE(s->activated);
        EXPECT_EQ(s->renderer->sprite, Catalogue().blank);
        EXPECT_FALSE(s->collider->Enabled());
        ASSERT_FALSE(s->edges.empty());
        for (const BoxCollider* e : s->edges) EXPECT_FALSE(e->Enabled());
        ASSERT_NE(s->anim, nullptr);
        EXPECT_EQ(s->anim->name, "off");
    }
    EXPECT_EQ(a->edges.size(), 2u) << "up and left exposed";
    EXPECT_EQ(a->edges[0]->Object().Layer(), Tile::Layers().floorAIndex) << "the other world's floor";
    EXPECT_EQ(a->collider->Object().Layer(), Tile::Layers().floorBIndex);

    // A monster stands in the gap; closing it kills the monster, opening it does not.
    auto* monster = Tile::Make<TestMonster>(map.get(), Pos(2, 4), chunk);
    BoxCollider* body = Recycler::GetBoxCollider(Tile::ScreenVec(a->pos) + Vec3(0, 4, 0), Vec2(8, 8), Vec2(0, 0),
                                                 Tile::Layers().tileBIndex, "monster", nullptr);
    map->colliderTileLookup[body] = monster;
    Space::ToggleGroup(map->level, group);
    EXPECT_TRUE(State(group).active);
    EXPECT_EQ(monster->deaths, 1) << "one death, though two cells overlap it";
    for (Space* s : {a, b}) {
        EXPECT_TRUE(s->activated);
        EXPECT_EQ(s->renderer->sprite->name, "spaceB");
        EXPECT_TRUE(s->collider->Enabled());
        for (const BoxCollider* e : s->edges) EXPECT_TRUE(e->Enabled());
        EXPECT_EQ(s->anim->name, "idleA");
    }
    Space::ToggleGroup(map->level, group);
    EXPECT_EQ(monster->deaths, 1);
    EXPECT_EQ(a->renderer->sprite, Catalogue().blank);
}

TEST_F(SpaceTest, AGapKeepsTheBackdropAndItsNeighboursDrawNoEdgeIntoIt) {
    // The floor beside the gap: day, night and line only; a column without floor is no drop.
    const Tile* beside = map->TileAt(*chunk, Pos(1, 5));
    ASSERT_EQ(beside->renderers.size(), 3u);
    for (const SpriteRenderer* r : beside->renderers) EXPECT_EQ(r->Object().name.rfind("lineVert", 0), std::string::npos);
    // The gap's top cells carry the strip themselves, and their own edge lines.
    const Space* a = At(2);
    ASSERT_FALSE(a->renderers.empty());
    EXPECT_EQ(a->renderers[0]->Object().name.rfind("groundStrip", 0), 0u);
    EXPECT_EQ(a->renderers.back()->Object().name.rfind("lineVert", 0), 0u) << "its left side is exposed";
}

TEST_F(SpaceTest, SeparateRunsAreSeparateGroupsAndAResetRestoresThem) {
    Space* first = At(5);
    Space* second = At(7);
    ASSERT_NE(first->spaceGroup, second->spaceGroup);
    EXPECT_TRUE(first->activated);
    Space::ToggleGroup(map->level, *first->spaceGroup);
    EXPECT_FALSE(first->activated);
    EXPECT_TRUE(second->activated);
    EXPECT_FALSE(first->collider->Enabled());

    map->Reset();
    EXPECT_TRUE(first->activated);
    EXPECT_TRUE(first->collider->Enabled());
    Space::ToggleGroup(map->level, *first->spaceGroup);
    EXPECT_FALSE(first->activated) << "a tile alive through the reset still follows its group";

    // Streaming the gap away takes its tiles off the group's list.
    CameraAt(500);
    for (int i = 0; i < 3; ++i) map->ChunkCheck();
    EXPECT_TRUE(State(*chunk->spaceGroups[0]).tiles.empty());
    EXPECT_TRUE(State(*chunk->spaceGroups[1]).tiles.empty());

    // A new game's map starts every gap at its default, whatever the last game did; the
    // chunk record was never changed.
    CameraAt(5);
    for (int i = 0; i < 3; ++i) map->ChunkCheck();
    EXPECT_FALSE(At(5)->activated) << "made again, the gap keeps this game's state";
    NewMap();
    EXPECT_TRUE(At(5)->activated);
    EXPECT_TRUE(At(5)->spaceGroup->defaultActive);
}

}  // namespace
