#pragma once
// Shows a software-drawn view in a window without SDL's stretcher (private to the
// renderer). The view's pixels are repeated by the layout's whole factor straight into the
// window's surface: each pixel written k times along a row, that row copied k - 1 times
// below it, the bars around the view filled black. A fractional scale or a window surface
// of another format goes through SDL's scaled blit instead.

#include <cstdint>

#include <SDL.h>

#include "platform/view_layout.h"

// view: viewW x viewH pixels of format, rows packed. False (SDL's error set) when the
// window has no surface.
bool PresentToWindowSurface(SDL_Window* window, const uint32_t* view, int viewW, int viewH, Uint32 format,
                            const ViewLayout& layout);
