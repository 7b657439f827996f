#pragma once
// The vocabulary of cell names in chunk layers: what each name (its prefix, without the
// number, the turn "+" and mirror "%" suffix) becomes when the tile factory builds it.
// The level checker uses it to find misspelt names; the tile factory builds from it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Tile property flags (Tile.Prop).
namespace TileProp {
inline constexpr int32_t NONE = 0, WALL = 1, WALKABLE = 2, PUFFS = 4, FLOOR = 8,
                         STOMP_DEATH = 16, KILL_RUNNER = 32;
}

// How a name's world is set: always A; A or B by the pair (the look rule); or by the
// name's last letter (SetWorldById); or none (area names build no tile).
enum class CellWorld { A, B, PAIR, BY_NAME, NONE };

// The id of an interned cell name (CellNames::Intern).
using CellId = uint16_t;

struct CellName {
    const char* prefix;     // as PrefixAndNumber returns it: "PipeA", "Tutorial", "SolidA"
    const char* tileClass;  // the class the factory builds; "" for area names
    CellWorld world;
    int32_t prop;           // TileProp flags
    int minNumber = -1;     // the numbers the name may carry; -1: any (or none)
    int maxNumber = -1;
};

class CellNames {
public:
    // Every known prefix, in catalogue order.
    static std::span<const CellName> All();
    // The entry of a prefix, or nullptr.
    static const CellName* Find(std::string_view prefix);
    // Splits off the first run of decimal digits: "PipeA3" gives "PipeA" and 3; a name
    // without digits gives itself and 1. A number too long for an int gives nullopt.
    static std::string_view PrefixAndNumber(std::string_view name, std::optional<int>& number);
    // The name without its trailing turn and mirror marks ("PipeA3++%" -> "PipeA3").
    static std::string_view StripSuffix(std::string_view name);
    // A name without its world letter stands in world A: "Gem" is "GemA"; any other name
    // is itself. Marks are not removed.
    static std::string_view WithDefaultWorld(std::string_view name);
    // The name of the tile a cell builds, as stored keys carry it: marks removed, then the
    // default world ("Gem+%" -> "GemA", "GemB%" -> "GemB").
    static std::string_view TileName(std::string_view cellName);
    // Whether a cell name (suffix allowed) is in the vocabulary; "why" says what is wrong.
    static bool IsKnown(std::string_view cellName, std::string* why = nullptr);

    // Interned names: each distinct cell name read is kept once for the process and known
    // by a small id, which chunk layers store per cell. Ids never change or go away.
    static constexpr CellId NO_ID = 0;  // no name
    static constexpr size_t MAX_IDS = 65535;
    // The name's id, made on first use; NO_ID for "" and when every id is taken.
    static CellId Intern(std::string_view name);
    static const std::string& NameOf(CellId id);  // "" for NO_ID
    static size_t InternedCount();
};
