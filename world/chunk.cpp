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

// The gem tile's name as the gem's stored key carries it.
std::string GemTileName(std::string_view cellName) {
    // Takes the same steps as StoredKeys::GemTileNameFromCell; if the two differed, one gem would
    // have two keys.
    const std::string_view bare = CellNames::StripSuffix(cellName);
    return bare == "Gem" ? std::string("GemA") : std::string(bare);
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
    // Asks the store on each call. A missing key reads 0 and adds nothing; a gem listed at one
    // cell in two layers counts twice, as it does in gemsTotal.
    for (const auto& [cell, gemName] : gems) n += Prefs::GetInt(StoredKeys::GemCollected(name, cell.x, cell.y, gemName)) == 1;
    return n;
}

// Moves a cursor over the cells row by row: at width 10, cell 23 is column 3, row 2. A token
// without a count covers one cell, so "Floor:3,-:2,SolidA" fills columns 0 to 2 and 5 of the first
// row. Cells written before a bad token stay in the layer, and the calls for the different layers
// add to the same gem list and row bounds.
bool Chunk::ReadLayerXml(std::string_view text, std::string_view key, ChunkReadContext* context) {
    const int layerIndex = LayerIndex(key);
    // Width must be set before a list is read, because the cursor is divided by it to find row and
    // column.
    if (layerIndex < 0 || width <= 0) {
        if (context) context->Error(context->elementLine, "no layer \"" + std::string(key) + "\"");
        return false;
    }
    if (floorXtoY.size() != size_t(width)) floorXtoY.resize(size_t(width), NO_FLOOR_ROW);
    Layer& layer = layers[size_t(layerIndex)];
    const bool isFloor = layerIndex == FLOOR;
    const bool lint = context && context->options.lint;
    // Widened before multiplying, so a large width and height cannot overflow an int; without a
    // height only the cell limit bounds the list.
    const long long cellCount =
        height > 0 ? std::min<long long>((long long)width * height, ChunkLimits::MAX_CELLS)
                   : ChunkLimits::MAX_CELLS;
    const auto fail = [&](size_t at, const std::string& message) {
        if (context) context->Error(context->LineAt(at), message);
        return false;
    };

    long long cursor = 0;  // cell index: row * width + column
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const bool last = comma == std::string_view::npos;
        const std::string_view token = text.substr(start, last ? std::string_view::npos : comma - start);
        const size_t lead = token.find_first_not_of(" \t\r\n");
        const size_t at = start + (lead == std::string_view::npos ? 0 : lead);  // for line numbers
        const size_t colon = token.find(':');
        const std::string_view written = Trim(token.substr(0, colon));
        const std::string_view name = isFloor ? StripFloorSuffix(written) : written;
        long long count = 1;
        if (colon != std::string_view::npos) {
            const std::string_view countText = token.substr(colon + 1);
            if (!ParseInteger(countText, count)) {
                return fail(at, "count " + LevelDiagnostics::Quote(std::string(Trim(countText))) +
                                       " is not a whole number");
            }
            if (count < 0) return fail(at, "negative count " + std::to_string(count));
        }
        if (written.size() > ChunkLimits::MAX_NAME_LENGTH) {
            return fail(at, "cell name of " + std::to_string(written.size()) +
                                   " characters (at most " +
                                   std::to_string(ChunkLimits::MAX_NAME_LENGTH) + ")");
        }
        const long long end = cursor + count;
        if (end > cellCount) {
            // A trailing comma after a full layer leaves an empty token past the end.
            if (last && name.empty() && colon == std::string_view::npos && cursor == cellCount) break;
            return fail(at, "\"" + std::string(key) + "\" runs past the chunk's last cell: " +
                                   LevelDiagnostics::Quote(std::string(Trim(token))) + " at cell " +
                                   CellText({int(cursor % width), int(cursor / width)}) +
                                   " of a " + std::to_string(width) + " x " +
                                   std::to_string(height) + " chunk");
        }
        if (written == "-") {
            cursor = end;
        } else if (name.empty()) {  // also a floor name of nothing but turn and mirror marks
            // An empty name fills nothing but still widens the row bounds, which "-" does not. At
            // width 10 with the cursor at 8, ":5" covers cells 8 to 12, so rows 0 and 1. A count
            // of 0 covers no cell, and end - 1 would then lie before the cursor.
            if (count > 0) {
                minY = std::min(minY, int(cursor / width));
                maxY = std::max(maxY, int((end - 1) / width));
            }
            cursor = end;
        } else {
            if (context) {
                if (context->writesLeft < 0) return false;  // said once already
                // Only named cells draw on this budget, which the lists read with one context
                // share. It is checked before the cells are written, and a negative value also
                // marks the error as reported, so later named tokens stop without a second
                // message.
                context->writesLeft -= count;
                if (context->writesLeft < 0) {
                    return fail(at, "more than " + std::to_string(ChunkLimits::MAX_CELL_WRITES) +
                                           " named cells in one document");
                }
            }
            const std::string stored(name);
            // These tests go by the name and not by the layer: an exact "Floor" or "Spikes" in any
            // list can set the column's floor row, while "FloorB" does not.
            const bool floorName = stored == "Floor" || stored == "Spikes";
            const bool gem = !floorName && Contains(stored, "Gem");
            const bool player = !floorName && !gem && Contains(stored, "Player");
            const std::string gemName = gem ? GemTileName(stored) : std::string();
            std::string why;
            // A reported name goes into unknownNames, so its next use is not reported again;
            // reading goes on and the name is stored as it is.
            if (lint && layerIndex != LEVEL_CONTROL && !context->unknownNames.count(stored) &&
                !CellNames::IsKnown(stored, &why)) {
                context->unknownNames.insert(stored);
                context->AuthoringError(context->LineAt(at), why);
            }
            const int line = lint && isFloor ? context->LineAt(at) : 0;
            for (long long k = 0; k < count; ++k, ++cursor) {
                const Pos cell(int(cursor % width), int(cursor / width));
                layer.Set(cell, stored);
                if (floorName) {
                    floorXtoY[size_t(cell.x)] = std::min(floorXtoY[size_t(cell.x)], cell.y);
                } else if (gem) {
                    ++gemsTotal;
                    gems.emplace_back(cell, gemName);
                } else if (player) {
                    // A later Player cell replaces an earlier one, also across layers.
                    checkpoint = cell;
                    hasCheckpoint = true;
                }
                minY = std::min(minY, cell.y);
                maxY = std::max(maxY, cell.y);
                if (line > 0) context->floorCellLines[cell] = line;
            }
        }
        if (last) break;
        start = comma + 1;
    }
    return true;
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
