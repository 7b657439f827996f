#pragma once
// Chunk documents for tests, spelled as cells: a name (or a run of one name along a row)
// at its column and row on its layer. The reader's skips between them ("-:N") are worked
// out here, so that no fixture counts cells by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

struct ChunkCell {
    std::string layer;  // "entity", "tileA", "floor", ...
    int x = 0, y = 0;
    std::string name;
    int run = 1;  // cells of this name from x on, along the row and on into the next
};
using ChunkCells = std::vector<ChunkCell>;

// A run of one name filling columns x to x + run - 1 of a row.
inline ChunkCell RowRun(const std::string& layer, int x, int y, const std::string& name, int run) {
    return ChunkCell{layer, x, y, name, run};
}

// One element per layer of the cells, in layer-name order: "<tileA>-:45, SolidA:2</tileA>\n"
// for a chunk w wide. Two cells on one place are a fixture's mistake: a test failure.
inline std::string CellLayers(int w, const ChunkCells& cells) {
    std::map<std::string, std::vector<const ChunkCell*>> layers;
    for (const ChunkCell& c : cells) layers[c.layer].push_back(&c);
    std::string text;
    for (auto& [layer, placed] : layers) {
        std::stable_sort(placed.begin(), placed.end(), [w](const ChunkCell* a, const ChunkCell* b) {
            return a->y * w + a->x < b->y * w + b->x;
        });
        std::string runs;
        int next = 0;
        for (const ChunkCell* c : placed) {
            const int at = c->y * w + c->x;
            if (at < next) ADD_FAILURE() << "cells overlap on " << layer << " at (" << c->x << ", " << c->y << ")";
            if (!runs.empty()) runs += ", ";
            if (at > next) runs += "-:" + std::to_string(at - next) + ", ";
            runs += c->run > 1 ? c->name + ":" + std::to_string(c->run) : c->name;
            next = at + c->run;
        }
        text += "<" + layer + ">" + runs + "</" + layer + ">\n";
    }
    return text;
}

// A chunk document w by h whose ground line meets its left edge on row leftRow and its
// right edge on row rightRow, with the cells and any extra elements (paths, connections).
inline std::string TestChunk(int w, int h, int leftRow, int rightRow, const ChunkCells& cells,
                                 const std::string& extra = "") {
    return "<level w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\" leftX=\"0\" leftY=\"" +
           std::to_string(leftRow) + "\" rightX=\"" + std::to_string(w - 1) + "\" rightY=\"" + std::to_string(rightRow) +
           "\">\n" + CellLayers(w, cells) + extra + "</level>\n";
}
