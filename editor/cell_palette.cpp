/*
 * Turns the catalogue of cell names into a sorted list of palette entries and answers questions
 * about one name: its index, whether it may turn, and its picture. Build expands the catalogue
 * once, with FamilyOf and WorldOf sorting each name by its spelling alone, and Entries keeps the
 * result for the life of the program. The lookups strip a name with Bare first, so a marked name
 * and its plain form give the same answer. Picture goes from name to table row to atlas sprite,
 * except for areas and pipes, which skip the table.
 */
#include "editor/cell_palette.h"

#include <algorithm>

#include "platform/atlas.h"
#include "world/cell_names.h"

namespace {

// A string shorter than the prefix compares unequal, since substr stops at its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The name without its marks, a bare "Gem" read as the world A gem it means.
std::string_view Bare(std::string_view name) { return CellNames::TileName(name); }

// The first match wins, so the order of the groups matters: "Spikes" must be tested as ground
// before "Spike" is tested as a hazard, or the spikes of the ground line would land among the
// enemies. A name that matches nothing counts as scenery, which is how BackFill, Background, Arrow
// and Cloud get there.
CellFamily FamilyOf(std::string_view prefix) {
    for (std::string_view p : {"Floor", "Spikes", "Space"})
        if (StartsWith(prefix, p)) return CellFamily::GROUND;
    for (std::string_view p : {"Ledge", "Flap", "Solid", "Edge", "Wall"})
        if (StartsWith(prefix, p)) return CellFamily::SOLID;
    for (std::string_view p : {"Gem", "Player", "StopPole", "EndCannon"})
        if (StartsWith(prefix, p)) return CellFamily::PICKUP;
    for (std::string_view p : {"Spike", "Bat", "Walker", "Saw", "Runner", "Shooter", "Bird", "Mine"})
        if (StartsWith(prefix, p)) return CellFamily::HAZARD;
    for (std::string_view p : {"Spring", "Switch", "Door", "Portal", "Pipe"})
        if (StartsWith(prefix, p)) return CellFamily::MECHANISM;
    for (std::string_view p : {"CamPush", "Tutorial"})
        if (StartsWith(prefix, p)) return CellFamily::AREA;
    return CellFamily::SCENERY;
}

// The search starts at index 1 to pass the capital that opens the name, and skips an A or B
// followed by a lowercase letter, as that begins a word. "BatB" therefore passes its first B and
// gives 'B' from index 3. The cast keeps islower defined for negative char values.
char WorldOf(std::string_view name, CellFamily family) {
    if (family == CellFamily::GROUND || family == CellFamily::AREA) return ' ';
    if (name == "MineSmall" || name == "Wall" || name == "Player" || name == "PlayerGo" || name == "EndCannon") return 'A';
    // The world letter follows the family word: "SwitchBOn", "PipeB3", "EdgeBOff".
    for (size_t i = 1; i < name.size(); ++i)
        if ((name[i] == 'A' || name[i] == 'B') && (i + 1 == name.size() || !std::islower((unsigned char)name[i + 1])))
            return name[i];
    return 'A';
}

// Whole names are compared, not prefixes: "Gem" is dropped while "GemA" stays.
bool LeftOut(std::string_view prefix) {
    return prefix == "FloorB" || prefix == "SpikesLeft" || prefix == "SpikesRight" || prefix == "Gem" || prefix == "Bullet";
}

std::vector<PaletteEntry> Build() {
    std::vector<PaletteEntry> all;
    for (const CellName& c : CellNames::All()) {
        if (LeftOut(c.prefix)) continue;
        const CellFamily family = FamilyOf(c.prefix);
        // A negative minNumber marks a name without numbers. Otherwise both ends of the range
        // count: prefix "PipeA" with 1 to 3 would give PipeA1, PipeA2 and PipeA3.
        if (c.minNumber >= 0) {
            for (int n = c.minNumber; n <= c.maxNumber; ++n) {
                const std::string name = c.prefix + std::to_string(n);
                all.push_back({name, family, WorldOf(name, family)});
            }
        } else {
            all.push_back({c.prefix, family, WorldOf(c.prefix, family)});
        }
    }
    // Families follow the declaration order of CellFamily, so reordering that enum reorders the
    // palette. The sort must be stable to keep catalogue order, and rising numbers, within one
    // family and world.
    std::stable_sort(all.begin(), all.end(), [](const PaletteEntry& a, const PaletteEntry& b) {
        if (a.family != b.family) return a.family < b.family;
        return a.world < b.world;
    });
    return all;
}

// The drawing of each name whose tile is not a plain sprite of its own name: the atlas
// name, or LIST#N for frame N of a sprite list.
struct PictureOf {
    const char* prefix;
    const char* picture;
};
// Rows are matched as prefixes and the longest match wins, so their order is free and one row
// serves all the numbered variants of a name. Pipes and areas need no row because Picture handles
// them before it looks here.
constexpr PictureOf PICTURES[] = {
    {"Floor", "floorLineHoriz#0"}, {"Spikes", "spikes#0"}, {"SpaceAOff", "floorLineHorizOff"},
    {"SpaceA", "spaceA"}, {"SpaceBOff", "floorLineHorizOff"}, {"SpaceB", "spaceB"},
    {"LedgeA", "ledgeA"}, {"LedgeB", "ledgeB"}, {"FlapA", "flapA#0"}, {"FlapB", "flapB#0"},
    {"SolidFillA", "fillsA#1"}, {"SolidFillB", "fillsB#1"}, {"SolidA", "wallsA#1"}, {"SolidB", "wallsB#1"},
    {"EdgeA", "texTest"}, {"EdgeB", "texTest"}, {"Wall", "texTest"},
    {"BackFillA", "backFillA"}, {"BackFillB", "backFillB"},
    {"BackgroundA", "backgroundA#0"}, {"BackgroundB", "backgroundB#0"},
    {"ArrowA", "arrowA#0"}, {"ArrowB", "arrowB#0"},
    {"CloudA", "backgroundA_cloudSmall"}, {"CloudB", "backgroundB_cloudSmall"},
    {"GemA", "gemA#0"}, {"GemB", "gemB#0"}, {"PlayerGo", "checkpointOff#0"}, {"Player", "checkpointOn#0"},
    {"StopPoleA", "stopPoleA#0"}, {"StopPoleB", "stopPoleB#0"}, {"EndCannon", "endCannon"},
    {"SpikeA", "spikeA"}, {"SpikeB", "spikeB"},
    {"BatA", "batA#0"}, {"BatB", "batB#0"}, {"WalkerA", "walkerA#0"}, {"WalkerB", "walkerB#0"},
    {"SawA", "sawA#0"}, {"SawB", "sawB#0"}, {"RunnerA", "runnerA#0"}, {"RunnerB", "runnerB#0"},
    {"ShooterA", "shooterA#0"}, {"ShooterB", "shooterB#0"}, {"BirdA", "birdA#0"}, {"BirdB", "birdB#0"},
    {"MineSmall", "mineSmallA#0"}, {"MineA", "mineA#0"}, {"MineB", "mineB#0"},
    {"SpringA", "springA#0"}, {"SpringB", "springB#0"},
    {"SwitchAOn", "switchAOn"}, {"SwitchAOff", "switchAOff"}, {"SwitchBOn", "switchBOn"}, {"SwitchBOff", "switchBOff"},
    {"DoorAOpen", "doorAOpen"}, {"DoorAClosed", "doorAClosed"}, {"DoorBOpen", "doorBOpen"}, {"DoorBClosed", "doorBClosed"},
    {"PortalAOff", "portalAOff#0"}, {"PortalA", "portalA#0"}, {"PortalBOff", "portalBOff#0"}, {"PortalB", "portalB#0"},
};

// "gemA#0" is looked up as list "gemA", frame 0; a picture without '#' is a single sprite. Gives
// nullptr when the atlas has no match.
const Sprite* Resolve(std::string_view picture) {
    const size_t hash = picture.find('#');
    if (hash == std::string_view::npos) return Sprites::TryFind(std::string(picture));
    const SpriteList* list = Sprites::TryFindList(std::string(picture.substr(0, hash)));
    const size_t n = size_t(std::atoi(std::string(picture.substr(hash + 1)).c_str()));
    // The test for an empty list must come before the clamp below, where size() - 1 would wrap
    // around. A frame number past the end gives the last frame.
    if (!list || list->frames.empty()) return nullptr;
    return list->frames[std::min(n, list->frames.size() - 1)];
}

}  // namespace

// Built on the first call and not rebuilt, so indexes from IndexOf and references to entries stay
// valid.
const std::vector<PaletteEntry>& CellPalette::Entries() {
    static const std::vector<PaletteEntry> entries = Build();
    return entries;
}

// A linear search for the exact name after Bare. Names that Build leaves out, such as "FloorB",
// give -1.
int CellPalette::IndexOf(std::string_view name) {
    name = Bare(name);
    const auto& all = Entries();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return int(i);
    return -1;
}

const char* CellPalette::FamilyName(CellFamily family) {
    switch (family) {
        case CellFamily::GROUND: return "ground";
        case CellFamily::SOLID: return "solid";
        case CellFamily::PICKUP: return "pickups";
        case CellFamily::HAZARD: return "enemies";
        case CellFamily::MECHANISM: return "mechanisms";
        case CellFamily::SCENERY: return "scenery";
        case CellFamily::AREA: return "areas";
    }
    // Reached only with a value outside the enumerators.
    return "";
}

// Names FamilyOf does not know count as scenery, so they may turn.
bool CellPalette::CanTurn(std::string_view name) {
    name = Bare(name);
    const CellFamily family = FamilyOf(name);
    if (family == CellFamily::GROUND || family == CellFamily::AREA) return false;
    return !(StartsWith(name, "Spring") || StartsWith(name, "Gem"));
}

const Sprite* CellPalette::Picture(std::string_view name, std::string* label) {
    name = Bare(name);
    // Cleared up front, so a caller that reuses one string does not keep the text of an earlier
    // area.
    if (label) label->clear();
    if (StartsWith(name, "CamPush") || StartsWith(name, "Tutorial")) {
        // 8 is the length of "Tutorial", so "Tutorial2" is labelled "h2".
        if (label) *label = name == "CamPushUp" ? "up" : name == "CamPushDown" ? "dn" : "h" + std::string(name.substr(8));
        return Sprites::TryFind("hintPanel");
    }
    const Sprite* found = nullptr;
    if (StartsWith(name, "Pipe")) {
        // Pipes have a sprite for each full name, number included, so only the first letter's case
        // changes.
        found = Sprites::TryFind("pipe" + std::string(name.substr(4)));  // "pipeA3"
    } else {
        // The longest prefix first: "SpaceAOff" before "SpaceA".
        const PictureOf* best = nullptr;
        // For "SpaceAOff" both "SpaceA" (6 characters) and "SpaceAOff" (9) match, and the longer
        // one is kept wherever it stands in the table.
        for (const PictureOf& p : PICTURES)
            if (StartsWith(name, p.prefix) && (!best || std::string_view(p.prefix).size() > std::string_view(best->prefix).size()))
                best = &p;
        if (best) found = Resolve(best->picture);
    }
    // Covers both a name without a table row and a picture the atlas does not hold.
    return found ? found : Sprites::Placeholder();
}
