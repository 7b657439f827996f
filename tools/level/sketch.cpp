/*
 * Turns the picture in a document's leading comment into the markup behind that comment, then
 * tells whether the old markup already said the same. Parsing yields a Sketch of rows and
 * directives; each drawn character becomes a named cell whose world depends on its height against
 * its column's ground row. The cells are then written out as run-length layer lists, and old and
 * new documents are both read and compared. A step that reports errors ends the work. The chunk
 * tables are shared state, reset and refilled on the way, so a chunk pointer taken from them lasts
 * until the next reset.
 */
#include "tools/level/sketch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

#include "world/chunk.h"
#include "world/chunk_tables.h"
#include "world/sketch_key.h"

namespace {

// Cells in reading order: row by row, left to right.
struct PosLess {
    // Row decides before column, so (9,0) sorts before (0,1). Two positions are the same key
    // exactly when both coordinates match.
    bool operator()(Pos a, Pos b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
template <class V>
using PosMap = std::map<Pos, V, PosLess>;

// Scenery variants of the backdrop lists: ground pieces (hills, trees, bushes, rocks,
// flowers) and clouds.
constexpr std::array<int, 6> GROUND_SCENERY{2, 3, 4, 7, 8, 1};
// Scenery() indexes these lists by a remainder of their size, so adding, removing or reordering
// entries changes the variant of cells that have no old one to keep.
constexpr std::array<int, 2> CLOUD_SCENERY{5, 6};

// The layers a sketch fills, in the reader's order; the mirror is the reader's own work.
constexpr std::array<const char*, 7> SKETCH_LAYERS{"floor", "backA", "backB", "tileA", "tileB", "entity", "area"};

struct Sketch {
    int width = 0, height = 0;
    int firstLine = 1;  // document line of each row
    std::vector<std::string> rows;
    // Grows together with rows, so index y means the same row in both; FillCells uses it to place
    // its errors.
    std::vector<int> rowLines;
    std::map<std::string, PosMap<std::string>> cells;  // by layer
    PosMap<std::string> paths;
    std::vector<std::pair<Pos, Pos>> conns;
    std::vector<std::pair<Pos, int>> flips;  // with their document line
};

// Stops at the first number that does not read and leaves the remaining values unset, so callers
// may use the array only after true.
bool ReadInts(std::istringstream& in, int* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> values[i])) return false;
    return true;
}

// The comment's lines with their document line numbers; false without a comment.
bool CommentLines(const std::string& text, std::vector<std::pair<std::string, int>>& lines) {
    const size_t open = text.find("<!--");
    if (open == std::string::npos) return false;
    const size_t close = text.find("-->", open);
    if (close == std::string::npos) return false;
    int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(open), '\n'));
    std::istringstream in(text.substr(open + 4, close - open - 4));
    for (std::string l; std::getline(in, l); ++line) lines.emplace_back(l, line);
    return true;
}

bool ParseSketch(const std::string& file, const std::string& text, Sketch& sketch, LevelDiagnostics& diagnostics) {
    std::vector<std::pair<std::string, int>> lines;
    if (!CommentLines(text, lines) || lines.empty()) {
        diagnostics.Error(file, 1, "no sketch comment (<!-- ... -->) in the document");
        return false;
    }
    static const std::regex SIZE(R"((\d+)\s*x\s*(\d+))");
    static const std::regex ROW(R"(^\s*(\d+) (\S+)\s*$)");
    std::smatch m;
    // The size is in the description above the picture.
    for (const auto& [l, line] : lines) {
        // The search for the size ends at the first line that looks like a picture row, so a size
        // written below the picture is not found. Above it, the first match wins.
        if (std::regex_match(l, m, ROW)) break;
        if (std::regex_search(l, m, SIZE)) {
            sketch.width = std::stoi(m[1]);
            sketch.height = std::stoi(m[2]);
            break;
        }
    }
    if (sketch.width <= 0 || sketch.height <= 0) {
        diagnostics.Error(file, lines[0].second, "the sketch's description has no size \"W x H\"");
        return false;
    }
    // Errors are measured against this count because the diagnostics may already hold some from
    // elsewhere. Parsing goes on after a bad line, so one run reports as many mistakes as it can.
    const int before = diagnostics.ErrorCount();
    for (const auto& [l, line] : lines) {
        // The first word alone decides whether a line is a directive. Other prose is passed over
        // silently, but a description line that begins with "path", "conn", "cell" or "flip" is
        // read as one and must have its arguments.
        std::istringstream in(l);
        std::string word;
        in >> word;
        // A row of the wrong length is not taken as a row at all. If row 2 is one character short,
        // it is skipped here, and row 3 is then reported as "should be row 2".
        if (std::regex_match(l, m, ROW) && int(m[2].length()) == sketch.width) {
            if (std::stoi(m[1]) != int(sketch.rows.size())) {
                diagnostics.Error(file, line, "row " + std::string(m[1]) + " should be row " +
                                                  std::to_string(sketch.rows.size()));
                continue;
            }
            sketch.rows.push_back(m[2]);
            sketch.rowLines.push_back(line);
        } else if (word == "path") {
            int xy[2];
            std::string pts;
            if (!ReadInts(in, xy, 2) || !(in >> pts)) diagnostics.Error(file, line, "path wants X Y PTS");
            else sketch.paths[Pos(xy[0], xy[1])] = pts;
        } else if (word == "conn") {
            int v[4];
            if (!ReadInts(in, v, 4)) diagnostics.Error(file, line, "conn wants SX SY MX MY");
            else sketch.conns.emplace_back(Pos(v[0], v[1]), Pos(v[2], v[3]));
        } else if (word == "cell") {
            int xy[2];
            std::string layer, name;
            if (!ReadInts(in, xy, 2) || !(in >> layer >> name)) {
                diagnostics.Error(file, line, "cell wants X Y LAYER NAME");
            } else if (Chunk::LayerIndex(layer) < 0) {
                diagnostics.Error(file, line, "no layer " + LevelDiagnostics::Quote(layer));
            } else if (xy[0] < 0 || xy[1] < 0 || xy[0] >= sketch.width || xy[1] >= sketch.height) {
                diagnostics.Error(file, line, "cell outside the chunk");
            } else {
                // Assignment lets the last directive for a cell and layer win; paths behave the
                // same way, while connections and flips keep every entry.
                sketch.cells[layer][Pos(xy[0], xy[1])] = name;
            }
        } else if (word == "flip") {
            int xy[2];
            if (!ReadInts(in, xy, 2)) diagnostics.Error(file, line, "flip wants X Y");
            else sketch.flips.emplace_back(Pos(xy[0], xy[1]), line);
        }
    }
    // Later steps index rows by height and width without checking. This test, with the length test
    // above, is what makes that valid, so a sketch that fails it must not go on.
    if (int(sketch.rows.size()) != sketch.height) {
        diagnostics.Error(file, lines[0].second, "the sketch has " + std::to_string(sketch.rows.size()) +
                                                     " rows of " + std::to_string(sketch.width) + " cells, not " +
                                                     std::to_string(sketch.height));
    }
    return diagnostics.ErrorCount() == before;
}

// The topmost ground row of each column; a column without ground takes its nearest
// neighbour's (left first). Empty when the sketch has no ground at all.
std::vector<int> GroundRows(const Sketch& sketch) {
    std::vector<int> rows(size_t(sketch.width), INT_MAX);
    for (int x = 0; x < sketch.width; ++x)
        for (int y = 0; y < sketch.height && rows[size_t(x)] == INT_MAX; ++y)
            if (SketchKey::IsGround(sketch.rows[size_t(y)][size_t(x)])) rows[size_t(x)] = y;
    // Filling is done in place from left to right, so a column filled earlier serves as a
    // neighbour for the next. With ground only in columns 0 and 5, columns 1 to 4 all end up with
    // column 0's row; columns before the first ground take their row from the right.
    for (int x = 0; x < sketch.width; ++x) {
        if (rows[size_t(x)] != INT_MAX) continue;
        for (int d = 1; d < sketch.width; ++d) {
            if (x - d >= 0 && rows[size_t(x - d)] != INT_MAX) {
                rows[size_t(x)] = rows[size_t(x - d)];
                break;
            }
            if (x + d < sketch.width && rows[size_t(x + d)] != INT_MAX) {
                rows[size_t(x)] = rows[size_t(x + d)];
                break;
            }
        }
        if (rows[size_t(x)] == INT_MAX) return {};
    }
    return rows;
}

// Something must follow the world letter: "BackgroundA3" passes for world A, while "BackgroundA"
// alone does not.
bool IsBackground(const std::string& name, char world) {
    const std::string prefix = std::string("Background") + world;
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

// A scenery variant of the cell: the old document's when it had one of this world there.
std::string Scenery(char c, const std::string& base, Pos p, const Chunk* old, const char* layer) {
    // The last character of base is taken as the world letter, so base must not be empty;
    // FillCells rejects empty names before calling.
    const char world = base.back();
    if (old) {
        if (const Chunk::Layer* l = old->GetLayer(layer)) {
            const std::string* found = l->Find(p);
            if (found && IsBackground(*found, world)) return *found;
        }
    }
    // Without an old variant the choice depends on the position alone, so it is the same on each
    // run. Cell (2,1) gives 14 + 3 = 17: a cloud takes index 17 % 2 = 1, variant 6, and ground
    // scenery index 17 % 6 = 5, variant 1.
    const size_t pick = size_t(p.x * 7 + p.y * 3);
    const int n = c == 'c' ? CLOUD_SCENERY[pick % CLOUD_SCENERY.size()] : GROUND_SCENERY[pick % GROUND_SCENERY.size()];
    return base + std::to_string(n);
}

bool FillCells(const std::string& file, Sketch& sketch, const Chunk* old, LevelDiagnostics& diagnostics) {
    const std::vector<int> ground = GroundRows(sketch);
    if (ground.empty()) {
        diagnostics.Error(file, sketch.rowLines.empty() ? 1 : sketch.rowLines[0], "the sketch has no ground");
        return false;
    }
    const int before = diagnostics.ErrorCount();
    for (int y = 0; y < sketch.height; ++y) {
        for (int x = 0; x < sketch.width; ++x) {
            const char c = sketch.rows[size_t(y)][size_t(x)];
            if (c >= '0' && c <= '5') continue;  // hint areas: FillAreas
            const SketchChar* kind = SketchKey::Find(c);
            const int line = sketch.rowLines[size_t(y)];
            const std::string where = " at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (!kind) {
                diagnostics.Error(file, line, std::string("no cell kind for '") + c + "'" + where);
                continue;
            }
            // Comes before the ground line test, so an empty cell is allowed on that row.
            if (c == '.') continue;
            const Pos p(x, y);
            const bool onGround = SketchKey::IsGround(c);
            // A column with its own ground has a ground character on this row by definition, so
            // the error concerns columns that borrowed their row from a neighbour.
            if (!onGround && y == ground[size_t(x)]) {
                diagnostics.Error(file, line, std::string("'") + c + "' on the ground line" + where);
                continue;
            }
            // Rows count downwards. With the ground row at 5, a character on row 4 is in world A
            // and one on row 6 in world B; ground characters use their world A name at any depth.
            const bool a = onGround || y < ground[size_t(x)];
            const std::string name = a ? kind->nameA : kind->nameB;
            const char* layer = a ? kind->layerA : kind->layerB;
            if (name.empty()) {
                diagnostics.Error(file, line, std::string("'") + c + "' has no meaning in world " + (a ? "A" : "B") + where);
                continue;
            }
            // emplace keeps an entry that is already there, so a cell directive wins over the
            // character drawn at the same place in the same layer.
            sketch.cells[layer].emplace(p, (c == 'b' || c == 'c') ? Scenery(c, name, p, old, layer) : name);
        }
    }
    // Must follow the loop above, since the object to mirror may come from the picture and not
    // from a directive. The mirror mark is a "%" at the end of the object's name.
    for (const auto& [p, line] : sketch.flips) {
        auto found = sketch.cells["entity"].find(p);
        if (found == sketch.cells["entity"].end()) diagnostics.Error(file, line, "flip: no object at that cell");
        else found->second += "%";
    }
    return diagnostics.ErrorCount() == before;
}

// Digits are hint areas; they share no cell with the key above.
void FillAreas(Sketch& sketch) {
    for (int y = 0; y < sketch.height; ++y)
        for (int x = 0; x < sketch.width; ++x) {
            const char c = sketch.rows[size_t(y)][size_t(x)];
            if (c >= '0' && c <= '5') sketch.cells["area"].emplace(Pos(x, y), "Tutorial" + std::string(1, c));
        }
}

// One layer as the reader's cell list: a line per row, runs counted, empty rows at the end
// left out.
std::string LayerText(const PosMap<std::string>& cells, int width, int height) {
    int last = -1;
    for (const auto& [p, name] : cells) last = std::max(last, p.y);
    std::vector<std::string> rows;
    for (int y = 0; y <= last && y < height; ++y) {
        std::vector<std::string> tokens;
        std::string run;
        int count = 0;
        // A single named cell is written bare, but a gap carries its count even when it is 1. Six
        // cells with A in columns 1 and 2 become "-:1, A:2, -:3".
        auto flush = [&] {
            if (count == 0) return;
            const std::string name = run.empty() ? "-" : run;
            tokens.push_back(count == 1 && name != "-" ? name : name + ":" + std::to_string(count));
            count = 0;
        };
        for (int x = 0; x < width; ++x) {
            auto found = cells.find(Pos(x, y));
            const std::string name = found == cells.end() ? "" : found->second;
            if (count > 0 && name != run) flush();
            run = name;
            ++count;
        }
        flush();
        std::string row;
        for (size_t i = 0; i < tokens.size(); ++i) row += (i ? ", " : "") + tokens[i];
        rows.push_back(row);
    }
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += "    " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
    return text;
}

std::string Document(const std::string& text, const Sketch& sketch) {
    // Text up to the end of the comment is kept as it is, and what followed is replaced, so a hand
    // edit to the layers that the sketch does not express is lost.
    const size_t close = text.find("-->") + 3;
    std::string head = text.substr(0, close);
    // front() and back() below need at least one column with a row; FillCells has already refused
    // a sketch without ground.
    std::vector<int> ground = GroundRows(sketch);
    std::ostringstream out;
    out << head << "\n";
    out << "<level w=\"" << sketch.width << "\" h=\"" << sketch.height << "\" leftX=\"0\" leftY=\"" << ground.front()
        << "\" rightX=\"" << sketch.width - 1 << "\" rightY=\"" << ground.back() << "\">\n";
    for (const char* layer : SKETCH_LAYERS) {
        auto found = sketch.cells.find(layer);
        // The flip lookup in FillCells can create an empty entity layer, which is left out here so
        // that no empty element is written.
        if (found == sketch.cells.end() || found->second.empty()) continue;
        out << "  <" << layer << ">\n" << LayerText(found->second, sketch.width, sketch.height) << "  </" << layer << ">\n";
    }
    for (const auto& [p, pts] : sketch.paths)
        out << "  <path x=\"" << p.x << "\" y=\"" << p.y << "\" pts=\"" << pts << "\"/>\n";
    for (const auto& [s, m] : sketch.conns)
        out << "  <conn sx=\"" << s.x << "\" sy=\"" << s.y << "\" mx=\"" << m.x << "\" my=\"" << m.y << "\"/>\n";
    out << "</level>\n";
    return out.str();
}

// The cells of a read chunk in the sketch's layers, without the floor's suffixes.
std::map<std::string, PosMap<std::string>> CellsOf(const Chunk& chunk) {
    // A layer gets an entry only with its first cell, so a missing layer and an empty one compare
    // as equal.
    std::map<std::string, PosMap<std::string>> cells;
    for (const char* layer : SKETCH_LAYERS)
        if (const Chunk::Layer* l = chunk.GetLayer(layer))
            for (const auto& [p, name] : *l) cells[layer][p] = name;
    return cells;
}

// Reads a document as the game would; the chunk, or null when it did not read.
const Chunk* ReadOne(const std::string& file, const std::string& text) {
    // Clears whatever the tables held, including chunks a caller had loaded. The returned pointer
    // is borrowed from the tables and must not be deleted.
    ChunkTables::Reset();
    ChunkTables::ReadChunks({{"sketch", file, text}}, {true});
    auto found = ChunkTables::Records().chunks.find("sketch");
    return found == ChunkTables::Records().chunks.end() ? nullptr : found->second.get();
}

bool SameChunk(const Chunk& a, const Chunk& b) {
    if (a.width != b.width || a.leftMost != b.leftMost || a.rightMost != b.rightMost) return false;
    if (CellsOf(a) != CellsOf(b)) return false;
    PosMap<std::string> pa(a.paths.begin(), a.paths.end()), pb(b.paths.begin(), b.paths.end());
    if (pa != pb) return false;
    // Copied into ordered maps with sorted lists, so the order in which a document states its
    // wires makes no difference.
    PosMap<std::vector<Pos>> ca(a.conn.begin(), a.conn.end()), cb(b.conn.begin(), b.conn.end());
    for (auto* c : {&ca, &cb})
        for (auto& [p, list] : *c) std::sort(list.begin(), list.end(), PosLess());
    return ca == cb;
}

}  // namespace

SketchOutput CompileSketch(const std::string& file, const std::string& text, LevelDiagnostics& diagnostics) {
    SketchOutput output;
    Sketch sketch;
    if (!ParseSketch(file, text, sketch, diagnostics)) return output;
    // The old layers, for scenery variants and the comparison.
    const Chunk* old = ReadOne(file, text);
    // old may be null when the document does not read yet; scenery then falls back to the choice
    // by position.
    if (!FillCells(file, sketch, old, diagnostics)) return output;
    FillAreas(sketch);
    output.document = Document(text, sketch);
    // Both readings side by side (the first one's chunk goes with the next Reset).
    ChunkTables::Reset();
    ChunkTables::ReadChunks({{"old", file, text}, {"new", file, output.document}}, {true});
    const auto& chunks = ChunkTables::Records().chunks;
    auto o = chunks.find("old"), n = chunks.find("new");
    // Has to be worked out before the reset below, which invalidates both iterators. If either
    // document fails to read, same stays false, yet the new document is still returned.
    output.same = o != chunks.end() && n != chunks.end() && SameChunk(*o->second, *n->second);
    ChunkTables::Reset();
    return output;
}
