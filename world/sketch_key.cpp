/*
 * Holds the fixed tables that give each sketch character its layer and cell name in either world,
 * and looks characters up in them. The ground characters stand apart from the rest so that
 * IsGround can tell them by their table alone, while Find searches both. The tables are constant
 * and live as long as the process, so the spans and pointers handed out stay valid.
 */
#include "world/sketch_key.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* FLOOR = "floor";
// The A and B halves of each row are equal, so a ground character gives the same cell whichever
// half is read.
constexpr std::array<SketchChar, 6> GROUND{{
    {'=', FLOOR, "Floor", FLOOR, "Floor"},
    {'^', FLOOR, "Spikes", FLOOR, "Spikes"},
    {'o', FLOOR, "SpaceAOff", FLOOR, "SpaceAOff"},
    {'s', FLOOR, "SpaceA", FLOOR, "SpaceA"},
    {'u', FLOOR, "SpaceBOff", FLOOR, "SpaceBOff"},
    {'z', FLOOR, "SpaceB", FLOOR, "SpaceB"},
}};

// The array size must match the rows: a larger one would leave entries with null names at the end.
// Characters are case-sensitive and unique across both tables; a repeated one would be hidden
// behind the first.
constexpr std::array<SketchChar, 41> OBJECTS{{
    {'#', "tileA", "SolidA", "tileB", "SolidB"},
    {'H', "tileA", "SolidA", "tileB", "SolidB", false},
    {'L', "tileA", "LedgeA", "tileB", "LedgeB"},
    {'l', "tileA", "LedgeA", "tileB", "LedgeB", false},
    {'F', "tileA", "FlapA", "tileB", "FlapB"},
    {'f', "tileA", "FlapA", "tileB", "FlapB", false},
    {'P', "entity", "Player", "entity", ""},
    {'G', "entity", "PlayerGo", "entity", ""},
    {'|', "entity", "StopPoleA", "entity", "StopPoleB"},
    {'!', "entity", "StopPoleA", "entity", "StopPoleB", false},
    {'*', "entity", "GemA", "entity", "GemB"},
    {'+', "entity", "GemA", "entity", "GemB", false},
    {'S', "entity", "SwitchAOn", "entity", "SwitchBOn"},
    {'K', "entity", "SwitchAOff", "entity", "SwitchBOff"},
    {'E', "entity", "EndCannon", "entity", ""},
    {'V', "entity", "BatA", "entity", "BatB"},
    {'W', "entity", "WalkerA", "entity", "WalkerB"},
    {'X', "entity", "SawA", "entity", "SawB"},
    {'R', "entity", "RunnerA", "entity", "RunnerB"},
    {'T', "entity", "ShooterA", "entity", "ShooterB"},
    {'M', "entity", "MineA", "entity", "MineB"},
    {'m', "entity", "MineSmall", "entity", "MineSmall"},
    {'I', "entity", "SpikeA", "entity", "SpikeB"},
    {'J', "entity", "SpringA", "entity", "SpringB"},
    {'D', "entity", "DoorAClosed", "entity", "DoorBClosed"},
    {'d', "entity", "DoorAOpen", "entity", "DoorBOpen"},
    {'Q', "entity", "PortalA", "entity", "PortalB"},
    {'q', "entity", "PortalAOff", "entity", "PortalBOff"},
    {'Y', "backA", "BirdA", "backB", "BirdB"},
    {'C', "backA", "CloudA", "backB", "CloudB"},
    {'U', "area", "CamPushUp", "area", "CamPushUp"},
    {'N', "area", "CamPushDown", "area", "CamPushDown"},
    {'0', "area", "Tutorial0", "area", "Tutorial0"},
    {'1', "area", "Tutorial1", "area", "Tutorial1"},
    {'2', "area", "Tutorial2", "area", "Tutorial2"},
    {'3', "area", "Tutorial3", "area", "Tutorial3"},
    {'4', "area", "Tutorial4", "area", "Tutorial4"},
    {'5', "area", "Tutorial5", "area", "Tutorial5"},
    // Scenery: the compiler picks the variant (or keeps the one of the old layers).
    {'b', "backA", "BackgroundA", "backB", "BackgroundB", false},
    {'c', "backA", "BackgroundA", "backB", "BackgroundB", false},
    {'.', "", "", "", "", false},
}};

}  // namespace

std::span<const SketchChar> SketchKey::Ground() { return GROUND; }

std::span<const SketchChar> SketchKey::Objects() { return OBJECTS; }

// Null means an unknown character, not an empty cell: '.' has its own row, with empty names. A
// caller must also expect an empty nameB, as for 'P'.
const SketchChar* SketchKey::Find(char c) {
    for (const SketchChar& k : GROUND)
        if (k.c == c) return &k;
    for (const SketchChar& k : OBJECTS)
        if (k.c == c) return &k;
    return nullptr;
}

// Case matters here: 's' is a floor space, 'S' a switch from the other table.
bool SketchKey::IsGround(char c) {
    return std::any_of(GROUND.begin(), GROUND.end(), [c](const SketchChar& k) { return k.c == c; });
}
