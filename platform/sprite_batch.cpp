#include "platform/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/atlas.h"
#include "platform/prepared_copies.h"

void SpriteBatch::Attach(SDL_Renderer* target, PreparedCopies* copies) {
    renderer = target;
    prepared = copies;
}

bool SpriteBatch::TryCopy(SDL_Texture* texture, const SDL_FPoint (&c)[4], const Sprite& s, SDL_Color colour) {
    constexpr float EPS = 1e-3f;
    if (std::abs(c[0].y - c[1].y) > EPS || std::abs(c[1].x - c[2].x) > EPS || std::abs(c[0].x - c[3].x) > EPS) {
        return false;
    }
    Flush();
    batchTexture = nullptr;
    int flip = SDL_FLIP_NONE;
    if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (c[2].y > c[1].y) flip |= SDL_FLIP_VERTICAL;
    // Whole view pixels, so that neighbouring tiles meet without seams on any renderer.
    const float left = std::round(std::min(c[0].x, c[1].x));
    const float right = std::round(std::max(c[0].x, c[1].x));
    const float top = std::round(std::min(c[1].y, c[2].y));
    const float bottom = std::round(std::max(c[1].y, c[2].y));
    if (right <= left || bottom <= top) return true;  // thinner than a pixel: nothing
    const SDL_FRect dst{left, top, right - left, bottom - top};
    const SDL_Rect region{s.x, s.y, s.w, s.h};
    const SDL_Rect* src = &region;
    const int drawnW = int(right - left), drawnH = int(bottom - top);
    if (prepared && (flip != SDL_FLIP_NONE || drawnW != s.w || drawnH != s.h)) {
        // Mirrored or stretched: a prepared copy, drawn by a plain blend.
        SDL_Texture* copy = prepared->Get(renderer, SPRITE_PIXEL_FORMAT, s, flip, drawnW, drawnH);
        if (!copy && flip != SDL_FLIP_NONE) copy = prepared->Get(renderer, SPRITE_PIXEL_FORMAT, s, flip, s.w, s.h);
        if (copy) {
            texture = copy;
            src = nullptr;
            flip = SDL_FLIP_NONE;
        }
    }
    CopyTinted(texture, colour, src, dst, 0, flip);
    return true;
}

bool SpriteBatch::TryCopyTurned(SDL_Texture* texture, const SDL_FPoint (&c)[4], const Sprite& s,
                                SDL_Color colour) {
    // SDL's software renderer takes such a quad of triangles for a plain rectangle and
    // draws it mirrored instead of turned, so it never reaches the triangles.
    constexpr float EPS = 1e-3f;
    if (std::abs(c[0].x - c[1].x) > EPS || std::abs(c[1].y - c[2].y) > EPS || std::abs(c[0].y - c[3].y) > EPS) {
        return false;
    }
    Flush();
    batchTexture = nullptr;
    // The sprite's x axis points up on screen: a quarter turn anticlockwise (SDL's
    // angles go clockwise); down: clockwise. Its y axis then points left, or right;
    // the other way is a mirror, flipped in the texture before the turn.
    const bool up = c[1].y < c[0].y;
    const double angle = up ? -90 : 90;
    const bool yLeft = c[3].x < c[0].x;
    const int flip = yLeft == up ? SDL_FLIP_NONE : SDL_FLIP_VERTICAL;
    const float w = std::round(std::abs(c[1].y - c[0].y)), h = std::round(std::abs(c[3].x - c[0].x));
    if (w < 1 || h < 1) return true;  // thinner than a pixel: nothing
    const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
    const SDL_FRect dst{std::round(cx - w / 2), std::round(cy - h / 2), w, h};
    const SDL_Rect src{s.x, s.y, s.w, s.h};
    CopyTinted(texture, colour, &src, dst, angle, flip);
    return true;
}

void SpriteBatch::CopyTinted(SDL_Texture* texture, SDL_Color colour, const SDL_Rect* src, const SDL_FRect& dst,
                             double angle, int flip) {
    const bool tinted = colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
    }
    if (flip == SDL_FLIP_NONE && angle == 0) SDL_RenderCopyF(renderer, texture, src, &dst);
    else SDL_RenderCopyExF(renderer, texture, src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++drawCalls;
}

void SpriteBatch::Flush() {
    if (!indices.empty() && batchTexture) {
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        ++drawCalls;
    }
    vertices.clear();
    indices.clear();
}

void SpriteBatch::Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                       SDL_Color colour) {
    if (texture != batchTexture) {
        Flush();
        batchTexture = texture;
    }
    const int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{corners[i], colour, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}
