#include "platform/view_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole factors from 1x up; a window too small for 1x shows the view shrunk to fit.
float Snap(float scale, bool pixelPerfect) { return pixelPerfect && scale >= 1 ? std::floor(scale) : scale; }

}  // namespace

ViewLayout ViewLayout::Place(int viewWidth, int windowW, int windowH, bool pixelPerfect) {
    ViewLayout layout;
    layout.viewWidth = std::max(1, viewWidth);
    const float w = float(std::max(1, windowW)), h = float(std::max(1, windowH));
    layout.scale = Snap(std::min(w / float(layout.viewWidth), h / float(VIEW_HEIGHT)), pixelPerfect);
    layout.left = std::floor((w - float(layout.viewWidth) * layout.scale) * 0.5f);
    layout.top = std::floor((h - float(VIEW_HEIGHT) * layout.scale) * 0.5f);
    return layout;
}

ViewLayout ViewLayout::Fit(int windowW, int windowH, bool pixelPerfect) {
    const float w = float(std::max(1, windowW)), h = float(std::max(1, windowH));
    float scale = Snap(h / float(VIEW_HEIGHT), pixelPerfect);
    // The width the window holds at that scale, less a part pixel: 1280 / 3 is 426, not 427.
    int width = int(std::floor(w / scale + 1e-3f));
    if (width < MIN_VIEW_WIDTH) {
        scale = Snap(w / float(MIN_VIEW_WIDTH), pixelPerfect);
        width = std::max(MIN_VIEW_WIDTH, int(std::floor(w / scale + 1e-3f)));
    }
    return Place(std::min(width, MAX_VIEW_WIDTH), windowW, windowH, pixelPerfect);
}
