#pragma once
// Headless games over small fixture chunks for the enemies and hazards: a chunk builder
// that puts named cells on layers, a sound back-end that counts plays, and look-ups of the
// live objects of a kind.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/anim.h"
#include "platform/audio_device_free.h"
#include "tests/chunk_cells.h"
#include "tests/actors/sounding_harness.h"

class HazardGame : public SoundingHarness {
protected:
    static constexpr int GROUND = 5;  // the ground row; world A stands on row 4, world B hangs on row 6

    using Cell = ChunkCell;

    // A chunk w wide and 8 high, ground on row 5 (floor names by column: Floor unless
    // floorAt names another), the cells on their layers.
    static std::string Doc(int w, std::vector<Cell> cells, const std::map<int, std::string>& floorAt = {}) {
        for (int x = 0; x < w; ++x) {
            const auto it = floorAt.find(x);
            cells.push_back({"floor", x, GROUND, it == floorAt.end() ? "Floor" : it->second});
        }
        return TestChunk(w, 8, GROUND, GROUND, cells);
    }
    // Starts a game on one chunk: the character at column start on its pole ("Player":
    // it stands until the first direction) or walking ("PlayerGo").
    void Start(int w, std::vector<Cell> cells, int start, const std::string& startName,
               const std::map<int, std::string>& floorAt = {}) {
        cells.push_back({"entity", start, GROUND - 1, startName});
        StartGame({{"c0", Doc(w, cells, floorAt)}});
        ASSERT_NE(gc->player, nullptr);
    }

    // The live objects of class T, in the order the map lists them.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (Tile* t : gc->map->allTiles) {
            if (auto* x = dynamic_cast<T*>(t); x && x->active) found.push_back(x);
        }
        return found;
    }
    template <class T>
    T* First() const {
        const auto all = All<T>();
        return all.empty() ? nullptr : all.front();
    }
    Vec3 At(const Tile& t) const { return t.transform->LocalPosition(); }
    int Plays(const std::string& clip) const { return audio->Counts("Audio/" + clip).oneShots; }
    // The kills of a kind the game has tallied (Track adds the one it returns).
    int Tallied(const char* kind) { return gc->ledger.GameTallies().Track(kind) - 1; }
    bool Dead(const Tile& t) const {
        const ChunkState* s = gc->map->level.Find(*t.chunk);
        return s && s->dead.count(t.chunkPos);
    }
};
