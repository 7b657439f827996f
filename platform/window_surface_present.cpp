/*
 * Puts a finished view on the window's own surface, then has SDL show it. PresentToWindowSurface
 * fetches the surface on each call, picks pixel repetition or SDL's scaled blit, and has the bars
 * painted before the view is drawn. The view's pixels are only read.
 */
#include "platform/window_surface_present.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The side bars span just the view's rows, as the top and bottom ones cover the corners. An
// 854x480 view at (73, 10) on a 1000x500 surface gets two 1000x10 bars and two 73x480 ones.
void FillBars(SDL_Surface* out, int left, int top, int w, int h) {
    const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
    const int right = left + w, bottom = top + h;
    const SDL_Rect bars[4] = {{0, 0, out->w, top},
                              {0, bottom, out->w, out->h - bottom},
                              {0, top, left, h},
                              {right, top, out->w - right, h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
    }
}

// Whole factor k, the view inside the surface: the fast path.
void Repeat(SDL_Surface* out, const uint32_t* view, int viewW, int viewH, int k, int left, int top) {
    auto* base = static_cast<uint8_t*>(out->pixels);
    const size_t rowBytes = size_t(viewW) * size_t(k) * 4;
    for (int y = 0; y < viewH; ++y) {
        // Rows are found by the pitch, which can be larger than a row's pixels need.
        auto* first = reinterpret_cast<uint32_t*>(base + size_t(top + y * k) * size_t(out->pitch)) + left;
        const uint32_t* src = view + size_t(y) * size_t(viewW);
        uint32_t* d = first;
        for (int x = 0; x < viewW; ++x) {
            const uint32_t v = src[x];
            for (int j = 0; j < k; ++j) *d++ = v;
        }
        for (int r = 1; r < k; ++r) {
            std::memcpy(base + size_t(top + y * k + r) * size_t(out->pitch) + size_t(left) * 4, first, rowBytes);
        }
    }
}

}  // namespace

bool PresentToWindowSurface(SDL_Window* window, const uint32_t* view, int viewW, int viewH, Uint32 format,
                            const ViewLayout& layout) {
    SDL_Surface* out = SDL_GetWindowSurface(window);  // made again by SDL after a resize
    if (!out) return false;
    const int k = int(layout.scale);
    const int left = int(layout.left), top = int(layout.top);
    const bool whole = layout.scale >= 1 && float(k) == layout.scale;
    // Repeat does not clip, so a view that sticks out has to take the blit, which does.
    const bool inside = left >= 0 && top >= 0 && left + viewW * k <= out->w && top + viewH * k <= out->h;
    // Repeat copies raw 32-bit values through the pixel pointer: the formats must match and the
    // surface must need no lock.
    if (whole && inside && out->format->format == format && !SDL_MUSTLOCK(out)) {
        FillBars(out, left, top, viewW * k, viewH * k);
        Repeat(out, view, viewW, viewH, k, left, top);
    } else {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(view), viewW, viewH, 32,
                                                              viewW * 4, format);
        if (src) {
            SDL_Rect dst{left, top, int(std::lround(float(viewW) * layout.scale)),
                         int(std::lround(float(viewH) * layout.scale))};
            FillBars(out, std::max(0, dst.x), std::max(0, dst.y), dst.w, dst.h);
            // Without this a format with alpha would blend with the surface's old pixels.
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(src, nullptr, out, &dst);
            SDL_FreeSurface(src);
        }
    }
    return SDL_UpdateWindowSurface(window) == 0;
}
