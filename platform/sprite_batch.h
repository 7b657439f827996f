#pragma once
// The draws of one frame's sprites (private to the renderer). Quads of one texture are
// queued and drawn by one call; a sprite that is axis-aligned or turned a quarter is drawn
// as a copy instead, far cheaper than triangles for SDL's software renderer, which there
// takes mirrored and stretched sprites from prepared copies.

#include <vector>

#include <SDL.h>

struct Sprite;
class PreparedCopies;

// The layout of sprite textures: the software renderer's fast blending blitters work on it.
constexpr Uint32 SPRITE_PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

class SpriteBatch {
public:
    // Draws on renderer; prepared: the copies of a software renderer, null for the GPU.
    void Attach(SDL_Renderer* renderer, PreparedCopies* prepared);
    // An axis-aligned sprite as a plain (scaled, perhaps mirrored) copy. Corners as for
    // Quad. False when the corners are not axis-aligned; nothing is drawn then.
    bool TryCopy(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const Sprite& s, SDL_Color colour);
    // A sprite turned a quarter (either way, perhaps mirrored) as a rotated copy. False
    // when it is not so turned; nothing is drawn then.
    bool TryCopyTurned(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const Sprite& s, SDL_Color colour);
    // Queues one quad: corners in view pixels (bottom-left, bottom-right, top-right,
    // top-left) and the region's texture corners in the same order.
    void Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color colour);
    // Draws the queued quads.
    void Flush();
    // Starts a new batch: the next quad draws with its own texture.
    void Restart() { batchTexture = nullptr; }

    int DrawCalls() const { return drawCalls; }
    void ResetDrawCalls() { drawCalls = 0; }

private:
    // Draws by a copy, tinted by colour (triangles carry their colour in their corners).
    void CopyTinted(SDL_Texture* texture, SDL_Color colour, const SDL_Rect* src, const SDL_FRect& dst,
                    double angle, int flip);

    SDL_Renderer* renderer = nullptr;
    PreparedCopies* prepared = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    int drawCalls = 0;
};
