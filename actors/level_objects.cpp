/*
 * Holds one table that ties each level object's class name to the function that builds it and the
 * looks of its ids. Register passes every row to the tile factory, while Find and CellsOf answer
 * lookups from the same rows, so an object entered here is known to all of them. The look arrays
 * stand before the table because its rows take spans of them, and both are constant data that
 * lives as long as the program.
 */
#include "actors/level_objects.h"

#include "actors/anim_tile.h"
#include "actors/bat.h"
#include "actors/bird.h"
#include "actors/bullet.h"
#include "actors/checkpoint.h"
#include "actors/door.h"
#include "actors/end_cannon.h"
#include "actors/gem.h"
#include "actors/mine.h"
#include "actors/pipe.h"
#include "actors/portal.h"
#include "actors/runner.h"
#include "actors/saw.h"
#include "actors/shame.h"
#include "actors/shooter.h"
#include "actors/spikes.h"
#include "actors/spring.h"
#include "actors/stop_pole.h"
#include "actors/switch.h"

namespace {

using Kind = TileLook::Kind;
using W = TileWorld;

// Each instantiation is a plain function of the type LevelObject::Make, so the table can hold the
// builders of unrelated classes side by side.
template <class T>
Tile* Build(TileContext* map, const TileDef& def) {
    return Tile::Make<T>(map, def);
}

// The factory hands a checkpoint the cell's own name: "PlayerGo" makes a hidden one.
Tile* BuildCheckpoint(TileContext* map, const TileDef& def) {
    // Any other name, such as "Checkpoint", makes the third argument false.
    return Checkpoint::Create(map, def, def.name == "PlayerGo");
}

// The looks, one array per object; "by name" templates (world NONE) take the world from
// the id's last letter.
constexpr TileLook CHECKPOINT[] = {
    {"Checkpoint", Kind::TEMPLATE, "checkpointFab", nullptr, W::A},
    {"Player", Kind::TEMPLATE, "playerFab", nullptr, W::A},  // the character, made at its checkpoint
};
constexpr TileLook STOP_POLE[] = {
    {"StopPoleA", Kind::TEMPLATE, "stopPoleAFab", nullptr, W::NONE},
    {"StopPoleB", Kind::TEMPLATE, "stopPoleBFab", nullptr, W::NONE},
};
// Both rows say W::A even though the art differs; Gem::Built calls SetWorldById, so the row's
// world is not the last word for a GemB.
constexpr TileLook GEM[] = {
    {"GemA", Kind::FIRST, "gemA", "tile", W::A},
    {"GemB", Kind::FIRST, "gemB", "tile", W::A},
};
constexpr TileLook BAT[] = {
    {"BatA", Kind::TEMPLATE, "batAFab", nullptr, W::NONE},
    {"BatB", Kind::TEMPLATE, "batBFab", nullptr, W::NONE},
};
constexpr TileLook WALKER[] = {
    {"WalkerA", Kind::TEMPLATE, "walkerAFab", nullptr, W::NONE},
    {"WalkerB", Kind::TEMPLATE, "walkerBFab", nullptr, W::NONE},
};
constexpr TileLook SAW[] = {
    {"SawA", Kind::FIRST, "sawA", "entity", W::A},
    {"SawB", Kind::FIRST, "sawB", "entity", W::A},
};
constexpr TileLook SPIKE[] = {
    {"SpikeA", Kind::TEMPLATE, "spikeAFab", nullptr, W::NONE},
    {"SpikeB", Kind::TEMPLATE, "spikeBFab", nullptr, W::NONE},
};
constexpr TileLook RUNNER[] = {
    {"RunnerA", Kind::TEMPLATE, "runnerAFab", nullptr, W::NONE},
    {"RunnerB", Kind::TEMPLATE, "runnerBFab", nullptr, W::NONE},
};
constexpr TileLook SHOOTER[] = {
    {"ShooterA", Kind::TEMPLATE, "shooterAFab", nullptr, W::NONE},
    {"ShooterB", Kind::TEMPLATE, "shooterBFab", nullptr, W::NONE},
};
constexpr TileLook BULLET[] = {
    {"Bullet", Kind::FIRST, "bulletA", "bullet", W::A},
};
// Unlike the gems, each bird row names its own world.
constexpr TileLook BIRD[] = {
    {"BirdA", Kind::FIRST, "birdA", "bird", W::A},
    {"BirdB", Kind::FIRST, "birdB", "bird", W::B},
};
// Mine::Built compares the id with "MineSmall" to choose the small radius and scene, so that name
// must stay the same in both places.
constexpr TileLook MINE[] = {
    {"MineA", Kind::FIRST, "mineA", "tile", W::A},
    {"MineB", Kind::FIRST, "mineB", "tile", W::A},
    {"MineSmall", Kind::SPRITE, "texTest", "tile", W::A},
};
// The On and Off ids of a world share one template and differ here in nothing but the id, so this
// table does not tell the two states apart.
constexpr TileLook SWITCH[] = {
    {"SwitchAOn", Kind::TEMPLATE, "switchAFab", nullptr, W::A},
    {"SwitchAOff", Kind::TEMPLATE, "switchAFab", nullptr, W::A},
    {"SwitchBOn", Kind::TEMPLATE, "switchBFab", nullptr, W::B},
    {"SwitchBOff", Kind::TEMPLATE, "switchBFab", nullptr, W::B},
};
constexpr TileLook DOOR[] = {
    {"DoorAOpen", Kind::TEMPLATE, "doorAFab", nullptr, W::A},
    {"DoorAClosed", Kind::TEMPLATE, "doorAFab", nullptr, W::A},
    {"DoorBOpen", Kind::TEMPLATE, "doorBFab", nullptr, W::B},
    {"DoorBClosed", Kind::TEMPLATE, "doorBFab", nullptr, W::B},
};
constexpr TileLook SPRING[] = {
    {"SpringA", Kind::FIRST, "springA", "tile", W::A},
    {"SpringB", Kind::FIRST, "springB", "tile", W::A},
};
constexpr TileLook PORTAL[] = {
    {"PortalA", Kind::TEMPLATE, "portalAFab", nullptr, W::A},
    {"PortalAOff", Kind::TEMPLATE, "portalAFab", nullptr, W::A},
    {"PortalB", Kind::TEMPLATE, "portalBFab", nullptr, W::B},
    {"PortalBOff", Kind::TEMPLATE, "portalBFab", nullptr, W::B},
};
constexpr TileLook PIPE[] = {
    {"PipeA", Kind::TEMPLATE_NTH_LESS_ONE, "pipesA", nullptr, W::A},
    {"PipeB", Kind::TEMPLATE_NTH_LESS_ONE, "pipesB", nullptr, W::B},
};
// The standing cannon only: the firing uses another template, "endCannonAnimFab", which
// EndCannon::Hit fetches itself.
constexpr TileLook END_CANNON[] = {
    {"EndCannon", Kind::TEMPLATE, "endCannonFab", nullptr, W::A},
};
constexpr TileLook SHAME[] = {
    {"Shame", Kind::TEMPLATE, "tempText", nullptr, W::NONE},
};
// These ids belong to the class "AnimTile", so Find("CloudA") returns null while Find("AnimTile")
// returns their object.
constexpr TileLook CLOUD[] = {
    {"CloudA", Kind::SPRITE, "texTest", "tile", W::A},
    {"CloudB", Kind::SPRITE, "texTest", "tile", W::A},
};

// The spike strips' look is the ground line's (level/tile_look.cpp): they are floor cells.
const LevelObject OBJECTS[] = {
    {"Checkpoint", "a checkpoint pole; the character starts at the first", BuildCheckpoint, CHECKPOINT},
    {"StopPole", "a pole that stops the character until the next move", Build<StopPole>, STOP_POLE},
    {"Gem", "a gem to collect", Build<Gem>, GEM},
    {"Bat", "a bat on a path: a landing or a swap kills it", Build<Bat>, BAT},
    {"Walker", "a walker on a path: a landing or a swap kills it", Build<Walker>, WALKER},
    {"Saw", "a saw on a path: always kills", Build<Saw>, SAW},
    {"Spike", "a single spike", Build<Spike>, SPIKE},
    {"Spikes", "a strip of floor spikes", Build<Spikes>, {}},
    {"Runner", "a runner that charges when it sees the character", Build<Runner>, RUNNER},
    {"Shooter", "a shooter firing every 45 frames", Build<Shooter>, SHOOTER},
    {"Bullet", "a shooter's bullet", Build<Bullet>, BULLET},
    {"Bird", "a bird that takes off near the character", Build<Bird>, BIRD},
    {"Mine", "a mine", Build<Mine>, MINE},
    {"Switch", "a switch toggling the doors and gaps wired to it", Build<Switch>, SWITCH},
    {"Door", "a sliding door", Build<Door>, DOOR},
    {"Spring", "a spring that throws the character", Build<Spring>, SPRING},
    {"Portal", "a portal to its wired twin", Build<Portal>, PORTAL},
    {"Pipe", "a pipe piece", Build<Pipe>, PIPE},
    {"EndCannon", "the end cannon that finishes the level", Build<EndCannon>, END_CANNON},
    {"Shame", "a chunk's name label (made by the map)", Build<Shame>, SHAME},
    {"AnimTile", "a drifting cloud", Build<AnimTile>, CLOUD},
};

}  // namespace

namespace LevelObjects {

// The span views the table itself, in its written order, so it and its elements stay valid for the
// whole run.
std::span<const LevelObject> All() { return OBJECTS; }

const LevelObject* Find(std::string_view tileClass) {
    for (const LevelObject& object : OBJECTS) {
        // The string_view makes this a comparison of whole texts, not of pointers: "Spike" finds
        // its own row and not "Spikes".
        if (tileClass == object.tileClass) return &object;
    }
    return nullptr;
}

std::vector<const CellName*> CellsOf(const LevelObject& object) {
    std::vector<const CellName*> cells;
    for (const CellName& cell : CellNames::All()) {
        // An object whose class no cell name carries gives an empty list. The pointers are to the
        // vocabulary's entries, not to copies, so they depend on its storage.
        if (std::string_view(cell.tileClass) == object.tileClass) cells.push_back(&cell);
    }
    return cells;
}

void Register() {
    // The row of the spike strips passes an empty span of looks; the class is entered all the
    // same.
    for (const LevelObject& object : OBJECTS) Tile::RegisterClass(object.tileClass, object.make, object.looks);
}

}  // namespace LevelObjects
