#pragma once
// FrontEndRoute: what the front end remembers between its scenes, once per process: whether
// the story movie was seen (it plays before the first game only), the scene the next movie
// leads to, and the scene the settings screen goes back to. Read and set through TitleUI,
// MovieUI and SettingsUI; each Reset puts its own part back.

#include <string>

struct FrontEndRoute {
    bool storySeen = false;
    std::string afterMovie = "Main";
    std::string settingsBack = "Title";

    // Process-wide: one front end per process.
    static FrontEndRoute shared;
};
