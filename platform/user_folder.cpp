#include "platform/user_folder.h"

#include <SDL.h>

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
    SDL_free(path);
    return folder;
}
