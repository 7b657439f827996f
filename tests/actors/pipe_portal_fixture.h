#pragma once
// Headless games on fixture chunks with pipes and portals: chunks written as cell maps,
// the device-free audio counting the sounds played, and the live tiles of cells.

#include <map>
#include <memory>
#include <string>

#include "actors/pipe.h"
#include "actors/portal.h"
#include "platform/audio_device_free.h"
#include "tests/actors/sounding_harness.h"
#include "world/chunk.h"

class PipePortalGame : public SoundingHarness {
protected:
    using Cells = std::map<std::pair<int, int>, std::string>;  // (column, row) -> cell name
    // The cells on one layer.
    static ChunkCells OnLayer(const std::string& layer, const Cells& cells) {
        ChunkCells placed;
        for (const auto& [at, name] : cells) placed.push_back({layer, at.first, at.second, name});
        return placed;
    }
    // A chunk w wide and 10 high with the ground line on row 5, the start (PlayerGo) at
    // column 2 above it, the entity cells, wall cells of world A and extra elements. World B
    // is world A turned over about the line's top: row r of A faces row 9 - r of B.
    static std::string Chunk(int w, Cells entities, const Cells& walls = {}, const std::string& extra = "") {
        entities[{2, 4}] = "PlayerGo";
        ChunkCells cells = OnLayer("entity", entities);
        for (const ChunkCell& wall : OnLayer("tileA", walls)) cells.push_back(wall);
        cells.push_back(RowRun("floor", 0, 5, "Floor", w));
        return TestChunk(w, 10, 5, 5, cells, extra);
    }
    // A wall of world A on column x from row top down to the ground line.
    static Cells Wall(int x, int top = 0) {
        Cells c;
        for (int y = top; y < 5; ++y) c[{x, y}] = "SolidA";
        return c;
    }
    static std::string Conn(int sx, int sy, int mx, int my) {
        return "<conn sx=\"" + std::to_string(sx) + "\" sy=\"" + std::to_string(sy) + "\" mx=\"" + std::to_string(mx) +
               "\" my=\"" + std::to_string(my) + "\"/>\n";
    }

    template <class T>
    T* At(int x, int y, const std::string& chunk = "c0") {
        const auto it = ChunkTables::Records().chunks.find(chunk);
        if (it == ChunkTables::Records().chunks.end() || !gc->map) return nullptr;
        return dynamic_cast<T*>(gc->map->TileAt(*it->second, Pos(x, y)));
    }
    int Plays(const std::string& clip) const { return audio->Counts("Audio/" + clip).oneShots; }
    // Runs frames until the character's state is s (at most limit frames); false if never.
    bool RunUntil(Player::State s, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (P().state == s) return true;
            Frame();
        }
        return P().state == s;
    }

};
