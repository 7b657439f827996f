/*
 * Defines the grid's rotation tables and converts between grid cells and world points. ScreenVec
 * and PosVec both read the shared MapStatics::origin, so a point maps back to its cell only while
 * that shift is unchanged. RectAtTile ignores the shift. NibbleDist and RotateBits work on their
 * arguments alone.
 */
#include "world/tile_statics.h"

#include <cmath>
#include <cstdlib>

#include "platform/log.h"
#include "world/map_statics.h"

namespace {
// Sine and cosine of 45 degrees: a quaternion holds half the angle it turns, so quarter turns use
// this value.
constexpr float HALF_SQRT2 = 0.70710678118654752f;
}

MapStatics::OriginShift MapStatics::origin;

const std::array<Quat, 4> TileStatics::ROT{
    Quat(1, 0, 0, 0),                    // none
    Quat(HALF_SQRT2, 0, 0, -HALF_SQRT2),  // -90 degrees: clockwise on screen
    Quat(0, 0, 0, 1),                    // 180 degrees
    Quat(HALF_SQRT2, 0, 0, HALF_SQRT2),   // +90 degrees: anticlockwise
};
// NONE comes first, so it and combinations read the identity, the same as UP.
const DirTable<Quat> TileStatics::DIR_TO_ROT{{Quat(1, 0, 0, 0), Quat(1, 0, 0, 0),
                                              Quat(HALF_SQRT2, 0, 0, -HALF_SQRT2),
                                              Quat(0, 0, 0, 1),
                                              Quat(HALF_SQRT2, 0, 0, HALF_SQRT2)}};
const Quat TileStatics::FLIPPEDX{0, 0, 1, 0};

const char* TileStatics::WorldString(World w) {
    switch (w) {
        case World::A: return "A";
        case World::B: return "B";
        case World::C: return "C";
        default: return "";
    }
}

void TileStatics::InitRotationConstants() {
    for (int i = 0; i < 4; ++i) {
        const Quat& fromIndex = ROT[size_t(i)];
        const Quat& fromDir = DIR_TO_ROT[INT_TO_DIR[size_t(i)]];
        // A mismatch is only logged; start-up carries on.
        if (fromIndex != fromDir) {
            Log("rotation table mismatch at index %d", i);
        }
    }
}

Vec3 TileStatics::ScreenVec(int x, int y) {
    const Vec3& offset = MapStatics::origin.offset;
    return {(float(x) + 0.5f) * MapStatics::SCALE + PIX_FIX.x + offset.x,
            -(float(y) + 0.5f) * MapStatics::SCALE + PIX_FIX.y + offset.y, offset.z};
}

Vec3 TileStatics::ScreenVec(Pos p, float fx, float fy) {
    const Vec3& offset = MapStatics::origin.offset;
    // Rows grow downwards while world y grows upwards, hence the negation: row 0 is centred half a
    // cell below the origin.
    return {(float(p.x) + 0.5f + fx) * MapStatics::SCALE + PIX_FIX.x + offset.x,
            -(float(p.y) + 0.5f + fy) * MapStatics::SCALE + PIX_FIX.y + offset.y, offset.z};
}

Pos TileStatics::PosVec(Vec3 v) {
    const Vec3& offset = MapStatics::origin.offset;
    return {int32_t(std::floor((v.x - offset.x) * MapStatics::INV_SCALE)),
            int32_t(std::floor((v.y - offset.y) * -MapStatics::INV_SCALE))};
}

Vec3 TileStatics::DirOffset(Dir d, float value) {
    switch (d) {
        case Dir::UP: return {0, value, 0};
        case Dir::RIGHT: return {value, 0, 0};
        case Dir::DOWN: return {0, -value, 0};
        case Dir::LEFT: return {-value, 0, 0};
        default: return {0, 0, 0};
    }
}

Rect TileStatics::RectAtTile(int x, int y) {
    // The rectangle starts at its bottom edge, which for row y is -(y + 1) cells: row 0 spans -1
    // to 0.
    return {MapStatics::SCALE * float(x) + PIX_FIX.x,
            MapStatics::SCALE * float(-y - 1) + PIX_FIX.y, 15.9f, 15.9f};
}

float TileStatics::NibbleDist(float value, float interval, float limit) {
    if (value <= limit || interval <= 0) {
        return value;  // a step of 0 or less would never get down to the limit
    }
    // Jumps close to the answer in one go: value 10, interval 3, limit 2 gives 2 steps and result
    // 4. The loops below then correct float rounding by single intervals.
    const float steps = std::ceil((value - limit) / interval) - 1;
    float result = value - steps * interval;
    while (result - interval > limit) {
        result -= interval;
    }
    while (result <= limit) {
        result += interval;
    }
    return result;
}

int32_t TileStatics::RotateBits(int32_t n, int amount, int32_t rangeMask, int width) {
    if (amount == 0 || width <= 0 || width >= 32) {
        return n;
    }
    const int a = std::abs(amount) % width;
    const uint32_t b = uint32_t(n & rangeMask);
    uint32_t rotated = b;
    if (a != 0) {
        // Bits pushed off one end re-enter at the other: LEFT (8) by -1 with width 4 gives 16 | 1,
        // and the mask keeps 1, UP.
        rotated = amount > 0 ? (b >> a) | (b << (width - a)) : (b << a) | (b >> (width - a));
    }
    return int32_t((uint32_t(n) & ~uint32_t(rangeMask)) | (rotated & uint32_t(rangeMask)));
}
