#include "world/chunk_reader.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_set>

#include "platform/preference_store.h"
#include "world/cell_names.h"

namespace {

constexpr size_t FLOOR_SUFFIX_LIMIT = 8;  // trailing "+"/"%" stripped from floor names
constexpr size_t REASON_LIMIT = 200;

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign and surrounding white space.
bool ParseInteger(std::string_view text, long long& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return true;
}

std::string CellText(Pos p) { return p.ToString(); }

bool Contains(std::string_view s, const char* part) { return s.find(part) != std::string_view::npos; }

// The floor layer's names lose up to eight trailing turn and mirror marks.
std::string_view StripFloorSuffix(std::string_view name) {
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
    const std::string_view bare = CellNames::StripSuffix(cellName);
    return bare == "Gem" ? std::string("GemA") : std::string(bare);
}

}  // namespace

// ---- TextLines and the reading context ----

TextLines::TextLines(std::string_view text) {
    starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') starts.push_back(i + 1);
    }
}

int TextLines::LineOf(size_t offset) const {
    return int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}

void ChunkReadContext::Error(int line, std::string message) {
    ++readErrors;
    if (diagnostics) diagnostics->Error(file, line, std::move(message));
}

void ChunkReadContext::AuthoringError(int line, std::string message) {
    if (diagnostics) diagnostics->Error(file, line, std::move(message));
}

void ChunkReadContext::Warning(int line, std::string message) {
    if (diagnostics) diagnostics->Warning(file, line, std::move(message));
}

int ChunkReadContext::LineAt(size_t textIndex) {
    if (!lines || pieces.empty()) return elementLine;
    size_t piece = 0;
    while (piece + 1 < pieces.size() && pieces[piece + 1].textIndex <= textIndex) ++piece;
    if (piece != scanPiece || textIndex < scanIndex) {
        scanPiece = piece;
        scanIndex = pieces[piece].textIndex;
        scanLine = lines->LineOf(pieces[piece].documentOffset);
    }
    for (; scanIndex < textIndex && scanIndex < text.size(); ++scanIndex) {
        if (text[scanIndex] == '\n') ++scanLine;
    }
    return scanLine;
}

// ---- Chunk: layers, cell lists and connection groups ----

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

void Chunk::Reset() {
    deadMap.clear();
    disableMap.clear();
    for (auto& group : spaceGroups) group->Reset();
}

bool Chunk::ReadLayerXml(std::string_view text, std::string_view key, ChunkReadContext* context) {
    const int layerIndex = LayerIndex(key);
    if (layerIndex < 0 || width <= 0) {
        if (context) context->Error(context->elementLine, "no layer \"" + std::string(key) + "\"");
        return false;
    }
    if (floorXtoY.size() != size_t(width)) floorXtoY.resize(size_t(width), NO_FLOOR_ROW);
    Layer& layer = layers[size_t(layerIndex)];
    const bool isFloor = layerIndex == FLOOR;
    const bool lint = context && context->options.lint;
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
            if (count > 0) {
                minY = std::min(minY, int(cursor / width));
                maxY = std::max(maxY, int((end - 1) / width));
            }
            cursor = end;
        } else {
            if (context) {
                if (context->writesLeft < 0) return false;  // said once already
                context->writesLeft -= count;
                if (context->writesLeft < 0) {
                    return fail(at, "more than " + std::to_string(ChunkLimits::MAX_CELL_WRITES) +
                                           " named cells in one document");
                }
            }
            const std::string stored(name);
            const bool floorName = stored == "Floor" || stored == "Spikes";
            const bool gem = !floorName && Contains(stored, "Gem");
            const bool player = !floorName && !gem && Contains(stored, "Player");
            const std::string gemName = gem ? GemTileName(stored) : std::string();
            std::string why;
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
                    if (Prefs::GetInt(this->name + CellText(cell) + gemName) == 1) ++gemsCollected;
                } else if (player) {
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

void Chunk::AddTertiary(std::vector<Pos>& root, Pos rootPos) {
    std::unordered_set<Pos> inRoot(root.begin(), root.end());
    for (size_t k = 0; k < root.size(); ++k) {
        const std::vector<Pos>* members = conn.Find(root[k]);
        if (!members || members == &root) continue;
        for (size_t j = 0; j < members->size(); ++j) {
            const Pos q = (*members)[j];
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

// ---- ChunkReader ----

namespace {

class DocumentReader {
public:
    DocumentReader(Chunk& chunk, ChunkReadContext& context) : chunk(chunk), context(context) {}

    bool ReadNumber(pugi::xml_node element, const char* attribute, int line, int& value) {
        const pugi::xml_attribute a = element.attribute(attribute);
        if (!a) {
            context.Error(line, "\"" + std::string(element.name()) + "\" has no \"" + attribute +
                                    "\" attribute");
            return false;
        }
        long long v = 0;
        if (!ParseInteger(a.value(), v) || v < INT32_MIN || v > INT32_MAX) {
            context.Error(line, "\"" + std::string(attribute) + "\" = " +
                                    LevelDiagnostics::Quote(a.value()) + " is not a whole number");
            return false;
        }
        value = int(v);
        return true;
    }

    bool Inside(Pos p) const {
        return p.x >= 0 && p.y >= 0 && p.x < chunk.width && p.y < chunk.height;
    }

    bool CheckInside(Pos p, const char* what, int line) {
        if (Inside(p)) return true;
        context.Error(line, std::string(what) + " cell " + p.ToString() + " is outside the " +
                                std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                                " chunk");
        return false;
    }

    bool ReadSize(pugi::xml_node level, int line) {
        bool ok = ReadNumber(level, "w", line, chunk.width);
        ok = ReadNumber(level, "h", line, chunk.height) && ok;
        ok = ReadNumber(level, "leftX", line, chunk.leftMost.x) && ok;
        ok = ReadNumber(level, "leftY", line, chunk.leftMost.y) && ok;
        ok = ReadNumber(level, "rightX", line, chunk.rightMost.x) && ok;
        ok = ReadNumber(level, "rightY", line, chunk.rightMost.y) && ok;
        if (!ok) return false;
        for (const auto& [value, attribute] : {std::pair{chunk.width, "w"}, std::pair{chunk.height, "h"}}) {
            if (value <= 0 || value > ChunkLimits::MAX_SIDE) {
                context.Error(line, "\"" + std::string(attribute) + "\" = " + std::to_string(value) +
                                        " is outside 1 to " + std::to_string(ChunkLimits::MAX_SIDE));
                ok = false;
            }
        }
        if (ok && (long long)chunk.width * chunk.height > ChunkLimits::MAX_CELLS) {
            context.Error(line, std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                                    " cells is more than " + std::to_string(ChunkLimits::MAX_CELLS));
            ok = false;
        }
        return ok;
    }

    void ReadPath(pugi::xml_node element, int line) {
        Pos p;
        if (!ReadNumber(element, "x", line, p.x) || !ReadNumber(element, "y", line, p.y)) return;
        if (!CheckInside(p, "path", line)) return;
        const pugi::xml_attribute pts = element.attribute("pts");
        if (!pts) {
            context.Error(line, "\"path\" has no \"pts\" attribute");
            return;
        }
        std::vector<Pos> points;
        std::string why;
        if (!Pos::TryParsePath(pts.value(), false, points, &why)) {
            if (why.size() > REASON_LIMIT) why = why.substr(0, REASON_LIMIT) + "...";
            context.Error(line, "path text " + LevelDiagnostics::Quote(pts.value()) +
                                    " does not parse: " + why);
            return;
        }
        chunk.paths[p] = pts.value();
    }

    void ReadConnection(pugi::xml_node element, int line) {
        Pos s, m;
        if (!ReadNumber(element, "sx", line, s.x) || !ReadNumber(element, "sy", line, s.y) ||
            !ReadNumber(element, "mx", line, m.x) || !ReadNumber(element, "my", line, m.y)) {
            return;
        }
        if (!CheckInside(s, "connection", line) || !CheckInside(m, "connection", line)) return;
        if (++connections > ChunkLimits::MAX_CONNECTIONS) {
            if (connections == ChunkLimits::MAX_CONNECTIONS + 1) {
                context.Error(line, "more than " + std::to_string(ChunkLimits::MAX_CONNECTIONS) +
                                        " connections in one chunk");
            }
            return;
        }
        if (s == m) {
            context.Warning(line, "connection of " + s.ToString() + " to itself is ignored");
            return;
        }
        for (const auto& [from, to] : {std::pair{s, m}, std::pair{m, s}}) {
            std::vector<Pos>& list = chunk.conn[from];
            if (std::find(list.begin(), list.end(), to) == list.end()) list.push_back(to);
        }
        if (context.options.lint) connectionLines.push_back({s, m, line});
    }

    void ReadLayer(pugi::xml_node element, int line) {
        const std::string key = element.name();
        if (Chunk::LayerIndex(key) < 0) {
            context.Error(line, "layer element " + LevelDiagnostics::Quote(key) +
                                    " is none of floor, backA, backB, mirror, tileA, tileB, "
                                    "entity, area, levelControl");
            return;
        }
        std::string text;
        context.pieces.clear();
        for (pugi::xml_node piece : element.children()) {
            if (piece.type() != pugi::node_pcdata && piece.type() != pugi::node_cdata) continue;
            context.pieces.push_back({text.size(), size_t(piece.offset_debug())});
            text += piece.value();
        }
        context.text = text;
        context.elementLine = line;
        chunk.ReadLayerXml(text, key, &context);
        context.text = {};
        context.pieces.clear();
    }

    void CheckConnectionsHoldSomething() {
        for (const Connection& c : connectionLines) {
            for (Pos p : {c.s, c.m}) {
                if (!chunk.HoldsAnything(p)) {
                    context.Warning(c.line, "connection " + c.s.ToString() + "-" + c.m.ToString() +
                                                ": cell " + p.ToString() + " holds nothing");
                }
            }
        }
    }

private:
    struct Connection {
        Pos s, m;
        int line;
    };
    Chunk& chunk;
    ChunkReadContext& context;
    int connections = 0;
    std::vector<Connection> connectionLines;
};

}  // namespace

std::unique_ptr<Chunk> ChunkReader::Read(const std::string& name, std::string_view document,
                                         const std::string& file, LevelDiagnostics& diagnostics,
                                         const ChunkReadOptions& options) {
    ChunkReadContext context;
    context.file = file;
    context.diagnostics = &diagnostics;
    context.options = options;
    if (document.size() > ChunkLimits::MAX_DOCUMENT_BYTES) {
        context.Error(1, "document of " + std::to_string(document.size()) + " bytes (at most " +
                             std::to_string(ChunkLimits::MAX_DOCUMENT_BYTES) + ")");
        return nullptr;
    }
    const TextLines lines(document);
    context.lines = &lines;

    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        context.Error(lines.LineOf(size_t(std::max<ptrdiff_t>(parsed.offset, 0))),
                      std::string("not well-formed XML: ") + parsed.description());
        return nullptr;
    }

    auto chunk = std::make_unique<Chunk>(name);
    const pugi::xml_node level = xml.find_node([](pugi::xml_node n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), "level") == 0;
    });
    if (!level) {
        if (options.lint) context.Warning(1, "no \"level\" element: the chunk is empty");
        return chunk;
    }
    const int levelLine = lines.LineOf(size_t(level.offset_debug()));
    DocumentReader reader(*chunk, context);
    if (!reader.ReadSize(level, levelLine)) return nullptr;
    chunk->floorXtoY.assign(size_t(chunk->width), Chunk::NO_FLOOR_ROW);

    for (pugi::xml_node child : level.children()) {
        if (child.type() != pugi::node_element) continue;
        const int line = lines.LineOf(size_t(child.offset_debug()));
        if (std::strcmp(child.name(), "path") == 0) {
            reader.ReadPath(child, line);
        } else if (std::strcmp(child.name(), "conn") == 0) {
            reader.ReadConnection(child, line);
        } else {
            reader.ReadLayer(child, line);
        }
    }
    if (context.readErrors > 0) return nullptr;

    context.elementLine = levelLine;
    if (!chunk->floor().Contains(chunk->leftMost)) {
        context.Error(levelLine, "the entry cell (leftX, leftY) " + chunk->leftMost.ToString() +
                                     " is not on the floor layer");
        return nullptr;
    }
    const Pos exit = chunk->rightMost;
    if (exit.x < 0 || exit.y < 0 || exit.x >= chunk->width || exit.y >= chunk->height) {
        context.Error(levelLine, "the exit cell (rightX, rightY) " + exit.ToString() +
                                     " is outside the " + std::to_string(chunk->width) + " x " +
                                     std::to_string(chunk->height) + " chunk");
        return nullptr;
    }
    if (options.lint) {
        reader.CheckConnectionsHoldSomething();
        if (!chunk->floor().Contains(chunk->rightMost)) {
            context.Warning(levelLine, "the exit cell (rightX, rightY) " +
                                           chunk->rightMost.ToString() + " is not on the floor layer");
        }
    }
    auto& entries = chunk->conn.Entries();
    for (size_t k = 0; k < entries.size(); ++k) {
        chunk->AddTertiary(entries[k].second, entries[k].first);
    }
    chunk->CreateMirror(&context);
    return chunk;
}
