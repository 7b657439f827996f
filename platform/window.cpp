#include "platform/window.h"

#include <algorithm>

#include <SDL.h>
#include <stb_image.h>

#include "platform/data_folder.h"
#include "platform/log.h"

bool Window::StartSdl(bool headless) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // or one swipe arrives twice
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest, before any texture
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (headless ? 0 : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(systems) != 0) {
        Log("SDL cannot start: %s", SDL_GetError());
        return false;
    }
    return true;
}

void Window::StopSdl() { SDL_Quit(); }

std::unique_ptr<Window> Window::Open(const WindowDesc& desc) {
    int scale = desc.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 1280, 720};
        if (desc.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
        scale = std::max(1, std::min((usable.w - 32) / desc.viewWidth, (usable.h - 64) / desc.viewHeight));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, desc.viewWidth * scale,
                                          desc.viewHeight * scale, flags);
    if (!window) {
        Log("the window cannot be opened: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, desc.viewWidth, desc.viewHeight);
    std::unique_ptr<Window> result(new Window());
    result->handle = window;
    return result;
}

Window::~Window() {
    if (handle) SDL_DestroyWindow(static_cast<SDL_Window*>(handle));
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(handle)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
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
