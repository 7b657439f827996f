#pragma once
// The game window and SDL's start-up. Headless runs use SDL's dummy video driver, so the
// same window and renderer code runs without a display.

#include <memory>
#include <string>

struct WindowDesc {
    std::string title = "Dip Flux";
    bool headless = false;
    bool fullscreen = false;
    int scale = 0;  // window size = view size times scale; 0: the largest that fits
    int viewWidth = 427, viewHeight = 240;
};

class Window {
public:
    // Starts SDL's video, events and game pads (hints for touch, mouse, filtering first).
    // False, logged, when SDL cannot start.
    static bool StartSdl(bool headless);
    static void StopSdl();

    // Opens a resizable window; null, logged, when it cannot be opened.
    static std::unique_ptr<Window> Open(const WindowDesc& desc);
    ~Window();

    void* Handle() const { return handle; }  // the back-end window, for the renderer
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Sets the icon from Icons/icon-64.png of the data folder (or the largest present).
    void LoadIcon();

private:
    Window() = default;
    void* handle = nullptr;
};
