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
    // A remembered window (0: none): its size, used when no scale is asked, and its place,
    // used when that still lies on a display.
    int width = 0, height = 0;
    bool placed = false;
    int x = 0, y = 0;
};

// A window's place and size in screen coordinates.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window scale to open with: the asked one (scale > 0) made smaller until the window
// fits the screen's usable area, or for 0 the largest that leaves room for the window's
// frame. At least 1.
int ChooseWindowScale(int scale, int viewWidth, int viewHeight, int usableW, int usableH);

class Window {
public:
    // The application id: the window's class (X11 WM_CLASS, Wayland app id) and the name of
    // the installed desktop entry, icons and metainfo.
    static constexpr const char* APP_ID = "com.quillet.DipFlux";
    // The name users see for the running game.
    static constexpr const char* APP_NAME = "Dip Flux";

    // Starts SDL's video, events and game pads (hints for touch, mouse, filtering, the window
    // surface and the video driver first: Wayland before X11 in a Wayland session, X11 alone
    // when forceX11). Logs the driver chosen; false, logged, when SDL cannot start.
    static bool StartSdl(bool headless, bool forceX11 = false);
    // Lets the desktop's screensaver and screen blanking run (true) or holds them off.
    static void AllowScreensaver(bool allowed);
    static bool ScreensaverAllowed();
    static void StopSdl();
    // True when the machine has a GPU device node (a DRM render node or NVIDIA's): without
    // one every GL is a software rasteriser, not worth loading.
    static bool GpuDevicePresent();

    // Opens a resizable window on the first display, its scale clamped to the display's
    // usable area (logged when the asked scale does not fit); null, logged, when it cannot
    // be opened.
    static std::unique_ptr<Window> Open(const WindowDesc& desc);
    ~Window();

    void* Handle() const { return handle; }  // the back-end window, for the renderer
    // The window's size in screen coordinates.
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The place and size of the window when not full screen: now, or as it was before it
    // went full screen.
    WindowGeometry Windowed() const;
    // Sets the icon from Icons/icon-64.png of the data folder (or the largest present).
    void LoadIcon();

private:
    Window() = default;
    void* handle = nullptr;
    WindowGeometry windowed;  // kept from before full screen
};
