/*
 * Folds each part of the state into one running value byte by byte, so the same parts fed in
 * another order give another hash.
 */
#include "game/state_hash.h"

#include <cmath>
#include <cstdio>

#include "util/rng.h"


void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        value ^= bytes[i];
        value *= PRIME;
    }
}

void StateHash::AddInt(int64_t number) {
    unsigned char bytes[8];
    const auto u = uint64_t(number);
    // Shifts fix the byte order, so the hash does not depend on the machine's own.
    for (int i = 0; i < 8; ++i) bytes[i] = (unsigned char)(u >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHash::AddString(std::string_view text) {
    // The length keeps neighbours apart: "ab" then "c" differs from "a" then "bc".
    AddInt(int64_t(text.size()));
    AddBytes(text.data(), text.size());
}

void StateHash::AddCell(Pos cell) {
    AddInt(cell.x);
    AddInt(cell.y);
}

void StateHash::AddWorld(TileWorld world) { AddInt(int64_t(world)); }

void StateHash::AddUnits(float units) {
    // Non-finite values hash as one fixed marker each, never as undefined conversions.
    if (std::isnan(units)) return AddInt(INT64_MIN);
    const double scaled = std::nearbyint(double(units) * 256.0);
    // Infinities and values near the int64_t limit end here, before the cast. INT64_MIN + 1 keeps
    // the low marker distinct from NaN's.
    if (scaled >= 9.2e18 || scaled <= -9.2e18) return AddInt(scaled > 0 ? INT64_MAX : INT64_MIN + 1);
    AddInt(int64_t(scaled));
}

void StateHash::AddPosition(Vec3 position) {
    AddUnits(position.x);
    AddUnits(position.y);
    AddUnits(position.z);
}

void StateHash::AddVelocity(Vec2 velocity) {
    AddUnits(velocity.x);
    AddUnits(velocity.y);
}

void StateHash::AddRng() { AddInt(Rng::stream.r); }

std::string StateHash::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)value);
    return text;
}


