/*
 * Carries the window's state between runs: one function turns the command line and stored
 * preferences into engine options, the other writes the running window back under the same keys.
 * Full screen is decided for each run, size and place only for some.
 */
#include "app/window_state.h"

#include <cstdlib>
#include <cstring>

#include "util/stored_keys.h"
#include "platform/frame_loop.h"
#include "platform/preference_store.h"
#include "platform/window.h"

bool OnAHandheld() {
    // Steam sets these on the Steam Deck and in Big Picture mode, where a window makes no sense.
    for (const char* name : {"SteamDeck", "SteamTenfoot"}) {
        const char* value = std::getenv(name);
        // Unset, empty and "0" all count as no; "1" or other text counts as yes.
        if (value && *value && std::strcmp(value, "0") != 0) return true;
    }
    return false;
}

// --fullscreen wins even beside --windowed or a scale; without it, either one overrules both the
// handheld check and the stored flag.
void ApplyStoredWindow(const Options& options, EngineOptions& engineOptions) {
    // A scale is a window's: it asks for a window as --windowed does.
    engineOptions.fullscreen =
        options.fullscreen || (!options.windowed && options.scale == 0 &&
                               (OnAHandheld() || Prefs::GetInt(StoredKeys::FULLSCREEN, 0) == 1));
    engineOptions.scale = options.scale;
    // Size and place then stay as the caller set them.
    if (options.headless || options.scale > 0) return;
    engineOptions.windowWidth = Prefs::GetInt(StoredKeys::WINDOW_WIDTH, 0);
    engineOptions.windowHeight = Prefs::GetInt(StoredKeys::WINDOW_HEIGHT, 0);
    // Needs both keys, because the fallback 0 below is also a valid coordinate.
    engineOptions.windowPlaced = Prefs::HasKey(StoredKeys::WINDOW_X) && Prefs::HasKey(StoredKeys::WINDOW_Y);
    engineOptions.windowX = Prefs::GetInt(StoredKeys::WINDOW_X, 0);
    engineOptions.windowY = Prefs::GetInt(StoredKeys::WINDOW_Y, 0);
}

void StoreWindow(Engine& engine) {
    const Window* window = engine.GetWindow();
    if (!window || engine.Options().headless) return;
    const WindowGeometry windowed = window->Windowed();
    // Without a positive size, the previously stored size and place survive.
    if (windowed.width > 0 && windowed.height > 0) {
        Prefs::SetInt(StoredKeys::WINDOW_WIDTH, windowed.width);
        Prefs::SetInt(StoredKeys::WINDOW_HEIGHT, windowed.height);
        Prefs::SetInt(StoredKeys::WINDOW_X, windowed.x);
        Prefs::SetInt(StoredKeys::WINDOW_Y, windowed.y);
    }
    Prefs::SetInt(StoredKeys::FULLSCREEN, window->IsFullscreen() ? 1 : 0);
}
