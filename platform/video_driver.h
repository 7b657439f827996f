#pragma once
// Which of SDL's video drivers the game asks for, from the session it runs in.

#include <string>

struct VideoSession {
    bool headless = false;
    std::string userDriver;      // SDL_VIDEODRIVER as the user set it; empty: not set
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty: no Wayland session
    bool forceX11 = false;       // the player asked for X11 (XWayland under Wayland)
};

// The driver list to hand SDL ("dummy", "wayland,x11", "x11"), or empty to keep SDL's own
// order. The user's SDL_VIDEODRIVER always wins; a Wayland session tries Wayland first and
// falls back to X11, since SDL 2 on its own picks X11 through XWayland.
std::string ChooseVideoDrivers(const VideoSession& session);
