/*
 * Asks SDL for the per-user folder and copies the path into a string, so SDL's buffer can be freed
 * before returning.
 */
#include "platform/user_folder.h"

#include <SDL.h>

namespace {
constexpr const char* MAKER = "Quillet";
constexpr const char* GAME = "Dip Flux";
}  // namespace

std::string UserDataFolder() {
    char* path = SDL_GetPrefPath(MAKER, GAME);
    if (!path) {
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}
