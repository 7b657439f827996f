#include "platform/window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <stb_image.h>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/video_driver.h"
#include "platform/view_layout.h"
#include "platform/web_host.h"

bool Window::StartSdl(bool headless, bool forceX11) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // or one swipe arrives twice
    // Nintendo pads by position, as every other pad: their bottom face button is A to the
    // game (its own label B is only a name, see Input::PadButtonName).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest, before any texture
    // The software renderer writes the window's own surface; through GL (SDL's default)
    // presenting it would cost a software GL several times the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The desktop matches the window to its entry by this class. SDL 2.26 takes the X11 and
    // Wayland classes from these variables (else the executable's name), sdl2-compat and SDL 3
    // from SDL_APP_ID; one the user set wins. The app name is what the desktop shows users
    // (the audio mixer, the screensaver's inhibitor).
    SDL_SetHint(SDL_HINT_APP_NAME, APP_NAME);
    setenv("SDL_APP_ID", APP_ID, 0);
    setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    // Allowed until the game says it is playing (AllowScreensaver).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    VideoSession session;
    session.headless = headless;
    session.forceX11 = forceX11;
    if (const char* user = SDL_getenv("SDL_VIDEODRIVER")) session.userDriver = user;
    if (const char* wayland = SDL_getenv("WAYLAND_DISPLAY")) session.waylandDisplay = wayland;
    const std::string drivers = ChooseVideoDrivers(session);
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (headless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (headless ? 0 : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(systems) != 0) {
        Log("SDL cannot start: %s", SDL_GetError());
        return false;
    }
    if (!headless) Log("video driver %s", SDL_GetCurrentVideoDriver());
    return true;
}

void Window::AllowScreensaver(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

bool Window::ScreensaverAllowed() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

void Window::StopSdl() { SDL_Quit(); }

bool Window::GpuDevicePresent() {
    if (WebHost::InBrowser()) return WebHost::WebGlAvailable();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}

int ChooseWindowScale(int scale, int viewWidth, int viewHeight, int usableW, int usableH) {
    viewWidth = std::max(1, viewWidth);
    viewHeight = std::max(1, viewHeight);
    if (scale <= 0) return std::max(1, std::min((usableW - 32) / viewWidth, (usableH - 64) / viewHeight));
    // The view's width follows the window, so an asked scale needs only the height and the
    // narrowest view to fit; the window is then as wide as the screen allows.
    return std::max(1, std::min({scale, usableW / std::min(viewWidth, ViewLayout::MIN_VIEW_WIDTH), usableH / viewHeight}));
}

WindowGeometry FitToArea(WindowGeometry g, WindowBorders frame, WindowGeometry usable, int minW, int minH) {
    const int across = frame.left + frame.right, down = frame.top + frame.bottom;
    g.width = std::max(minW, std::min(g.width, usable.width - across));
    g.height = std::max(minH, std::min(g.height, usable.height - down));
    // The far edges first, then the near ones: a frame larger than the area keeps its
    // top-left corner (the title bar) on screen.
    g.x = std::max(usable.x, std::min(g.x, usable.x + usable.width - (g.width + across)));
    g.y = std::max(usable.y, std::min(g.y, usable.y + usable.height - (g.height + down)));
    return g;
}

namespace {

WindowGeometry FromRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The display under the middle of a frame's title bar whose corner is (x, y); -1 for none.
int DisplayUnder(int x, int y, int width) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Point middle{x + width / 2, y};
        if (SDL_PointInRect(&middle, &bounds)) return i;
    }
    return -1;
}

// A display's usable area (its bounds less panels and docks); 1280x720 when SDL knows none.
WindowGeometry UsableArea(int display) {
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
    return FromRect(usable);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc) {
    const int remembered = desc.placed ? DisplayUnder(desc.x, desc.y, std::max(desc.width, 1)) : -1;
    const WindowGeometry usable = UsableArea(std::max(remembered, 0));
    const int scale = ChooseWindowScale(desc.scale, desc.viewWidth, desc.viewHeight, usable.width, usable.height);
    if (desc.scale > 0 && scale != desc.scale) {
        Log("window scale %d (%dx%d) does not fit the screen's %dx%d; scale %d instead", desc.scale,
            desc.viewWidth * desc.scale, desc.viewHeight * desc.scale, usable.width, usable.height, scale);
    }
    int width = desc.viewWidth * scale, height = desc.viewHeight * scale;
    if (desc.scale > 0 && width > usable.width) {
        Log("window scale %d: %d pixels wide on the screen's %d, so the view is %d units wide", scale, width,
            usable.width, usable.width / scale);
        width = usable.width;
    }
    if (desc.scale <= 0 && desc.width > 0 && desc.height > 0) {
        width = std::clamp(desc.width, ViewLayout::MIN_VIEW_WIDTH, std::max(ViewLayout::MIN_VIEW_WIDTH, usable.width));
        height = std::clamp(desc.height, ViewLayout::VIEW_HEIGHT, std::max(ViewLayout::VIEW_HEIGHT, usable.height));
    }
    int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
    if (remembered >= 0) {
        // The frame is not known before the window opens: the client area is fitted now,
        // the whole frame once it is open.
        const WindowGeometry fitted = FitToArea({desc.x, desc.y, width, height}, {}, usable, 1, 1);
        x = fitted.x;
        y = fitted.y;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A GL renderer on a window made without GL would have SDL make the window again.
    if (!desc.headless && GpuDevicePresent()) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), x, y, width, height, flags);
    if (!window) {
        Log("the window cannot be opened: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, ViewLayout::MIN_VIEW_WIDTH, ViewLayout::VIEW_HEIGHT);  // at least 1x
    std::unique_ptr<Window> result(new Window());
    result->handle = window;
    result->headless = desc.headless;
    if (desc.fullscreen) {
        result->windowed = {x, y, width, height};
    } else {
        result->WaitForFrame();
        result->KeepOnDisplay();
        result->windowed = result->Windowed();
    }
    Log("window %dx%d%s%s", width, height, x == int(SDL_WINDOWPOS_CENTERED) ? " centred" : " at its last place",
        desc.fullscreen ? ", full screen" : "");
    return result;
}

WindowBorders Window::Borders() const {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(static_cast<SDL_Window*>(handle), &b.top, &b.left, &b.bottom, &b.right) != 0) {
        return {};
    }
    return b;
}

void Window::WaitForFrame() {
    if (headless) return;
    // A window manager frames a new window a moment after it is mapped; without one there
    // is never a frame, so the wait is short.
    for (int i = 0; i < FRAME_WAIT_MS / 10; ++i) {
        WindowBorders b;
        // A video driver that cannot tell a frame (Wayland's) has nothing to wait for.
        if (SDL_GetWindowBordersSize(static_cast<SDL_Window*>(handle), &b.top, &b.left, &b.bottom, &b.right) != 0) {
            return;
        }
        if (b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0) return;
        SDL_PumpEvents();  // the frame's size arrives as a property change; events stay queued
        SDL_Delay(10);
    }
}

void Window::KeepOnDisplay() {
    if (headless || IsFullscreen()) return;
    const WindowGeometry now = Windowed();
    int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(handle));
    if (display < 0) display = 0;
    const WindowGeometry fitted =
        FitToArea(now, Borders(), UsableArea(display), ViewLayout::MIN_VIEW_WIDTH, ViewLayout::VIEW_HEIGHT);
    if (fitted.width != now.width || fitted.height != now.height) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(handle), fitted.width, fitted.height);
    }
    if (fitted.x != now.x || fitted.y != now.y) {
        SDL_SetWindowPosition(static_cast<SDL_Window*>(handle), fitted.x, fitted.y);
    }
    if (fitted.x != now.x || fitted.y != now.y || fitted.width != now.width || fitted.height != now.height) {
        Log("window fitted to the screen's usable area: %dx%d at (%d, %d)", fitted.width, fitted.height, fitted.x,
            fitted.y);
    }
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(handle), &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(handle), nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(handle), width, height);
    KeepOnDisplay();
}

Window::~Window() {
    if (handle) SDL_DestroyWindow(static_cast<SDL_Window*>(handle));
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(handle)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    if (on && !IsFullscreen()) windowed = Windowed();
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(handle), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::LoadIcon() {
    for (const char* size : {"64", "256", "128", "32", "16"}) {
        const std::string path = DataFolder::PathOf(std::string("Icons/icon-") + size + ".png");
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (!pixels) continue;
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            SDL_SetWindowIcon(static_cast<SDL_Window*>(handle), icon);
            SDL_FreeSurface(icon);
        }
        stbi_image_free(pixels);
        return;
    }
}

WindowGeometry Window::Windowed() const {
    if (IsFullscreen()) return windowed;
    // SDL gives the client area's corner; a window is placed by its frame's.
    WindowGeometry now;
    SDL_GetWindowPosition(static_cast<SDL_Window*>(handle), &now.x, &now.y);
    SDL_GetWindowSize(static_cast<SDL_Window*>(handle), &now.width, &now.height);
    const WindowBorders frame = Borders();
    now.x -= frame.left;
    now.y -= frame.top;
    return now;
}
