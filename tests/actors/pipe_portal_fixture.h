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
    // One layer's text for a chunk w wide from its cells.
    static std::string Layer(int w, const Cells& cells) {
        std::map<int, std::string> byIndex;
        for (const auto& [at, name] : cells) byIndex[at.second * w + at.first] = name;
        std::string text;
        int next = 0;
        for (const auto& [index, name] : byIndex) {
            if (!text.empty()) text += ", ";
            if (index > next) text += "-:" + std::to_string(index - next) + ", ";
            text += name;
            next = index + 1;
        }
        return text;
    }
    // A chunk w wide and 10 high with the ground line on row 5, the start (PlayerGo) at
    // column 2 above it, the entity cells, wall cells of world A and extra elements. World B
    // is world A turned over about the line's top: row r of A faces row 9 - r of B.
    static std::string Chunk(int w, Cells entities, const Cells& walls = {}, const std::string& extra = "") {
        entities[{2, 4}] = "PlayerGo";
        std::string text = "<level w=\"" + std::to_string(w) + "\" h=\"10\" leftX=\"0\" leftY=\"5\" rightX=\"" +
                           std::to_string(w - 1) + "\" rightY=\"5\">\n<floor>-:" + std::to_string(5 * w) +
                           ", Floor:" + std::to_string(w) + "</floor>\n<entity>" + Layer(w, entities) + "</entity>\n";
        if (!walls.empty()) text += "<tileA>" + Layer(w, walls) + "</tileA>\n";
        return text + extra + "</level>\n";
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
