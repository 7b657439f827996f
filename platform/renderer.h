#pragma once
// Drawing: the game view (240 units high, width by the window's aspect ratio) is drawn
// into a target texture at its logical size, sprites sorted by sorting layer, order and
// age; the interface canvas is drawn over it in view units; Present scales the view to
// the window by the largest whole factor, letterboxed. Offscreen renderers draw into
// memory with the software renderer (tests, benchmarks, headless runs).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/colour.h"
#include "platform/math_types.h"

class Scene;
class Window;

class Renderer {
public:
    static constexpr int VIEW_HEIGHT = 240;

    // A software renderer drawing into memory; null (logged) when it cannot be made.
    static std::unique_ptr<Renderer> CreateOffscreen(int viewWidth, int viewHeight);
    // A renderer for the window (accelerated with vsync when available, else software).
    static std::unique_ptr<Renderer> CreateForWindow(Window& window, bool software);
    ~Renderer();

    int ViewWidth() const { return viewWidth; }
    int ViewHeight() const { return viewHeight; }
    // Pixel perfect (default): whole scale factors only; off: the largest fit.
    void SetPixelPerfect(bool on) { pixelPerfect = on; }

    // Starts a frame: sizes the view to the window and clears it to colour.
    void BeginFrame(Colour clear);
    void DrawScene(const Scene& scene, const Camera& camera);
    void DrawCanvas(const Scene& scene);
    // Shows the view in the window (nothing for an offscreen renderer).
    void Present();
    // The view's pixels, RGBA8, rows from the top. False when they cannot be read.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    // A window pixel in view units (origin at the view's centre, y up).
    Vec2 WindowToView(Vec2 windowPixel) const;

    int SpritesDrawn() const { return spritesDrawn; }
    int DrawCalls() const { return drawCalls; }

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> impl;
    int viewWidth = 427;
    int viewHeight = VIEW_HEIGHT;
    bool pixelPerfect = true;
    int spritesDrawn = 0;
    int drawCalls = 0;
};
