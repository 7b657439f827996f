/*
 * Keeps the fixed catalogue of cell names, takes written names apart to look them up in it, and
 * gives names small ids. A written name loses its marks first, then its number, and what is left
 * must equal a catalogue prefix. Interning is separate from that check: it stores whatever text it
 * is given, marks and number included, in one process-wide table that is filled from the catalogue
 * on first use and only grows.
 */
#include "world/cell_names.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace {

using W = CellWorld;
namespace P = TileProp;

// No prefix may contain a digit: PrefixAndNumber cuts at the first one, so IsKnown would never
// find such an entry. Rows without the last two values keep -1 and take any number. The row order
// also decides the first interned ids.
constexpr CellName TABLE[] = {
    {"Floor", "Tile", W::A, P::PUFFS},
    {"FloorB", "Tile", W::B, P::PUFFS},
    {"LedgeA", "Tile", W::A, P::PUFFS},
    {"LedgeB", "Tile", W::B, P::PUFFS},
    {"FlapA", "Tile", W::A, P::PUFFS},
    {"FlapB", "Tile", W::B, P::PUFFS},
    {"SolidA", "Tile", W::A, P::PUFFS},
    {"SolidB", "Tile", W::A, P::PUFFS},
    {"EdgeA", "Tile", W::A, P::PUFFS},
    {"EdgeB", "Tile", W::A, P::PUFFS},
    {"EdgeAOff", "Tile", W::A, P::PUFFS},
    {"EdgeBOff", "Tile", W::A, P::PUFFS},
    {"Wall", "Tile", W::A, P::PUFFS},
    {"SolidFillA", "Tile", W::A, P::NONE},
    {"SolidFillB", "Tile", W::A, P::NONE},
    {"BackFillA", "Tile", W::A, P::NONE},
    {"BackFillB", "Tile", W::A, P::NONE},
    {"BackgroundA", "Tile", W::A, P::NONE},
    {"BackgroundB", "Tile", W::A, P::NONE},
    {"ArrowA", "Tile", W::PAIR, P::NONE},
    {"ArrowB", "Tile", W::PAIR, P::NONE},
    {"CloudA", "AnimTile", W::A, P::NONE},
    {"CloudB", "AnimTile", W::A, P::NONE},
    {"SpaceA", "Space", W::A, P::PUFFS},
    {"SpaceAOff", "Space", W::A, P::PUFFS},
    {"SpaceB", "Space", W::B, P::PUFFS},
    {"SpaceBOff", "Space", W::B, P::PUFFS},
    {"Spikes", "Spikes", W::A, P::KILL_RUNNER},
    {"SpikesLeft", "Spikes", W::A, P::KILL_RUNNER},
    {"SpikesRight", "Spikes", W::A, P::KILL_RUNNER},
    {"SpikeA", "Spike", W::BY_NAME, P::KILL_RUNNER},
    {"SpikeB", "Spike", W::BY_NAME, P::KILL_RUNNER},
    {"Gem", "Gem", W::BY_NAME, P::NONE},  // built as "GemA"
    {"GemA", "Gem", W::BY_NAME, P::NONE},
    {"GemB", "Gem", W::BY_NAME, P::NONE},
    {"BatA", "Bat", W::BY_NAME, P::STOMP_DEATH},
    {"BatB", "Bat", W::BY_NAME, P::STOMP_DEATH},
    {"WalkerA", "Walker", W::BY_NAME, P::STOMP_DEATH},
    {"WalkerB", "Walker", W::BY_NAME, P::STOMP_DEATH},
    {"SawA", "Saw", W::BY_NAME, P::NONE},
    {"SawB", "Saw", W::BY_NAME, P::NONE},
    {"RunnerA", "Runner", W::BY_NAME, P::STOMP_DEATH},
    {"RunnerB", "Runner", W::BY_NAME, P::STOMP_DEATH},
    {"ShooterA", "Shooter", W::BY_NAME, P::STOMP_DEATH},
    {"ShooterB", "Shooter", W::BY_NAME, P::STOMP_DEATH},
    {"Bullet", "Bullet", W::NONE, P::NONE},  // takes its shooter's world
    {"BirdA", "Bird", W::PAIR, P::NONE},
    {"BirdB", "Bird", W::PAIR, P::NONE},
    {"MineA", "Mine", W::BY_NAME, P::NONE},
    {"MineB", "Mine", W::BY_NAME, P::NONE},
    {"MineSmall", "Mine", W::BY_NAME, P::NONE},
    {"SpringA", "Spring", W::BY_NAME, P::NONE},
    {"SpringB", "Spring", W::BY_NAME, P::NONE},
    {"StopPoleA", "StopPole", W::BY_NAME, P::NONE},
    {"StopPoleB", "StopPole", W::BY_NAME, P::NONE},
    {"SwitchAOn", "Switch", W::PAIR, P::NONE},
    {"SwitchAOff", "Switch", W::PAIR, P::NONE},
    {"SwitchBOn", "Switch", W::PAIR, P::NONE},
    {"SwitchBOff", "Switch", W::PAIR, P::NONE},
    {"DoorAOpen", "Door", W::PAIR, P::PUFFS},
    {"DoorAClosed", "Door", W::PAIR, P::PUFFS},
    {"DoorBOpen", "Door", W::PAIR, P::PUFFS},
    {"DoorBClosed", "Door", W::PAIR, P::PUFFS},
    {"PortalA", "Portal", W::PAIR, P::NONE},
    {"PortalAOff", "Portal", W::PAIR, P::NONE},
    {"PortalB", "Portal", W::PAIR, P::NONE},
    {"PortalBOff", "Portal", W::PAIR, P::NONE},
    {"PipeA", "Pipe", W::PAIR, P::PUFFS, 1, 10},
    {"PipeB", "Pipe", W::PAIR, P::PUFFS, 1, 10},
    {"EndCannon", "EndCannon", W::A, P::NONE},
    {"Player", "Checkpoint", W::A, P::NONE},    // shown checkpoint; the player starts here
    {"PlayerGo", "Checkpoint", W::A, P::NONE},  // hidden checkpoint
    {"CamPushUp", "", W::NONE, P::NONE},
    {"CamPushDown", "", W::NONE, P::NONE},
    {"Tutorial", "", W::NONE, P::NONE, 0, 5},  // other numbers make nothing
};

}  // namespace

std::span<const CellName> CellNames::All() { return TABLE; }

// Compares the whole prefix, case included, entry by entry. The pointer leads into the constant
// table, so it stays valid for the whole run.
const CellName* CellNames::Find(std::string_view prefix) {
    for (const CellName& entry : TABLE) {
        if (prefix == entry.prefix) return &entry;
    }
    return nullptr;
}

// The returned prefix is a view into name's own characters, so it lives only as long as they do.
// Since a name without digits also reports 1, a caller tells "PipeA" from "PipeA1" by comparing
// the lengths of prefix and name.
std::string_view CellNames::PrefixAndNumber(std::string_view name, std::optional<int>& number) {
    number = 1;
    size_t start = 0;
    while (start < name.size() && (name[start] < '0' || name[start] > '9')) ++start;
    if (start == name.size()) return name;
    size_t end = start;
    long long value = 0;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') {
        value = value * 10 + (name[end] - '0');
        // Checked after every digit, so value is at most 2147483647 before the next multiplication
        // and the long long cannot overflow. "PipeA2147483648" ends here with an empty number, but
        // still returns "PipeA".
        if (value > 2147483647LL) {
            number.reset();
            return name.substr(0, start);
        }
        ++end;
    }
    number = int(value);
    return name.substr(0, start);
}

// The order matters: mirror marks are taken off the end first, then turn marks. "PipeA3++%" loses
// "%", then both "+"; in "PipeA3%+" only the "+" goes.
std::string_view CellNames::StripSuffix(std::string_view name) {
    while (!name.empty() && name.back() == '%') name.remove_suffix(1);
    while (!name.empty() && name.back() == '+') name.remove_suffix(1);
    return name;
}

std::string_view CellNames::WithDefaultWorld(std::string_view name) {
    return name == "Gem" ? std::string_view("GemA") : name;
}

// Marks have to go first, because the default world is given only to a name that is exactly "Gem".
// A number stays: "PipeA3+" gives "PipeA3".
std::string_view CellNames::TileName(std::string_view cellName) { return WithDefaultWorld(StripSuffix(cellName)); }

// Writes to why only when it returns false, and why may be null.
bool CellNames::IsKnown(std::string_view cellName, std::string* why) {
    const std::string_view bare = StripSuffix(cellName);
    std::optional<int> number;
    const std::string_view prefix = PrefixAndNumber(bare, number);
    const CellName* entry = Find(prefix);
    if (!entry) {
        if (why) *why = "unknown cell name \"" + std::string(cellName) + "\"";
        return false;
    }
    const bool hasNumber = prefix.size() != bare.size();
    if (hasNumber && !number) {
        if (why) *why = "cell name \"" + std::string(cellName) + "\": its number is too large";
        return false;
    }
    // Only a number actually written is checked, and only for entries with a range: "PipeA11"
    // fails against 1 to 10, while "PipeA" and "Floor7" pass.
    if (hasNumber && entry->minNumber >= 0 &&
        (*number < entry->minNumber || *number > entry->maxNumber)) {
        if (why) {
            *why = "cell name \"" + std::string(cellName) + "\": " + entry->prefix +
                   " takes the numbers " + std::to_string(entry->minNumber) + " to " +
                   std::to_string(entry->maxNumber);
        }
        return false;
    }
    return true;
}

namespace {

// Process-wide: every distinct name once, its id the place in `names` (0 is no name).
// The vocabulary's prefixes come first, so the names the reader writes itself ("FloorB",
// "SpikesLeft") always have an id.
struct InternTable {
    InternTable() {
        for (const CellName& entry : TABLE) {
            if (!ids.count(entry.prefix)) Add(entry.prefix);
        }
    }
    // The id is the size before the insertion; as place 0 holds the empty name, the first one
    // added gets 1. The map's key must view the stored copy, not the argument, whose characters
    // may be gone after the call. The caller makes sure that the name is new and that an id is
    // free.
    CellId Add(std::string_view name) {
        const CellId id = CellId(names.size());
        names.emplace_back(name);
        byId.push_back(&names.back());
        ids.emplace(names.back(), id);
        return id;
    }
    // Both byId and the keys of ids point into these strings, so growth must leave them in place,
    // which a deque does when appending. It is declared before byId, whose initial value takes the
    // address of its first element.
    std::deque<std::string> names{std::string()};  // never moves a name
    std::vector<const std::string*> byId{&names.front()};  // names[id], found in one step
    std::unordered_map<std::string_view, CellId> ids;
};

InternTable& Interned() {
    static InternTable table;
    return table;
}

}  // namespace

CellId CellNames::Intern(std::string_view name) {
    if (name.empty()) return NO_ID;
    InternTable& table = Interned();
    if (const auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    // Names already stored are still found when the table is full. At size 65535 one more fits,
    // with id 65535, the largest a CellId holds; after that new names get NO_ID.
    if (table.names.size() > MAX_IDS) return NO_ID;
    return table.Add(name);
}

const std::string& CellNames::NameOf(CellId id) {
    const InternTable& table = Interned();
    // An id never handed out falls back to the empty name instead of reading past the end.
    return *table.byId[id < table.byId.size() ? id : NO_ID];
}

// Leaves out the empty name at place 0; the catalogue's prefixes are counted.
size_t CellNames::InternedCount() { return Interned().names.size() - 1; }
