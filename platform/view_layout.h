#pragma once
// Where the game view lands in a window. The view is always 240 view pixels high; the scale
// is chosen from the window's height (whole factors when pixel perfect) and the view's width
// follows the window, so the picture fills it edge to edge or is letterboxed, never cropped.

struct ViewLayout {
    static constexpr int VIEW_HEIGHT = 240;
    static constexpr int MIN_VIEW_WIDTH = 240;   // narrower windows get bars above and below
    // Wider ones get bars at the sides: 2560 view pixels hold six screens side by side at
    // 1080 pixels high, and every column in view is live in the level (its cost).
    static constexpr int MAX_VIEW_WIDTH = 2560;

    int viewWidth = 427;
    int viewHeight = VIEW_HEIGHT;
    float scale = 1;           // window pixels per view pixel
    float left = 0, top = 0;   // the view's top-left corner in window pixels

    // The view for a window of windowW x windowH pixels: scale from the height, width from
    // the window (MIN_VIEW_WIDTH to MAX_VIEW_WIDTH). Below 240 pixels of height (or of
    // MIN_VIEW_WIDTH of width) the scale is the fraction that fits.
    static ViewLayout Fit(int windowW, int windowH, bool pixelPerfect = true);
    // A view of a given width kept in a window of another shape (a window resized during a
    // scene): the largest scale that shows all of it, centred.
    static ViewLayout Place(int viewWidth, int windowW, int windowH, bool pixelPerfect = true);
};
