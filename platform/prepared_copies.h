#pragma once
// Sprites that SDL's software renderer draws slowly, made once as textures of their own
// (private to the renderer). A mirrored copy makes and frees a surface on every draw there,
// and a stretched one goes through the stretching blender, many times a plain blend: the
// ground's sky bands, a 16 x 16 sprite 44 times as tall, drawn in every column. A prepared
// copy is already mirrored and stretched by whole factors, so it is drawn by a plain blend.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

struct Sprite;

class PreparedCopies {
public:
    static constexpr size_t MAX_COPIES = 1024;
    static constexpr int64_t MAX_PIXELS = 2 * 1024 * 1024;  // all copies together: 8 MiB

    PreparedCopies() = default;
    PreparedCopies(const PreparedCopies&) = delete;
    PreparedCopies& operator=(const PreparedCopies&) = delete;
    ~PreparedCopies() { Clear(); }

    // Sprite s mirrored by flip (SDL_RendererFlip bits) and drawn w x h pixels, w and h whole
    // multiples of its size, in format: made on first use. Null when it cannot be made or
    // when MAX_COPIES or MAX_PIXELS are held (the caller draws the slow way).
    SDL_Texture* Get(SDL_Renderer* renderer, Uint32 format, const Sprite& s, int flip, int w, int h);
    void Clear();
    size_t Count() const { return copies.size(); }

private:
    struct Key {
        int image, x, y, w, h, flip, drawnW, drawnH;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, SDL_Texture*, KeyHash> copies;
    int64_t pixels = 0;
};
