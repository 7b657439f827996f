#pragma once
// Chunk: one rectangular piece of level, read once from its XML document into nine layers
// of named cells, paths, connection groups, gem counts and the checkpoint cell; the mirror
// builder then derives world B's floor from the ground line. Lives for the whole process
// and stays as read: what a game changes of it is in the map's LevelState.

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/cell_names.h"
#include "world/chunk_layer.h"
#include "world/ordered_map.h"
#include "world/pos.h"
#include "world/space_group.h"
#include "world/tile_dir.h"

struct ChunkReadContext;  // chunk_reader.h: diagnostics and line numbers while reading

// One token of a cell list: `count` cells from `first` (a cell index, row * width +
// column) get `name`; an empty name only advances (its rows still count for minY/maxY).
struct CellRun {
    long long first = 0, count = 0;
    std::string_view name;
    size_t at = 0;  // where the token starts in the text, for line numbers
    int line = 0;   // its line, kept for floor cells when checking
};

class Chunk {
public:
    using Layer = ChunkLayer;

    static constexpr int NO_FLOOR_ROW = INT_MAX;  // floorXtoY of a column without floor
    static constexpr int LAYER_COUNT = 9;
    // The layer keys in the order the map instantiates a column.
    static constexpr std::array<const char*, LAYER_COUNT> LAYER_KEYS{
        "floor", "backA", "backB", "mirror", "tileA", "tileB", "entity", "area", "levelControl"};
    static constexpr int FLOOR = 0, MIRROR = 3, ENTITY = 6, LEVEL_CONTROL = 8;

    explicit Chunk(std::string name) : name(std::move(name)) {}
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // The layer of a key, or nullptr for a name outside the nine keys.
    Layer* GetLayer(std::string_view key);
    const Layer* GetLayer(std::string_view key) const;
    static int LayerIndex(std::string_view key);  // -1 outside the nine keys
    Layer& floor() { return layers[FLOOR]; }
    Layer& mirror() { return layers[MIRROR]; }

    // Reads one cell list into the layer named key: tokens "name", "name:count",
    // "-:count" (skip) and ":count" (advance without filling). False on an error, which
    // goes to the context (without one, reading just stops at the bad token).
    bool ReadLayerXml(std::string_view text, std::string_view key, ChunkReadContext* context = nullptr);
    // Closes one connection group: every member of root's group ends up in root.
    void AddTertiary(std::vector<Pos>& root, Pos rootPos);
    // Exposed sides of space cells, space groups, the walk that paints "FloorB" along
    // the ground line and marks spike-run ends. False when the entry cell is not on the
    // floor layer (no mirror is built).
    bool CreateMirror(ChunkReadContext* context = nullptr);
    // Paints "FloorB" on the free cells around pos in the directions of d.
    void PaintMirror(Pos pos, TileDir d, const Layer& floorLayer, Layer& mirrorLayer);

    Pos GetPos() const { return {x, y}; }
    // The gems of this chunk the store has as collected.
    int GemsCollected() const;

    // Whether the chunk has a cell (any layer) at p.
    bool HoldsAnything(Pos p) const;

    std::string name;
    int index = -1;  // position in the chain; -1 when not listed
    int x = 0, y = 0;  // map cell of the chunk's cell (0, 0)
    int width = 0, height = 0;
    int minY = 0, maxY = 0;  // rows that hold any cell (minY never above 0)
    Pos leftMost, rightMost;  // entry and exit cells of the ground line
    std::array<Layer, LAYER_COUNT> layers;
    OrderedMap<Pos, std::string> paths;
    OrderedMap<Pos, std::vector<Pos>> conn;
    std::vector<int> floorXtoY;  // per column: smallest row of "Floor" or "Spikes"
    Pos checkpoint;
    bool hasCheckpoint = false;  // a "Player" cell was read
    int gemsTotal = 0;
    std::vector<std::pair<Pos, CellId>> gems;  // each gem cell and its tile name
    OrderedMap<Pos, TileDir> floorLines;  // exposed sides of space cells
    std::unordered_map<Pos, SpaceGroup*> spaceGroupLookup;
    std::vector<std::unique_ptr<SpaceGroup>> spaceGroups;
};
