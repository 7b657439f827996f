/*
 * Checks the list of level object classes against the cell vocabulary in both directions, then
 * follows it into use. The first test only reads the two tables. The second needs a tile factory
 * without "Gem" when it begins and lets a started game enter the list. The factory fixture enters
 * the list itself, then builds tiles straight from cell names and compares their class, name,
 * world and drawing.
 */
#include "actors/level_objects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "actors/bat.h"
#include "actors/checkpoint.h"
#include "actors/door.h"
#include "actors/gem.h"
#include "actors/pipe.h"
#include "platform/sprite_renderer.h"
#include "tests/actors/player_harness.h"
#include "tests/world/level_scene.h"
#include "world/chunk.h"

namespace {

TEST(LevelObjectsList, EveryObjectClassOfTheVocabularyIsListedAndEveryListedOneHasItsCells) {
    for (const CellName& cell : CellNames::All()) {
        const std::string tileClass = cell.tileClass;
        if (tileClass.empty() || tileClass == "Tile" || tileClass == "Space") continue;  // the level's own
        EXPECT_NE(LevelObjects::Find(tileClass), nullptr) << cell.prefix << " builds " << tileClass;
    }
    // Declared outside the loop, so a look id must be unique across the whole list and not just
    // within its object.
    std::set<std::string> lookIds;
    for (const LevelObject& object : LevelObjects::All()) {
        ASSERT_NE(object.make, nullptr) << object.tileClass;
        // The chunk labels are the only object the map makes without a cell.
        EXPECT_EQ(LevelObjects::CellsOf(object).empty(), std::string(object.tileClass) == "Shame") << object.tileClass;
        for (const TileLook& look : object.looks) EXPECT_TRUE(lookIds.insert(look.id).second) << look.id << " twice";
    }
    // An unknown class gives null, which is what makes the non-null check in the first loop mean
    // something.
    EXPECT_EQ(LevelObjects::Find("Wibble"), nullptr);
}

class LevelObjectsInGameTest : public PlayerHarness {};

TEST_F(LevelObjectsInGameTest, AGameEntersEveryLevelObjectInTheTileFactory) {
    // Must come before StartGame, or the checks after it could pass on classes entered earlier.
    EXPECT_FALSE(Tile::IsRegistered("Gem")) << "a fresh process has no classes";
    StartGame({{"c0", Flat(30)}});
    for (const LevelObject& object : LevelObjects::All()) EXPECT_TRUE(Tile::IsRegistered(object.tileClass)) << object.tileClass;
}

// The cells of a small chunk built through the factory after the list is entered, as the
// level viewer builds them (a map without a game).
class LevelObjectsFactoryTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        LevelObjects::Register();
        Chain({{"c12", Flat(16)}});
        // Borrowed: the map's records own the chunk. Chain has to run first, since at() throws
        // when "c12" is not there.
        chunk = Map::Records().chunks.at("c12").get();
        camera.position.x = -2000;  // no column streams in: the tests make their own tiles
        NewMap();
    }
    Chunk* chunk = nullptr;
};

TEST_F(LevelObjectsFactoryTest, EnteredCellsBuildTheirClassWithTheirLookAndWorld) {
    using W = TileWorld;
    struct Case {
        const char* cell;
        // A reference because type_info cannot be copied; the objects typeid yields last until the
        // program ends.
        const std::type_info& type;
        const char* name;
        const char* sprite;  // of the main renderer; "": a copy of a catalogue template
        TileWorld world;
    };
    // The name is not always the cell's text: "Gem" becomes GemA in world A, "PipeA3++%" loses its
    // trailing marks, and "Player" builds a Checkpoint.
    const Case cases[] = {
        {"Gem", typeid(Gem), "GemA", "gemA_0", W::A},
        {"GemB", typeid(Gem), "GemB", "gemB_0", W::B},
        {"PipeA3++%", typeid(Pipe), "PipeA3", "", W::A},
        {"BatB%", typeid(Bat), "BatB", "", W::B},
        {"DoorBClosed", typeid(Door), "DoorBClosed", "", W::B},
        {"Player", typeid(Checkpoint), "Checkpoint", "", W::A},
    };
    int x = 0;
    for (const Case& c : cases) {
        // Gives the tiles columns 0 to 5 in turn, so no two share a cell of the 16-wide chunk.
        const Pos p(x++, 2);
        Tile* t = Tile::CreateTile(map.get(), TileDef::FromCell(c.cell, p, "entity", chunk));
        ASSERT_NE(t, nullptr) << c.cell;
        // Compares the exact dynamic class; a dynamic_cast would also accept a subclass.
        EXPECT_EQ(typeid(*t), c.type) << c.cell;
        EXPECT_EQ(t->name, c.name) << c.cell;
        EXPECT_EQ(t->world, c.world) << c.cell;
        ASSERT_NE(t->gameObject, nullptr) << c.cell;
        if (!*c.sprite) {
            EXPECT_TRUE(t->fromTemplate) << c.cell;
        } else {
            ASSERT_NE(t->renderer, nullptr) << c.cell;
            EXPECT_EQ(t->renderer->sprite->name, c.sprite) << c.cell;
        }
    }
}

}  // namespace
