#pragma once
// Drawing: the game view (240 units high, width by the window's aspect ratio; see
// ViewLayout) is drawn into a target texture at its logical size, sprites sorted by sorting
// layer, order and age; the interface canvas is drawn over it in view units; Present scales
// the view to the window by a whole factor chosen from the height, letterboxed. Offscreen
// renderers draw into memory with the software renderer (tests, benchmarks, headless runs).
// A window is drawn by the GPU when there is one, else by the software renderer in memory
// in the window's pixel format, then repeated by the whole factor into the window's surface
// (a software GL, or SDL's converting scaler, would cost far more).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/colour.h"
#include "platform/math_types.h"
#include "platform/view_layout.h"

class Scene;
class Window;

class Renderer {
public:
    static constexpr int VIEW_HEIGHT = ViewLayout::VIEW_HEIGHT;

    // A software renderer drawing into memory; null (logged) when it cannot be made.
    static std::unique_ptr<Renderer> CreateOffscreen(int viewWidth, int viewHeight);
    // A renderer for the window, its view fitted to it. Accelerated with vsync when a GPU
    // draws; the software renderer when asked (software), when the machine has no GPU
    // device, when the only GL is a software one (llvmpipe, softpipe) or when nothing else
    // can be made. Says which in the log.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window, bool software);
    ~Renderer();
    // True for the GL_RENDERER strings of software rasterisers ("llvmpipe (LLVM 15...)").
    static bool IsSoftwareGl(std::string_view glRenderer);

    int ViewWidth() const { return viewWidth; }
    int ViewHeight() const { return viewHeight; }
    // Pixel perfect (default): whole scale factors only; off: the largest fit.
    void SetPixelPerfect(bool on) { pixelPerfect = on; }
    // Sizes the view to the window as it is now (ViewLayout::Fit) and logs a change. Done
    // when the renderer is made and by the first frame after the window changed size, which
    // then calls onViewResized if the view's size changed. Offscreen: nothing.
    void FitViewToWindow();
    std::function<void(int viewWidth, int viewHeight)> onViewResized;
    // Where the view lands in the window now (offscreen: the view at 1x).
    ViewLayout Layout() const;

    // Starts a frame: follows a resized window (FitViewToWindow), clears the view to colour.
    void BeginFrame(Colour clear);
    void DrawScene(const Scene& scene, const Camera& camera);
    void DrawCanvas(const Scene& scene);
    // A picture as the player sees it: RGBA8, rows from the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // Shows the view in the window (nothing for an offscreen renderer). With picture: also
    // reads the whole window as shown, at its size with its bars (offscreen: the view);
    // left empty when it cannot be read.
    void Present(Picture* picture = nullptr);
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
    int fittedWindowW = 0, fittedWindowH = 0;  // the window size the view was fitted to
    int viewHeight = VIEW_HEIGHT;
    bool pixelPerfect = true;
    int spritesDrawn = 0;
    int drawCalls = 0;
};
