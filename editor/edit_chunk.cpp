/*
 * Holds the editable level as sparse maps from position to name, one map per layer, beside its
 * paths and connections. Paint picks the layer from the name through LayerOf, while Set writes to
 * the layer it is told. Two rules hold between calls: stored cells lie inside the chunk, and a
 * layer without cells has no map. Set keeps both for single edits, and MoveGround and Resize
 * restore them through DropOutside after changing positions or size. GroundRows is the basis for
 * the entry, the exit and both of those operations.
 */
#include "editor/edit_chunk.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Matched as whole names, so "FloorB" and "SpikesLeft" are not ground.
constexpr std::array<std::string_view, 6> GROUND_NAMES{"Floor", "Spikes", "SpaceA", "SpaceAOff", "SpaceB", "SpaceBOff"};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The world letter after a family prefix ("SolidB3" -> 'B'), 'A' when there is none.
char WorldAfter(std::string_view name, std::string_view prefix) {
    // The length test covers a name that is just the prefix.
    return name.size() > prefix.size() && name[prefix.size()] == 'B' ? 'B' : 'A';
}

// Strips any number of marks from the end: "BatA+%" becomes "BatA".
std::string_view Bare(std::string_view name) {
    while (!name.empty() && (name.back() == '+' || name.back() == '%')) name.remove_suffix(1);
    return name;
}

}  // namespace

EditChunk EditChunk::Blank(int w, int h) {
    EditChunk c;
    c.width = std::clamp(w, MIN_SIDE, MAX_WIDTH);
    c.height = std::clamp(h, MIN_SIDE, MAX_HEIGHT);
    return c;
}

EditChunk EditChunk::Empty(int w, int h, int groundRow) {
    EditChunk c = Blank(w, h);
    // Leaves at least one row above and one below the line. The bounds use the clamped height, and
    // MIN_SIDE keeps them in order: at height 4 they are 1 and 2.
    groundRow = std::clamp(groundRow, 1, c.height - 2);
    for (int x = 0; x < c.width; ++x) c.layers["floor"][Pos(x, groundRow)] = "Floor";
    return c;
}

bool EditChunk::IsGround(std::string_view name) {
    name = Bare(name);
    return std::find(GROUND_NAMES.begin(), GROUND_NAMES.end(), name) != GROUND_NAMES.end();
}

// The tests run from specific to general, and a name that none of them knows becomes an entity.
std::string EditChunk::LayerOf(std::string_view name) {
    name = Bare(name);
    if (IsGround(name)) return "floor";
    if (name == "FloorB") return "mirror";
    // "SolidFill" must stand before "Solid": for "SolidFillB" the shorter prefix would see 'F' as
    // the world letter and answer tileA.
    for (std::string_view solid : {"Ledge", "Flap", "SolidFill", "Solid", "Edge"})
        if (StartsWith(name, solid)) return std::string("tile") + WorldAfter(name, solid);
    if (name == "Wall") return "tileA";
    for (std::string_view back : {"BackFill", "Background", "Arrow", "Cloud", "Bird"})
        if (StartsWith(name, back)) return std::string("back") + WorldAfter(name, back);
    if (StartsWith(name, "CamPush") || StartsWith(name, "Tutorial")) return "area";
    return "entity";
}

// WriteChunkDocument writes the layers in this order, so a change here changes the saved text.
const std::vector<std::string>& EditChunk::LayerKeys() {
    static const std::vector<std::string> keys{"floor", "backA", "backB", "mirror", "tileA", "tileB", "entity", "area", "levelControl"};
    return keys;
}

// The pointer leads into the map, so do not keep it past an erase, a move or a resize.
const std::string* EditChunk::At(const std::string& layer, Pos p) const {
    const auto l = layers.find(layer);
    if (l == layers.end()) return nullptr;
    const auto found = l->second.find(p);
    return found == l->second.end() ? nullptr : &found->second;
}

// Stores the name as given, marks included, and does not check that it belongs to the layer. An
// empty name erases the cell.
void EditChunk::Set(const std::string& layer, Pos p, const std::string& name) {
    if (!Inside(p)) return;
    if (name.empty()) {
        if (auto l = layers.find(layer); l != layers.end()) {
            l->second.erase(p);
            // An empty map left behind would make two chunks with the same cells compare unequal.
            if (l->second.empty()) layers.erase(l);
        }
        return;
    }
    layers[layer][p] = name;
}

// Replaces the name in one layer only; what other layers hold at p stays.
bool EditChunk::Paint(Pos p, const std::string& name) {
    if (!Inside(p) || name.empty()) return false;
    const std::string layer = LayerOf(name);
    // The floor layer is never turned: its marks would be dropped on reading anyway.
    Set(layer, p, layer == "floor" ? std::string(Bare(name)) : name);
    return true;
}

std::vector<std::pair<std::string, std::string>> EditChunk::AllAt(Pos p) const {
    // This order decides which name TopAt reports and which one EraseAt removes first.
    static const std::array<const char*, 9> TOP_FIRST{"entity", "area", "tileA", "tileB", "backA", "backB", "mirror", "floor", "levelControl"};
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* layer : TOP_FIRST)
        if (const std::string* name = At(layer, p)) all.emplace_back(layer, *name);
    return all;
}

// When the cell is empty, layer is left as it was.
std::string EditChunk::TopAt(Pos p, std::string* layer) const {
    const auto all = AllAt(p);
    if (all.empty()) return "";
    if (layer) *layer = all.front().first;
    return all.front().second;
}

// Removes one layer's name per call, so repeated calls peel a cell from the top down. Paths and
// connections go only when the entity goes.
bool EditChunk::EraseAt(Pos p) {
    std::string layer;
    if (TopAt(p, &layer).empty()) return false;
    Set(layer, p, "");
    if (layer == "entity") {
        paths.erase(p);
        std::erase_if(conns, [p](const auto& c) { return c.first == p || c.second == p; });
    }
    return true;
}

void EditChunk::SetPath(Pos p, const std::string& pts) {
    if (pts.empty() || !Inside(p)) paths.erase(p);
    else paths[p] = pts;
}

bool EditChunk::Connect(Pos a, Pos b) {
    if (a == b || !Inside(a) || !Inside(b)) return false;
    // The pair is stored in the order given, but looked for in both orders so that one wire is not
    // added twice.
    for (const auto& [s, m] : conns)
        if ((s == a && m == b) || (s == b && m == a)) return false;
    conns.emplace_back(a, b);
    return true;
}

bool EditChunk::Disconnect(Pos a, Pos b) {
    const size_t before = conns.size();
    std::erase_if(conns, [a, b](const auto& c) { return (c.first == a && c.second == b) || (c.first == b && c.second == a); });
    return conns.size() != before;
}

// INT_MAX marks a column with no row yet. Filled columns count as neighbours for later ones, so a
// gap takes the row on its left across its whole width. With ground at column 1, row 8, and column
// 4, row 10, columns 2 and 3 both get 8, and column 0, with nothing to its left, takes 8 from the
// right.
std::vector<int> EditChunk::GroundRows() const {
    std::vector<int> rows(size_t(width), INT_MAX);
    if (auto floor = layers.find("floor"); floor != layers.end()) {
        for (const auto& [p, name] : floor->second)
            if (IsGround(name) && p.y < rows[size_t(p.x)]) rows[size_t(p.x)] = p.y;
    }
    for (int x = 0; x < width; ++x) {
        if (rows[size_t(x)] != INT_MAX) continue;
        for (int d = 1; d < width && rows[size_t(x)] == INT_MAX; ++d) {
            if (x - d >= 0 && rows[size_t(x - d)] != INT_MAX) rows[size_t(x)] = rows[size_t(x - d)];
            else if (x + d < width && rows[size_t(x + d)] != INT_MAX) rows[size_t(x)] = rows[size_t(x + d)];
        }
        // The search reached every other column, so no ground exists anywhere.
        if (rows[size_t(x)] == INT_MAX) return {};
    }
    return rows;
}

// Without ground the row is 0, which is also a valid row, so callers that must tell the two apart
// ask GroundRows, as MoveGround does.
Pos EditChunk::Entry() const {
    const auto rows = GroundRows();
    return Pos(0, rows.empty() ? 0 : rows.front());
}

Pos EditChunk::Exit() const {
    const auto rows = GroundRows();
    return Pos(width - 1, rows.empty() ? 0 : rows.back());
}

int EditChunk::GroundRow() const { return Entry().y; }

// Call it after positions or size have changed. A connection goes as soon as either of its ends is
// outside.
void EditChunk::DropOutside() {
    for (auto l = layers.begin(); l != layers.end();) {
        std::erase_if(l->second, [this](const auto& cell) { return !Inside(cell.first); });
        l = l->second.empty() ? layers.erase(l) : std::next(l);
    }
    std::erase_if(paths, [this](const auto& path) { return !Inside(path.first); });
    std::erase_if(conns, [this](const auto& c) { return !Inside(c.first) || !Inside(c.second); });
}

// Shifts everything by the distance column 0 has to travel, so steps in the ground line keep their
// shape.
bool EditChunk::MoveGround(int row) {
    if (row < 0 || row >= height || GroundRows().empty()) return false;
    const int dy = row - GroundRow();
    if (dy == 0) return true;
    const auto move = [dy](Pos p) { return Pos(p.x, p.y + dy); };
    // Map keys cannot be changed in place, so each layer is rebuilt. Cells may lie outside the
    // chunk until DropOutside runs at the end.
    for (auto& [key, cells] : layers) {
        PosMap<std::string> moved;
        for (const auto& [p, name] : cells) moved[move(p)] = name;
        cells = std::move(moved);
    }
    PosMap<std::string> movedPaths;
    for (const auto& [p, pts] : paths) {
        // Path points are chunk cells too: each "[x,y]" moves with the level.
        std::string out;
        for (size_t i = 0; i < pts.size(); ++i) {
            const size_t comma = pts.find(',', i);
            const size_t close = pts.find(']', i);
            // With dy = -2, "[2,6]>[5,6]" becomes "[2,4]>[5,4]". atoi stops at the bracket, and
            // setting i to close resumes after it. Text that is not a "[x,y]" point is copied
            // unchanged.
            if (pts[i] == '[' && comma != std::string::npos && close != std::string::npos && comma < close) {
                out += pts.substr(i, comma - i + 1) + std::to_string(std::atoi(pts.c_str() + comma + 1) + dy) + "]";
                i = close;
            } else {
                out += pts[i];
            }
        }
        movedPaths[move(p)] = out;
    }
    paths = std::move(movedPaths);
    for (auto& [a, b] : conns) a = move(a), b = move(b);
    DropOutside();
    return true;
}

bool EditChunk::Resize(int w, int h) {
    if (w < MIN_SIDE || h < MIN_SIDE || w > MAX_WIDTH || h > MAX_HEIGHT) return false;
    const int oldWidth = width;
    // Taken before the size changes, while the old last column is still the final entry and no
    // ground has been dropped.
    const std::vector<int> ground = GroundRows();
    width = w;
    height = h;
    DropOutside();
    // Cells keep their coordinates, so growth is at the right and bottom. Going from 32 to 40 wide
    // with the last ground row at 8 adds Floor at columns 32 to 39. The height test is needed
    // because this writes to the map directly, past the check in Set.
    if (!ground.empty() && w > oldWidth && ground.back() < h) {
        for (int x = oldWidth; x < w; ++x) layers["floor"][Pos(x, ground.back())] = "Floor";
    }
    return true;
}

std::vector<Pos> EditChunk::Checkpoints() const {
    std::vector<Pos> found;
    if (auto entity = layers.find("entity"); entity != layers.end()) {
        for (const auto& [p, name] : entity->second)
            if (Bare(name) == "Player" || Bare(name) == "PlayerGo") found.push_back(p);
    }
    return found;
}

// Counts names, not positions: a cell with both a floor and an entity counts twice.
size_t EditChunk::NamedCells() const {
    size_t n = 0;
    for (const auto& [key, cells] : layers) n += cells.size();
    return n;
}
