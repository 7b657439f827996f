/*
 * Makes single tiles from cell names and checks what each becomes: its class, sprite, world,
 * layer, turn, position and sorting order. Create runs the cell text through TileDef::FromCell and
 * hands the result to Tile::CreateTile, on a map whose window is empty, so the tiles on it are
 * those the test made. They are registered with that map, which lets the tests look them up by
 * cell and by collider. The chunk must be chained before the map is built.
 */
#include <gtest/gtest.h>

#include "gfx/anim.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/sprite_renderer.h"
#include "tests/world/level_scene.h"
#include "world/chunk.h"

namespace {

class TileFactoryTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        Chain({{"c12", Flat(16)}});
        chunk = Map::Records().chunks.at("c12").get();
        // This is column -2000 / 16 = -125, and a reach of 31 columns ends at -94, well left of
        // the chunk.
        camera.position.x = -2000;  // no column streams in: the tests make their own tiles
        NewMap();
    }
    // Decodes the turn and mirror marks as the strip maker does, then asks the factory.
    Tile* Create(const std::string& cell, Pos p, const char* layer) {
        return Tile::CreateTile(map.get(), TileDef::FromCell(cell, p, layer, chunk));
    }
    ChunkState& Level() { return map->level.Of(*chunk); }
    Chunk* chunk = nullptr;
};

struct FactoryCase {
    const char* cell;
    const char* layer;
    const char* tileClass;  // "Tile", "Space"; "" when nothing is made
    const char* name;
    const char* sprite;     // of the main renderer
    TileWorld world;
    int rot;
    bool mirrored;
    int32_t prop;
};

TEST_F(TileFactoryTest, CellNamesBecomeTheirClassLookAndWorld) {
    using W = TileWorld;
    namespace P = TileProp;
    // Trailing marks are taken off the name: in PipeA3++% each + is a quarter turn, giving rot 2,
    // and % is the mirror. Floor+ keeps rot 0 while FlapA+ gets 1. Some names change on the way:
    // Gem becomes GemA, and Player on the entity layer becomes Checkpoint.
    const FactoryCase cases[] = {
        // A level object whose class is not entered: a plain tile with the test sprite.
        {"Gem", "entity", "Tile", "GemA", "texTest", W::A, 0, false, P::NONE},
        {"PipeA3++%", "entity", "Tile", "PipeA3", "texTest", W::A, 2, true, P::PUFFS},
        {"Floor+", "tileA", "Tile", "Floor", "blank", W::A, 0, false, P::PUFFS},
        {"FloorB", "mirror", "Tile", "FloorB", "blank", W::B, 0, false, P::PUFFS},
        {"LedgeB", "tileB", "Tile", "LedgeB", "ledgeB", W::B, 0, false, P::PUFFS},
        {"FlapA+", "tileA", "Tile", "FlapA", "flapA_0", W::A, 1, false, P::PUFFS},
        {"BackgroundA2", "backA", "Tile", "BackgroundA2", "backgroundA_hillBig", W::A, 0, false, P::NONE},
        {"ArrowB", "backB", "Tile", "ArrowB", "arrowB_0", W::B, 0, false, P::NONE},
        {"SpikesLeft", "floor", "Tile", "SpikesLeft", "spikesLeft_0", W::A, 0, false, P::KILL_RUNNER},
        {"SpaceAOff", "floor", "Space", "SpaceAOff", "spaceA", W::A, 0, false, P::PUFFS},  // no group: closed
        {"Player", "entity", "Tile", "Checkpoint", "texTest", W::A, 0, false, P::NONE},
        {"Wibble", "tileA", "Tile", "Wibble", "texTest", W::A, 0, false, P::NONE},
        {"Tutorial7", "area", "", "", "", W::A, 0, false, P::NONE},
        {"Player", "levelControl", "", "", "", W::A, 0, false, P::NONE},
    };
    // Every case gets a column of its own, so no tile takes over another's cell; the 14 cases fit
    // the chunk's 16 columns.
    int x = 0;
    for (const FactoryCase& c : cases) {
        const Pos p(x++, 2);
        Tile* t = Create(c.cell, p, c.layer);
        if (!*c.tileClass) {
            EXPECT_EQ(t, nullptr) << c.cell;
            EXPECT_FALSE(Level().areaSwitch.count(p)) << c.cell;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.cell;
        // The std::string makes this a comparison of text and not of pointers. The cast tells
        // Space from everything else, so "Tile" here means any class that is not a Space.
        EXPECT_EQ(c.tileClass == std::string("Space"), dynamic_cast<Space*>(t) != nullptr) << c.cell;
        EXPECT_EQ(t->name, c.name) << c.cell;
        ASSERT_NE(t->renderer, nullptr) << c.cell;
        ASSERT_NE(t->renderer->sprite, nullptr) << c.cell;
        EXPECT_EQ(t->renderer->sprite->name, c.sprite) << c.cell;
        EXPECT_EQ(t->world, c.world) << c.cell;
        EXPECT_EQ(t->gameObject->Layer(), Tile::Layers().tileLayer[c.world]) << c.cell;
        EXPECT_EQ(t->rotation, Tile::ROT[size_t(c.rot)]) << c.cell;
        EXPECT_EQ(t->flippedX, c.mirrored) << c.cell;
        EXPECT_EQ(t->prop, c.prop) << c.cell;
        EXPECT_EQ(t->pos, p + Pos(chunk->x, chunk->y)) << c.cell;
        // Backdrop decorations are looks only and never stand for their cell.
        const bool decoration = std::string(c.name).rfind("Background", 0) == 0;
        EXPECT_EQ(map->TileAt(*chunk, p), decoration ? nullptr : t) << c.cell;
    }
}

TEST_F(TileFactoryTest, PlacementNumbersAndSortingOrder) {
    Tile* pipe = Create("PipeA3++%", Pos(4, 2), "entity");
    EXPECT_EQ(pipe->id, "PipeA");
    EXPECT_EQ(pipe->idN, 3);
    const Vec3 centre = Tile::ScreenVec(pipe->pos);
    const Vec3 at = pipe->transform->LocalPosition();
    EXPECT_NEAR(at.x - centre.x, 8, 1e-4) << "(8, -8) mirrored to (-8, -8), turned twice to (8, 8)";
    EXPECT_NEAR(at.y - centre.y, 8, 1e-4);

    Tile* wall = Create("SolidA", Pos(5, 2), "tileA");
    EXPECT_EQ(wall->renderer->sprite, Catalogue().List("wallsA").frames[1]) << "no number is entry 1";
    Tile* back = Create("BackgroundA2", Pos(6, 2), "backA");
    // The order is the map column less the sprite's width, so of two backdrops in one column the
    // wider gets the lower number.
    EXPECT_EQ(back->renderer->sortingOrder, chunk->x + 6 - back->renderer->sprite->w);
    EXPECT_EQ(back->renderer->SortingLayerName(), "back");
    Tile* gem = Create("GemA", Pos(7, 2), "entity");
    EXPECT_EQ(gem->renderer->sortingOrder, chunk->x + 7);
    // ChunkString gives the cell within its chunk, ToString the position on the map. The chunk's y
    // is -5, which puts ground row 5 on map row 0 and row 2 on -3.
    EXPECT_EQ(gem->ChunkString(), "c12(7,2)GemA");
    EXPECT_EQ(gem->ToString(), "(7,-3) id: GemA");

    Create("Tutorial3", Pos(8, 2), "area");
    EXPECT_TRUE(Level().areaSwitch.count(Pos(8, 2)));
}

TEST_F(TileFactoryTest, TheLaterLayerOwnsTheCellAndASecondKillGivesNothingBack) {
    Tile* floor = Create("Floor", Pos(3, 5), "floor");
    Tile* wall = Create("SolidA", Pos(3, 5), "tileA");
    EXPECT_EQ(map->TileAt(*chunk, Pos(3, 5)), wall);

    wall->Kill(true);
    // The cell is left empty: it does not fall back to the floor tile that held it before the
    // wall.
    EXPECT_EQ(map->TileAt(*chunk, Pos(3, 5)), nullptr);
    // Counted after the first kill, so the second must add nothing. A part returned twice could be
    // handed out to two owners.
    const size_t idle = Idle();
    logLines.clear();
    wall->Kill(true);
    EXPECT_EQ(Idle(), idle);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("killed already:", 0), 0u);
    EXPECT_TRUE(floor->active);
    EXPECT_EQ(map->TileOf(floor->collider), floor) << "the other tile's registrations stay";
}

}  // namespace
