// Chunk: its layers, cell lists and connection groups.

#include <algorithm>
#include <unordered_set>

#include "platform/preference_store.h"
#include "util/stored_keys.h"
#include "world/cell_names.h"
#include "world/chunk.h"
#include "world/chunk_reader.h"
#include "world/level_text.h"

using LevelText::ParseInteger;
using LevelText::Trim;

namespace {

constexpr size_t FLOOR_SUFFIX_LIMIT = 8;  // trailing "+"/"%" stripped from floor names

std::string CellText(Pos p) { return p.ToString(); }

bool Contains(std::string_view s, const char* part) { return s.find(part) != std::string_view::npos; }

// The floor layer's names lose up to eight trailing turn and mirror marks.
std::string_view StripFloorSuffix(std::string_view name) {
    // Marks may come in either order here, unlike in CellNames::StripSuffix. Beyond eight they
    // stay: "Floor" with nine plus signs is kept as "Floor+", which no longer counts as a floor
    // name in ReadLayerXml.
    size_t stripped = 0;
    while (!name.empty() && stripped < FLOOR_SUFFIX_LIMIT &&
           (name.back() == '+' || name.back() == '%')) {
        name.remove_suffix(1);
        ++stripped;
    }
    return name;
}

}  // namespace

int Chunk::LayerIndex(std::string_view key) {
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (key == LAYER_KEYS[size_t(i)]) return i;
    }
    return -1;
}

Chunk::Layer* Chunk::GetLayer(std::string_view key) {
    const int i = LayerIndex(key);
    return i < 0 ? nullptr : &layers[size_t(i)];
}

const Chunk::Layer* Chunk::GetLayer(std::string_view key) const {
    const int i = LayerIndex(key);
    return i < 0 ? nullptr : &layers[size_t(i)];
}

bool Chunk::HoldsAnything(Pos p) const {
    return std::any_of(layers.begin(), layers.end(), [p](const Layer& l) { return l.Contains(p); });
}

int Chunk::GemsCollected() const {
    int n = 0;
    for (const auto& [cell, gemName] : gems) {
        n += Prefs::GetInt(StoredKeys::GemCollected(name, cell.x, cell.y, CellNames::NameOf(gemName))) == 1;
    }
    return n;
}

namespace {

// Splits a cell list into runs ("-" skips are left out). False at the first error, which
// goes to the context; the runs before it are kept.
class CellListParser {
public:
    CellListParser(std::string_view key, bool isFloor, int width, int height, ChunkReadContext* context)
        : key(key), isFloor(isFloor), width(width), height(height), context(context),
          lint(context && context->options.lint),
          cellCount(std::min<long long>((long long)width * height, ChunkLimits::MAX_CELLS)) {}

    bool Parse(std::string_view text, std::vector<CellRun>& runs) {
        long long cursor = 0;
        const size_t size = text.size();
        // One pass over the characters: tokens are short, so a loop beats a search per
        // separator.
        for (size_t start = 0;;) {
            size_t at = start;
            while (at < size && IsSpace(text[at])) ++at;
            if (const size_t next = SkipRun(text, at, cursor); next != 0) {
                if (next > size) return true;
                start = next;
                continue;
            }
            size_t end = at, colon = std::string_view::npos;
            for (; end < size && text[end] != ','; ++end) {
                if (text[end] == ':' && colon == std::string_view::npos) colon = end - at;
            }
            const bool last = end == size;
            if (at == end) at = start;  // a blank token: its line is where it starts
            // The token from its first character: the white space before it is no part of it.
            if (!Token(text.substr(at, end - at), colon, at, last, cursor, runs)) return false;
            if (last) return true;
            start = end + 1;
        }
    }

private:
    bool Fail(size_t at, const std::string& message) {
        if (context) context->Error(context->LineAt(at), message);
        return false;
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Most tokens skip cells ("-:24"): read here without the general token's work. The
    // position after the token's comma (past the text's size for the last token), or 0
    // when the token is anything else or would fail, which the general path then reads.
    size_t SkipRun(std::string_view text, size_t at, long long& cursor) const {
        const size_t size = text.size();
        if (at + 2 >= size || text[at] != '-' || text[at + 1] != ':') return 0;
        size_t p = at + 2;
        long long count = 0;
        const size_t digits = p;
        while (p < size && text[p] >= '0' && text[p] <= '9' && p - digits < 18) count = count * 10 + (text[p++] - '0');
        if (p == digits || (p < size && text[p] >= '0' && text[p] <= '9')) return 0;
        while (p < size && IsSpace(text[p])) ++p;
        if (p < size && text[p] != ',') return 0;
        if (cursor + count > cellCount) return 0;
        cursor += count;
        return p + 1;
    }

    // Inline on the path every token takes; the errors are built out of line.
    [[gnu::always_inline]] bool Token(std::string_view token, size_t colon, size_t at, bool last,
                                      long long& cursor, std::vector<CellRun>& runs) {
        const std::string_view written = Trim(token.substr(0, colon));
        const std::string_view name = isFloor ? StripFloorSuffix(written) : written;
        long long count = 1;
        if (colon != std::string_view::npos) {
            const std::string_view countText = token.substr(colon + 1);
            if (!ParseInteger(countText, count)) return FailCount(at, countText);
            if (count < 0) return FailNegative(at, count);
        }
        if (written.size() > ChunkLimits::MAX_NAME_LENGTH) return FailLongName(at, written.size());
        const long long end = cursor + count;
        if (end > cellCount) {
            // A trailing comma after a full layer leaves an empty token past the end.
            if (last && name.empty() && colon == std::string_view::npos && cursor == cellCount) return true;
            return FailPastEnd(at, token, cursor);
        }
        const long long first = cursor;
        cursor = end;
        if (written.size() == 1 && written[0] == '-') return true;
        if (!name.empty() && !CountObjects(count, at)) return false;
        if (!name.empty() && lint) CheckName(name, at);
        runs.push_back({first, count, name, at, lint && isFloor && !name.empty() ? context->LineAt(at) : 0});
        return true;
    }

    [[gnu::noinline, gnu::cold]] bool FailCount(size_t at, std::string_view countText) {
        return Fail(at, "count " + LevelDiagnostics::Quote(std::string(Trim(countText))) + " is not a whole number");
    }
    [[gnu::noinline, gnu::cold]] bool FailNegative(size_t at, long long count) {
        return Fail(at, "negative count " + std::to_string(count));
    }
    [[gnu::noinline, gnu::cold]] bool FailLongName(size_t at, size_t length) {
        return Fail(at, "cell name of " + std::to_string(length) + " characters (at most " +
                            std::to_string(ChunkLimits::MAX_NAME_LENGTH) + ")");
    }
    [[gnu::noinline, gnu::cold]] bool FailPastEnd(size_t at, std::string_view token, long long cursor) {
        return Fail(at, "\"" + std::string(key) + "\" runs past the chunk's last cell: " +
                            LevelDiagnostics::Quote(std::string(Trim(token))) + " at cell " +
                            CellText({int(cursor % width), int(cursor / width)}) + " of a " +
                            std::to_string(width) + " x " + std::to_string(height) + " chunk");
    }

    // Named cells of the whole chunk, all layers.
    bool CountObjects(long long count, size_t at) {
        if (!context) return true;
        if (context->objectsLeft < 0) return false;  // said once already
        context->objectsLeft -= count;
        if (context->objectsLeft >= 0) return true;
        return Fail(at, "more than " + std::to_string(ChunkLimits::MAX_OBJECTS) +
                            " named cells in one chunk");
    }

    void CheckName(std::string_view name, size_t at) {
        const std::string stored(name);
        std::string why;
        if (key == "levelControl" || context->unknownNames.count(stored) || CellNames::IsKnown(stored, &why)) return;
        context->unknownNames.insert(stored);
        context->AuthoringError(context->LineAt(at), why);
    }

    std::string_view key;
    bool isFloor;
    int width, height;
    ChunkReadContext* context;
    bool lint;
    long long cellCount;
};

// A run's name as interned, and what its cells make besides themselves.
struct RunName {
    std::string_view text;
    CellId id = CellNames::NO_ID;
    CellId gemId = CellNames::NO_ID;  // the gem's tile name, for a gem
    bool floorName = false, gem = false, player = false;
};

// The last few names of a layer: its runs repeat a handful of names, so most are found
// here without hashing. Holds views of the layer text, so it lives for one layer.
class RecentNames {
public:
    // The name's entry; nullptr when the name table has no room for it.
    const RunName* Find(std::string_view name) {
        for (size_t i = 0; i < used; ++i) {
            if (names[i].text == name) return &names[i];
        }
        RunName entry;
        entry.text = name;
        entry.id = CellNames::Intern(name);
        if (entry.id == CellNames::NO_ID) return nullptr;
        entry.floorName = name == "Floor" || name == "Spikes";
        entry.gem = !entry.floorName && Contains(name, "Gem");
        entry.player = !entry.floorName && !entry.gem && Contains(name, "Player");
        if (entry.gem) entry.gemId = CellNames::Intern(CellNames::TileName(name));
        RunName& slot = names[used < SIZE ? used++ : next++ % SIZE];
        slot = entry;
        return &slot;
    }

private:
    static constexpr size_t SIZE = 8;
    RunName names[SIZE];
    size_t used = 0, next = 0;
};

// The named cells of one run, with the floor rows, gems and checkpoint they make.
void StoreRun(Chunk& chunk, Chunk::Layer& layer, bool listed, const CellRun& run, const RunName& name,
              ChunkReadContext* context) {
    const int width = chunk.width;
    for (long long k = run.first; k < run.first + run.count; ++k) {
        const Pos cell(int(k % width), int(k / width));
        if (listed) {
            layer.Append(cell, name.id);
        } else {
            layer.SetId(cell, name.id);
        }
        if (name.floorName) {
            chunk.floorXtoY[size_t(cell.x)] = std::min(chunk.floorXtoY[size_t(cell.x)], cell.y);
        } else if (name.gem) {
            ++chunk.gemsTotal;
            chunk.gems.emplace_back(cell, name.gemId);
        } else if (name.player) {
            chunk.checkpoint = cell;
            chunk.hasCheckpoint = true;
        }
        if (run.line > 0) context->floorCellLines[cell] = run.line;
    }
    chunk.minY = std::min(chunk.minY, int(run.first / width));
    chunk.maxY = std::max(chunk.maxY, int((run.first + run.count - 1) / width));
}

// Stores a layer's runs; false (an error) when the name table has no room for a name.
bool StoreRuns(Chunk& chunk, int layerIndex, const std::vector<CellRun>& runs, ChunkReadContext* context) {
    Chunk::Layer& layer = chunk.layers[size_t(layerIndex)];
    const int width = chunk.width;
    // One grid for the rows the named runs touch, as wide as the chunk when a run wraps.
    long long firstCell = LLONG_MAX, lastCell = -1, named = 0;
    for (const CellRun& run : runs) {
        if (run.name.empty() || run.count == 0) continue;
        firstCell = std::min(firstCell, run.first);
        lastCell = std::max(lastCell, run.first + run.count - 1);
        named += run.count;
    }
    // A sparse layer of a fresh chunk goes straight into the list it is kept as; the
    // floor and the mirror stay grids until the mirror builder has read and painted them.
    bool listed = false;
    if (lastCell >= 0) {
        const int top = int(firstCell / width), bottom = int(lastCell / width);
        const int from = top == bottom ? int(firstCell % width) : 0;
        const int to = top == bottom ? int(lastCell % width) : width - 1;
        listed = layerIndex != Chunk::FLOOR && layerIndex != Chunk::MIRROR &&
                 layer.StartList({from, top}, {to, bottom}, size_t(named));
        if (!listed) layer.Reserve({from, top}, {to, bottom});
    }
    RecentNames recent;
    for (const CellRun& run : runs) {
        if (run.count == 0) continue;
        if (run.name.empty()) {
            chunk.minY = std::min(chunk.minY, int(run.first / width));
            chunk.maxY = std::max(chunk.maxY, int((run.first + run.count - 1) / width));
            continue;
        }
        const RunName* name = recent.Find(run.name);
        if (!name) {
            if (context) {
                context->Error(context->LineAt(run.at), "more than " + std::to_string(CellNames::MAX_IDS) +
                                                            " different cell names in the level");
            }
            return false;
        }
        StoreRun(chunk, layer, listed, run, *name, context);
    }
    return true;
}

}  // namespace

bool Chunk::ReadLayerXml(std::string_view text, std::string_view key, ChunkReadContext* context) {
    const int layerIndex = LayerIndex(key);
    if (layerIndex < 0 || width <= 0) {
        if (context) context->Error(context->elementLine, "no layer \"" + std::string(key) + "\"");
        return false;
    }
    if (floorXtoY.size() != size_t(width)) floorXtoY.resize(size_t(width), NO_FLOOR_ROW);
    std::vector<CellRun> own;
    std::vector<CellRun>& runs = context ? context->runs : own;
    runs.clear();
    CellListParser parser(key, layerIndex == FLOOR, width, height > 0 ? height : INT_MAX, context);
    const bool parsed = parser.Parse(text, runs);
    return StoreRuns(*this, layerIndex, runs, context) && parsed;
}

// Root grows while it is walked, so members of members are reached too. If A's group is [B] and
// B's is [A, C], root A gains C from B's group, and C's group, if there is one, gains A. The loop
// goes by index because push_back can move root's elements.
void Chunk::AddTertiary(std::vector<Pos>& root, Pos rootPos) {
    std::unordered_set<Pos> inRoot(root.begin(), root.end());
    for (size_t k = 0; k < root.size(); ++k) {
        const std::vector<Pos>* members = conn.Find(root[k]);
        if (!members || members == &root) continue;
        for (size_t j = 0; j < members->size(); ++j) {
            const Pos q = (*members)[j];
            // Skipping rootPos keeps it from being added to its own group, and inRoot stops the
            // walk from going round in circles.
            if (q == rootPos || inRoot.count(q)) continue;
            root.push_back(q);
            inRoot.insert(q);
            std::vector<Pos>* back = conn.Find(q);
            if (back && back != &root && std::find(back->begin(), back->end(), rootPos) == back->end()) {
                back->push_back(rootPos);
            }
        }
    }
}
