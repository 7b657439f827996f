#pragma once
// Reads the text-grid sources of the pictures (*.grid). One character is one pixel, the
// character being a palette entry's key ('.' is transparent). Statements:
//
//   atlas NAME                              following pictures go into atlas NAME
//   map NAME FROM>TO FROM>TO ...            a named recolouring (colour names)
//   sprite NAME WxH [pivot PX PY] [outline] one drawing: H rows of W characters follow
//   list NAME FRAMES WxH [pivot PX PY] [outline]
//     frame [hold N]                        a drawing shown for N frame updates (default 1)
//     frame copy K [shift DX DY] [flipx] [flipy] [hold N]
//                                           drawing K of this list again, moved or mirrored
//   derive NAME from OTHER [map M] [flipx] [flipy] [pivot PX PY]
//                                           a copy of an earlier picture, recoloured by M
//
// A list must have exactly FRAMES frame updates. "outline" puts the dark outline colour
// round every drawing. Lines starting with '#' are comments.
#include <map>
#include <string>
#include <vector>

#include "tools/art/palette.h"
#include "tools/art/sprite_set.h"

namespace art {

using ColourMap = std::map<uint8_t, uint8_t>;

class GridReader {
public:
    GridReader(const Palette& palette, SpriteSet& set) : palette(palette), set(set) {}

    void ReadFile(const std::string& path);
    void ReadText(const std::string& text, const std::string& fileName);

private:
    const Palette& palette;
    SpriteSet& set;
    std::map<std::string, ColourMap> maps;
};

} // namespace art
