#pragma once
// StateHash: a 64-bit FNV-1a hash of the game state after a frame update, so two runs can
// be compared. Parts feed it in a fixed order: names, cells, worlds, positions and
// velocities rounded to 1/256 unit (so float noise below that does not count), the random
// stream's state. The game controller feeds its game (GameController::HashState).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math_types.h"
#include "world/pos.h"
#include "world/tile_dir.h"

class StateHash {
public:
    static constexpr uint64_t OFFSET_BASIS = 14695981039346656037ull;
    static constexpr uint64_t PRIME = 1099511628211ull;

    void AddBytes(const void* data, size_t size);
    void AddInt(int64_t value);            // eight bytes, little end first
    void AddString(std::string_view text);  // its length, then its bytes
    void AddCell(Pos cell);
    void AddWorld(TileWorld world);
    void AddUnits(float value);             // rounded to 1/256 unit
    void AddPosition(Vec3 position);        // x, y, z in 1/256 units
    void AddVelocity(Vec2 velocity);        // x, y in 1/256 units
    void AddRng();                          // the random stream's state

    uint64_t Value() const { return value; }
    std::string Hex() const;  // 16 lower-case hex digits

private:
    uint64_t value = OFFSET_BASIS;
};
