/*
 * Keeps one texture for each combination of sprite rectangle, mirroring and drawn size, built on
 * the processor from the atlas pixels. Get looks the key up first, then checks the limits and the
 * atlas bounds, and only then builds and uploads the copy. A null result stores nothing, so the
 * same request is checked afresh next time. The map owns the textures, which callers only borrow
 * until Clear.
 */
#include "platform/prepared_copies.h"

#include <vector>

#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/sprite.h"

size_t PreparedCopies::KeyHash::operator()(const Key& k) const {
    // FNV-1a 64 in 64 bits on every target (size_t is 32 bits in the web build).
    uint64_t h = 1469598103934665603ull;
    for (const int v : {k.image, k.x, k.y, k.w, k.h, k.flip, k.drawnW, k.drawnH}) {
        h = (h ^ uint64_t(uint32_t(v))) * 1099511628211ull;
    }
    // The cast may keep only the low 32 bits, so the high half is folded into them first.
    return size_t(h ^ (h >> 32));
}

SDL_Texture* PreparedCopies::Get(SDL_Renderer* renderer, Uint32 format, const Sprite& s, int flip, int w, int h) {
    const Key key{s.image, s.x, s.y, s.w, s.h, flip, w, h};
    if (const auto it = copies.find(key); it != copies.end()) return it->second;
    // The zero tests stand before the remainders, which would otherwise divide by zero. Whole
    // multiples are what make kx and ky exact below.
    if (copies.size() >= MAX_COPIES || s.w <= 0 || s.h <= 0 || w % s.w != 0 || h % s.h != 0 ||
        pixels + int64_t(w) * h > MAX_PIXELS || s.image < 0 || s.image >= Sprites::ImageCount()) {
        return nullptr;
    }
    const AtlasImage& image = Sprites::Image(s.image);
    if (s.x < 0 || s.y < 0 || s.x + s.w > image.width || s.y + s.h > image.height ||
        image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        return nullptr;
    }
    // Each drawn pixel takes the sprite pixel a nearest-pixel stretch gives it.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    const int kx = w / s.w, ky = h / s.h;
    for (int y = 0; y < h; ++y) {
        // For a sprite 16 high drawn 704 high, ky is 44: output rows 0 to 43 read sprite row 0, or
        // row 15 when flipped.
        const int sy = (flip & SDL_FLIP_VERTICAL) ? s.h - 1 - y / ky : y / ky;
        const uint8_t* row = &image.rgba[(size_t(s.y + sy) * size_t(image.width) + size_t(s.x)) * 4];
        uint8_t* out = &rgba[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            const int sx = (flip & SDL_FLIP_HORIZONTAL) ? s.w - 1 - x / kx : x / kx;
            for (int c = 0; c < 4; ++c) out[size_t(x) * 4 + size_t(c)] = row[size_t(sx) * 4 + size_t(c)];
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log("a prepared copy of '%s' cannot be made: %s", s.name.c_str(), SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> converted(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format, converted.data(), w * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    copies.emplace(key, texture);
    pixels += int64_t(w) * h;
    return texture;
}

void PreparedCopies::Clear() {
    for (auto& [key, texture] : copies) SDL_DestroyTexture(texture);
    copies.clear();
    pixels = 0;
}
