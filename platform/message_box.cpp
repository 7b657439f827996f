/*
 * Shows a modal SDL error box without a parent window and logs SDL's reason on failure.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include "platform/log.h"

bool ShowErrorBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
        Log("no message box: %s", SDL_GetError());
        return false;
    }
    return true;
}
