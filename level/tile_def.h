#pragma once
// TileDef: what the tile factory is told about one cell: its name without the turn and
// mirror marks, its chunk cell, its layer, the quarter turns ("+" marks) and the mirror
// ("%" marks), and the chunk record it comes from.

#include <string>
#include <string_view>

#include "world/pos.h"

class Chunk;

struct TileDef {
    std::string name;
    Pos cell;  // chunk-local
    std::string layerKey;
    int rot = 0;            // quarter turns
    bool flippedX = false;  // mirrored left-right
    Chunk* chunk = nullptr;

    // A cell as written: trailing "%" marks mirror it, the "+" marks before them turn it.
    static TileDef FromCell(std::string_view written, Pos cell, std::string_view layerKey, Chunk* chunk) {
        TileDef def{std::string(written), cell, std::string(layerKey), 0, false, chunk};
        while (!def.name.empty() && def.name.back() == '%') {
            def.name.pop_back();
            def.flippedX = true;
        }
        while (!def.name.empty() && def.name.back() == '+') {
            def.name.pop_back();
            ++def.rot;
        }
        return def;
    }
};
