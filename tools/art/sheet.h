#pragma once
// The contact sheet: every sprite and list as a card (its name and frame count written with
// the game's own 8x8 font, then its drawings in a row) on a neutral background, cards
// flowing left to right, grouped by atlas.
#include <string>
#include <vector>

#include "tools/art/packer.h"

namespace art {

struct SheetOptions {
    int scale = 1;           // whole-number enlargement, nearest neighbour
    std::string only;        // when set, only pictures whose name starts with one of these (commas)
    int width = 1024;        // sheet width before scaling
};

RgbaImage DrawSheet(const SpriteSet& set, const Palette& palette, const SheetOptions& options);

// The prefixes of options.only (commas) that start no picture's name: each is an error.
std::vector<std::string> UnknownPrefixes(const SpriteSet& set, const std::string& only);

} // namespace art
