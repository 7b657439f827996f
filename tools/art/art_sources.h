#pragma once
// Gathers every picture of the game: the palette file, the text grids under assets/Art
// (in file-name order) and then the drawing programs of each family (draw/).
#include <string>

#include "tools/art/palette.h"
#include "tools/art/sprite_set.h"

namespace art {

struct ArtSources {
    Palette palette;
    SpriteSet set;
};

// `assetsDir` is the repository's assets/ folder (it holds "palette" and "Art/").
ArtSources LoadArt(const std::string& assetsDir);

} // namespace art
