#include "platform/desktop_bridge.h"

#include <SDL.h>

#include "platform/web_host.h"

namespace {

bool Fail(const char* why, std::string* error) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool SetClipboardText(const std::string& text, std::string* error) {
    if (WebHost::InBrowser()) return WebHost::SetClipboard(text, error);  // SDL has none there
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Fail("no window system (headless run)", error);
    if (SDL_SetClipboardText(text.c_str()) != 0) return Fail(SDL_GetError(), error);
    return true;
}

bool OpenUrlInBrowser(const std::string& url, std::string* error) {
    if (WebHost::InBrowser()) return WebHost::OpenInNewTab(url, error);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Fail("no window system (headless run)", error);
    if (SDL_OpenURL(url.c_str()) != 0) return Fail(SDL_GetError(), error);
    return true;
}
