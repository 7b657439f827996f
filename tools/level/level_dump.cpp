// The chunk tables as JSON, for level authors and tests: exactly what the reader built.

#include <nlohmann/json.hpp>

#include "tools/level/level_tool.h"
#include "world/chunk_tables.h"
#include "world/tile_statics.h"

namespace {

using Json = nlohmann::ordered_json;

// JSON object keys must be strings, so tables keyed by position use this "x,y" form; Cell gives a
// position that stands as a value as a two-element array.
std::string Key(Pos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
Json Cell(Pos p) { return Json::array({p.x, p.y}); }

// ordered_json writes keys in the order they were first assigned, so moving a line here moves its
// key in the output. Collections start as Json::array() or Json::object(), because a default Json
// that stays empty would be written as null instead of [] or {}.
Json ChunkJson(const Chunk& chunk) {
    Json j;
    j["name"] = chunk.name;
    // A negative index means the chunk is not in the chunk list.
    j["index"] = chunk.index >= 0 ? Json(chunk.index) : Json(nullptr);
    j["x"] = chunk.x;
    j["y"] = chunk.y;
    j["width"] = chunk.width;
    j["height"] = chunk.height;
    j["minY"] = chunk.minY;
    j["maxY"] = chunk.maxY;
    j["leftMost"] = Cell(chunk.leftMost);
    j["rightMost"] = Cell(chunk.rightMost);
    j["checkpoint"] = chunk.hasCheckpoint ? Cell(chunk.checkpoint) : Json(nullptr);
    j["gemsTotal"] = chunk.gemsTotal;
    j["gemsCollected"] = chunk.GemsCollected();
    Json floorRows = Json::array();
    // A null holds the place of an entry without a floor row, so the later ones keep their
    // positions.
    for (int row : chunk.floorXtoY) {
        floorRows.push_back(row == Chunk::NO_FLOOR_ROW ? Json(nullptr) : Json(row));
    }
    j["floorXtoY"] = floorRows;
    Json layers = Json::object();
    for (int i = 0; i < Chunk::LAYER_COUNT; ++i) {
        Json cells = Json::object();
        for (const auto& [p, name] : chunk.layers[size_t(i)]) cells[Key(p)] = name;
        layers[Chunk::LAYER_KEYS[size_t(i)]] = cells;
    }
    j["layers"] = layers;
    Json paths = Json::object();
    for (const auto& [p, text] : chunk.paths) paths[Key(p)] = text;
    j["paths"] = paths;
    Json conn = Json::object();
    for (const auto& [p, list] : chunk.conn) {
        Json members = Json::array();
        for (Pos q : list) members.push_back(Cell(q));
        conn[Key(p)] = members;
    }
    j["conn"] = conn;
    Json lines = Json::object();
    for (const auto& [p, sides] : chunk.floorLines) {
        Json names = Json::array();
        // sides holds a set of direction bits, so one cell can get several names, in the order of
        // TileStatics::DIRS.
        for (TileDir d : TileStatics::DIRS) {
            if (Any(sides & d)) names.push_back(d == TileDir::UP      ? "UP"
                                                : d == TileDir::RIGHT ? "RIGHT"
                                                : d == TileDir::DOWN  ? "DOWN"
                                                                      : "LEFT");
        }
        lines[Key(p)] = names;
    }
    j["floorLines"] = lines;
    Json groups = Json::array();
    for (const auto& group : chunk.spaceGroups) {
        Json cells = Json::array();
        for (Pos p : group->spaces) cells.push_back(Cell(p));
        // A brace list made of pairs that start with a string becomes a JSON object. The active
        // value comes from the group's defaultActive.
        groups.push_back({{"id", group->id},
                          {"world", TileStatics::WorldString(group->world)},
                          {"active", group->defaultActive},
                          {"cells", cells}});
    }
    j["spaceGroups"] = groups;
    return j;
}

}  // namespace

// Works on the tables as the last read left them, so ReadLevelPath has to run first. The chunk
// list's chunks come first, in its order, followed by those with a negative index.
std::string DumpLevelJson() {
    Json j;
    Json chain = Json::array();
    for (const Chunk* chunk : ChunkTables::Records().chunkList) chain.push_back(chunk->name);
    j["chain"] = chain;
    j["width"] = ChunkTables::Records().width;
    j["totalGems"] = ChunkTables::Records().totalGems;
    Json chunks = Json::array();
    for (const Chunk* chunk : ChunkTables::Records().chunkList) chunks.push_back(ChunkJson(*chunk));
    for (const auto& [name, chunk] : ChunkTables::Records().chunks) {
        if (chunk->index < 0) chunks.push_back(ChunkJson(*chunk));
    }
    j["chunks"] = chunks;
    // Indents by two spaces; nlohmann's dump throws if a string is not valid UTF-8.
    return j.dump(2);
}
