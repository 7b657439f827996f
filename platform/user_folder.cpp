/*
 * Gives the player's data folder in two ways: one asks the web host and then SDL, which creates
 * the folder, and the other only joins a path from environment variables.
 */
#include "platform/user_folder.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/web_host.h"

namespace {
constexpr const char* MAKER = "Quillet";
constexpr const char* GAME = "Dip Flux";
}  // namespace

std::string UserDataFolder() {
    if (std::string web = WebHost::UserFolder(); !web.empty()) return web;
    char* path = SDL_GetPrefPath(MAKER, GAME);
    if (!path) {
        return {};
    }
    std::string folder(path);
    // SDL hands over ownership of the string, so it is copied before being freed here.
    SDL_free(path);
    return folder;
}

// As SDL_GetPrefPath names it on Linux: $XDG_DATA_HOME, else $HOME/.local/share.
std::string UserDataFolderName() {
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        base = data;
    } else if (const char* home = std::getenv("HOME")) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    if (!base.empty() && base.back() != '/') base += '/';
    return base + MAKER + "/" + GAME + "/";
}
