#pragma once
// The catalogue's name list (assets/Art/catalogue.txt): every picture the game names, with
// its frame count and size. One entry a line:
//   sprite NAME WxH
//   list NAME FRAMES WxH
#include <string>
#include <vector>

#include "tools/art/art_error.h"
#include "tools/art/sprite_set.h"

namespace art {

struct CatalogueEntry {
    std::string name;
    bool isList = false;
    int frames = 1;
    int width = 0;
    int height = 0;
    SourceRef where;
};

std::vector<CatalogueEntry> LoadCatalogue(const std::string& path);
std::vector<CatalogueEntry> ParseCatalogue(const std::string& text, const std::string& fileName);

// One line per fault: a name without a picture, or one of the wrong kind, frame count or
// size. Empty when the set is complete.
std::vector<std::string> CheckCatalogue(const std::vector<CatalogueEntry>& entries, const SpriteSet& set);

} // namespace art
