#include "tools/level/pocket_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "world/cell_names.h"
#include "world/chunk.h"

namespace {

// The character in cells and seconds: its walking speed, jump speed, the hop at the end of
// a swap and the level's gravity (16 units to a cell), and the model's time step.
constexpr double WALK = 70.0 / 16;
constexpr double JUMP = 150.0 / 16;
constexpr double SWAP_HOP = 50.0 / 16;
constexpr double GRAVITY = 156.96 / 16;
constexpr double DT = 1.0 / 60;
constexpr double MAX_AIR_SECONDS = 8;
constexpr double HIP = 1.2;  // the bump probes reach into the cell above the feet
constexpr int FALL_MARGIN = 8;  // rows beyond the chunk's cells where a fall is a death

// What a cell is to the character, per world (bit 0 world A, bit 1 world B).
enum : uint8_t {
    SOLID_A = 1, SOLID_B = 2,    // floors and walls
    LEDGE_A = 4, LEDGE_B = 8,    // one-way: stood on, passed from below and the side
    HAZARD_A = 16, HAZARD_B = 32,
    WAY_OUT = 64,                // a checkpoint, the end, a spring, pipe or portal
};

uint8_t Solid(int w) { return w == 0 ? SOLID_A : SOLID_B; }
uint8_t Ledge(int w) { return w == 0 ? LEDGE_A : LEDGE_B; }
uint8_t Hazard(int w) { return w == 0 ? HAZARD_A : HAZARD_B; }
int Down(int w) { return w == 0 ? 1 : -1; }  // the grid row step towards the world's floor

class Grid {
public:
    explicit Grid(const Chunk& c) : width(c.width), top(std::min(c.minY, 0) - FALL_MARGIN),
                                    bottom(std::max(c.maxY, c.height - 1) + FALL_MARGIN) {
        cells.assign(size_t(width) * size_t(bottom - top + 1), 0);
        Build(c);
    }
    uint8_t At(int x, int y) const {
        if (x < 0 || x >= width || y < top || y > bottom) return 0;
        return cells[size_t(y - top) * size_t(width) + size_t(x)];
    }
    bool Has(int x, int y, uint8_t bits) const { return (At(x, y) & bits) != 0; }
    int width, top, bottom;

private:
    void Mark(int x, int y, uint8_t bits) {
        if (x < 0 || x >= width || y < top || y > bottom) return;
        cells[size_t(y - top) * size_t(width) + size_t(x)] |= bits;
    }
    // A hazard reaches the character in its own cell and the eight around it.
    void MarkHazard(Pos p, uint8_t bits) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) Mark(p.x + dx, p.y + dy, bits);
        }
    }
    static uint8_t WorldBits(std::string_view prefix, uint8_t a, uint8_t b) {
        if (!prefix.empty() && prefix.back() == 'B') return b;
        if (!prefix.empty() && prefix.back() == 'A') return a;
        return uint8_t(a | b);
    }
    void Build(const Chunk& c) {
        for (int layer = 0; layer < Chunk::LAYER_COUNT; ++layer) {
            for (const auto& [p, name] : c.layers[size_t(layer)]) AddCell(c, p, name);
        }
        // A path follower reaches every cell of its path.
        for (const auto& [start, text] : c.paths) {
            const std::string* name = c.layers[Chunk::ENTITY].Find(start);
            const uint8_t bits = name ? WorldBits(BarePrefix(*name), HAZARD_A, HAZARD_B) : HAZARD_A | HAZARD_B;
            std::optional<Pos> last;
            for (const Pos p : PathPoints(text)) {
                if (last) {
                    for (Pos q = *last; q != p; q = q + Pos{Sign(p.x - q.x), Sign(p.y - q.y)}) MarkHazard(q, bits);
                }
                MarkHazard(p, bits);
                last = p;
            }
        }
    }
    static int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    static std::string_view BarePrefix(const std::string& name) {
        std::optional<int> number;
        std::string_view bare = CellNames::StripSuffix(name);
        // Names ending in a state word keep their world letter before it.
        for (std::string_view state : {"Off", "On", "Open", "Closed"}) {
            if (bare.size() > state.size() && bare.substr(bare.size() - state.size()) == state) {
                bare.remove_suffix(state.size());
                break;
            }
        }
        return CellNames::PrefixAndNumber(bare, number);
    }
    // "[2,6]>[5,6]" gives (2,6) and (5,6); anything else in the text is skipped.
    static std::vector<Pos> PathPoints(const std::string& text) {
        std::vector<Pos> points;
        std::vector<int> numbers;
        int value = 0, sign = 1;
        bool inNumber = false;
        for (char ch : text + " ") {
            if (ch >= '0' && ch <= '9') {
                value = value * 10 + (ch - '0');
                inNumber = true;
                if (value > 1 << 20) return points;
            } else {
                if (inNumber) numbers.push_back(sign * value);
                value = 0;
                inNumber = false;
                sign = ch == '-' ? -1 : 1;
            }
        }
        for (size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
        return points;
    }
    void AddCell(const Chunk& c, Pos p, const std::string& name) {
        const std::string_view bare = CellNames::StripSuffix(name);
        std::optional<int> number;
        const std::string_view prefix = CellNames::PrefixAndNumber(bare, number);
        const std::string_view state = BarePrefix(name);
        if (prefix == "Floor") {
            Mark(p.x, p.y, SOLID_A);
        } else if (prefix == "FloorB") {
            Mark(p.x, p.y, SOLID_B);
        } else if (prefix == "SolidA" || prefix == "SolidB") {
            Mark(p.x, p.y, SOLID_A | SOLID_B);
        } else if (prefix == "LedgeA" || prefix == "FlapA") {
            Mark(p.x, p.y, LEDGE_A);
        } else if (prefix == "LedgeB" || prefix == "FlapB") {
            Mark(p.x, p.y, LEDGE_B);
        } else if (prefix == "Spikes" || prefix == "SpikesLeft" || prefix == "SpikesRight") {
            // A spike run is ground for world A and kills on touch, from either world.
            Mark(p.x, p.y, SOLID_A);
            MarkHazard(p, HAZARD_A | HAZARD_B);
        } else if (prefix == "SpaceA" || prefix == "SpaceB") {
            // A closed gap: floor for its own world, and for the other on each open side.
            const bool b = prefix == "SpaceB";
            Mark(p.x, p.y, b ? SOLID_B : SOLID_A);
            if (const TileDir* sides = c.floorLines.Find(p)) {
                for (TileDir d : {TileDir::UP, TileDir::RIGHT, TileDir::DOWN, TileDir::LEFT}) {
                    if (Any(*sides & d)) {
                        const Pos q = p.Dir(d);
                        Mark(q.x, q.y, b ? SOLID_A : SOLID_B);
                    }
                }
            }
        } else if (IsHazard(Family(state))) {
            MarkHazard(p, WorldBits(state, HAZARD_A, HAZARD_B));
        } else if (IsWayOut(Family(state)) || prefix == "EndCannon" || prefix == "Player" || prefix == "PlayerGo") {
            Mark(p.x, p.y, WAY_OUT);
        }
    }
    // The object family of a prefix: "WalkerA" and "WalkerB" are "Walker".
    static std::string_view Family(std::string_view prefix) {
        if (!prefix.empty() && (prefix.back() == 'A' || prefix.back() == 'B')) prefix.remove_suffix(1);
        return prefix;
    }
    static bool IsHazard(std::string_view family) {
        for (std::string_view f : {"Spike", "Bat", "Walker", "Saw", "Runner", "Shooter", "Mine", "MineSmall", "Bird", "Bullet"}) {
            if (family == f) return true;
        }
        return false;
    }
    // Objects that move the character elsewhere (or end the chunk's question).
    static bool IsWayOut(std::string_view family) {
        return family == "Spring" || family == "Pipe" || family == "Portal";
    }
    std::vector<uint8_t> cells;
};

// The character standing: its feet cell, world (0 A, 1 B) and facing (+1 right, -1 left).
struct Stand {
    int x = 0, y = 0, w = 0, f = 1;
    bool operator==(const Stand&) const = default;
};
struct StandHash {
    size_t operator()(const Stand& s) const noexcept {
        return std::hash<int64_t>()((int64_t(s.x) << 34) ^ (int64_t(s.y) << 4) ^ (s.w << 1) ^ (s.f > 0 ? 1 : 0));
    }
};

// Where a move ends: standing somewhere, or out of the pocket question (a way out, a death).
struct Outcome {
    bool free = false;  // out of the chunk, a way out or a death
    Stand at;
};

class Walker {
public:
    Walker(const Grid& g, const PocketRules& r) : grid(g), rules(r) {}

    bool CanStand(const Stand& s) const {
        return !grid.Has(s.x, s.y, Solid(s.w)) && grid.Has(s.x, s.y + Down(s.w), Solid(s.w) | Ledge(s.w));
    }
    // A standing character's cells touch a hazard or a way out.
    bool Ends(const Stand& s) const {
        const int up = -Down(s.w);
        for (int y : {s.y, s.y + up, s.y - up}) {
            if (grid.Has(s.x, y, Harm(s.w) | WAY_OUT)) return true;
        }
        return false;
    }
    // Every move of a standing character: walk on, turn round, jump, swap.
    std::vector<Outcome> Moves(const Stand& s) const {
        std::vector<Outcome> out;
        out.push_back(Walk(s));
        out.push_back({false, {s.x, s.y, s.w, -s.f}});
        out.push_back(Fly(s, s.w, s.x + 0.5, FeetLine(s), JUMP, s.f));
        if (std::optional<Outcome> swap = Swap(s)) out.push_back(*swap);
        return out;
    }

private:
    // The hazard bits that end the question for world w: none when invincible.
    uint8_t Harm(int w) const { return rules.invincible ? 0 : Hazard(w); }
    static double FeetLine(const Stand& s) { return Down(s.w) > 0 ? s.y + 1 : s.y; }
    bool Blocked(int x, int y, int w) const {
        const int up = -Down(w);
        return grid.Has(x, y, Solid(w)) || grid.Has(x, y + up, Solid(w));
    }
    Outcome Walk(const Stand& s) const {
        const int nx = s.x + s.f;
        if (nx < 0 || nx >= grid.width) return {true, {}};
        if (Blocked(nx, s.y, s.w)) return {false, {s.x, s.y, s.w, -s.f}};
        const Stand next{nx, s.y, s.w, s.f};
        if (CanStand(next)) return {false, next};
        return Fly(s, s.w, s.x + 0.5 + s.f * 0.55, FeetLine(s), 0, s.f);
    }
    // Through the floor to the other world: it comes up on the same line, its body in the
    // floor cell, which must be free for that world; it stands where the other world has a
    // floor on the cell it left, else it falls away in the other world.
    std::optional<Outcome> Swap(const Stand& s) const {
        const int other = 1 - s.w;
        const Stand across{s.x, s.y + Down(s.w), other, s.f};
        if (!grid.Has(s.x, s.y + Down(s.w), Solid(s.w))) return std::nullopt;  // only through the ground
        if (grid.Has(across.x, across.y, Solid(other))) return std::nullopt;
        if (CanStand(across)) return Outcome{false, across};
        return Fly(s, other, s.x + 0.5, FeetLine(s), SWAP_HOP, s.f);
    }
    // The character in the air in world w: feet at row line (a fractional row), vup cells
    // per second away from the world's floor, walking in facing f, turning at walls; from:
    // where it last stood.
    Outcome Fly(const Stand& from, int w, double x, double line, double vup, int f) const {
        const int down = Down(w);
        for (double t = 0; t < MAX_AIR_SECONDS; t += DT) {
            const double nx = x + f * WALK * DT;
            const int front = int(std::floor(nx + f * 0.45));
            if (front < 0 || front >= grid.width) return {true, {}};
            const int feetRow = int(std::floor(line - down * 0.05));
            const int hipRow = int(std::floor(line - down * HIP));
            if (grid.Has(front, feetRow, Solid(w)) || grid.Has(front, hipRow, Solid(w))) {
                f = -f;
            } else {
                x = nx;
            }
            const int col = int(std::floor(x));
            double next = line - down * vup * DT;
            vup -= GRAVITY * DT;
            if (vup > 0) {
                if (grid.Has(col, int(std::floor(next - down * HIP)), Solid(w))) {
                    vup = 0;
                    next = line;
                }
            } else {
                // The first row boundary the feet cross, with a floor for w beyond it.
                const double lo = std::min(line, next), hi = std::max(line, next);
                for (int b = down > 0 ? int(std::floor(lo)) + 1 : int(std::ceil(hi)) - 1;
                     down > 0 ? b <= hi : b >= lo; b += down) {
                    const int floorRow = down > 0 ? b : b - 1;
                    const Stand at{col, down > 0 ? b - 1 : b, w, f};
                    if (grid.Has(col, floorRow, Solid(w) | Ledge(w)) && !grid.Has(at.x, at.y, Solid(w))) {
                        return {false, at};
                    }
                }
            }
            line = next;
            for (double probe : {0.05, HIP}) {
                if (grid.Has(col, int(std::floor(line - down * probe)), Harm(w) | WAY_OUT)) return {true, {}};
            }
            if (line < grid.top || line > grid.bottom + 1) {
                // A fall to death, or back to where it stood.
                return rules.invincible ? Outcome{false, from} : Outcome{true, {}};
            }
        }
        return {true, {}};
    }
    const Grid& grid;
    PocketRules rules;
};

}  // namespace

std::vector<Pocket> FindPockets(const Chunk& c, const PocketRules& rules) {
    if (c.width <= 0) return {};
    const Grid grid(c);
    const Walker walker(grid, rules);

    // Where the character comes in: along the ground line from either side, in both
    // worlds, and at the checkpoint.
    std::vector<Stand> entries{{0, c.leftMost.y - 1, 0, 1}, {0, c.leftMost.y, 1, 1},
                               {c.width - 1, c.rightMost.y - 1, 0, -1}, {c.width - 1, c.rightMost.y, 1, -1}};
    if (c.hasCheckpoint) entries.push_back({c.checkpoint.x, c.checkpoint.y, 0, 1});

    std::unordered_map<Stand, std::vector<Stand>, StandHash> next;  // every reached state's moves
    std::unordered_set<Stand, StandHash> free;                      // states with a way out
    std::deque<Stand> queue;
    for (const Stand& e : entries) {
        if (walker.CanStand(e) && !next.count(e)) {
            next[e];
            queue.push_back(e);
        }
    }
    constexpr size_t MAX_STATES = 1u << 20;
    while (!queue.empty() && next.size() < MAX_STATES) {
        const Stand s = queue.front();
        queue.pop_front();
        if (walker.Ends(s)) {
            free.insert(s);
            continue;
        }
        std::vector<Stand>& moves = next[s];
        for (const Outcome& o : walker.Moves(s)) {
            if (o.free) {
                free.insert(s);
                continue;
            }
            moves.push_back(o.at);
            if (!next.count(o.at)) {
                next[o.at];
                queue.push_back(o.at);
            }
        }
    }
    if (!queue.empty()) return {};  // too large to decide: no finding

    // Back from the states with a way out: every state that reaches one is free too.
    std::unordered_map<Stand, std::vector<Stand>, StandHash> before;
    for (const auto& [s, moves] : next) {
        for (const Stand& t : moves) before[t].push_back(s);
    }
    std::deque<Stand> back(free.begin(), free.end());
    while (!back.empty()) {
        const Stand s = back.front();
        back.pop_front();
        for (const Stand& p : before[s]) {
            if (free.insert(p).second) back.push_back(p);
        }
    }

    // The trapped cells per world, joined into runs of neighbouring columns on one row.
    std::vector<Pocket> pockets;
    for (int w = 0; w < 2; ++w) {
        std::vector<Pos> cells;
        for (const auto& [s, moves] : next) {
            if (s.w == w && !free.count(s)) cells.push_back({s.x, s.y});
        }
        std::sort(cells.begin(), cells.end(), [](Pos a, Pos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (const Pos p : cells) {
            if (!pockets.empty() && pockets.back().world == "AB"[w] && pockets.back().last.y == p.y &&
                p.x <= pockets.back().last.x + 1) {
                pockets.back().last = p;
            } else {
                pockets.push_back({"AB"[w], p, p});
            }
        }
    }
    std::sort(pockets.begin(), pockets.end(), [](const Pocket& a, const Pocket& b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.world < b.world;
    });
    return pockets;
}

std::string PocketText(const Chunk& c, const Pocket& p) {
    const auto cell = [](Pos q) { return "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")"; };
    const std::string where = p.first == p.last ? "at cell " + cell(p.first)
                                                : "from cell " + cell(p.first) + " to " + cell(p.last);
    return "chunk \"" + c.name + "\" has a pocket in world " + std::string(1, p.world) + " " + where +
           ": the character walks to and fro there with no way out and nothing to die on";
}
