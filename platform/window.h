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

// A window's place and size in screen coordinates: x, y the top-left corner of its frame
// (the window manager's decorations; the client area's corner without a manager), as a
// window is placed when opened or moved, so a place read back puts it where it was;
// width and height the client area's.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window manager's frame round the client area (all 0 without a manager).
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// A window of client size (width, height) and frame corner (x, y) made to fit the usable
// area: its size shrunk to the area less the frame (never below minW x minH), then moved
// the least that brings the whole frame inside.
WindowGeometry FitToArea(WindowGeometry g, WindowBorders frame, WindowGeometry usable, int minW, int minH);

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

    // Opens a resizable window, its scale clamped to the display's usable area (logged when
    // the asked scale does not fit). A remembered window opens on the display under its
    // place, whole inside that display's usable area (size clamped, moved on screen); one
    // whose place is on no display opens centred on the first. Null, logged, when it cannot
    // be opened.
    static std::unique_ptr<Window> Open(const WindowDesc& desc);
    ~Window();

    void* Handle() const { return handle; }  // the back-end window, for the renderer
    // The window's size in screen coordinates.
    int Width() const;
    int Height() const;
    // The new client size, kept on the window's display (shrunk and moved to fit its usable
    // area).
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
    static constexpr int FRAME_WAIT_MS = 100;  // a window manager frames it within a pump or two
    WindowBorders Borders() const;
    // Waits (at most FRAME_WAIT_MS) for the window manager to frame a new window.
    void WaitForFrame();
    // Shrinks and moves the window into its display's usable area where it leaves it.
    void KeepOnDisplay();
    void* handle = nullptr;
    bool headless = false;    // SDL's dummy display: nothing to fit
    WindowGeometry windowed;  // kept from before full screen
};
