#pragma once
// Writes a picture back as grid text (the format GridReader reads), so that a drawn or
// generated picture can become a hand-edited grid source.
#include <string>

#include "tools/art/palette.h"
#include "tools/art/sprite_set.h"

namespace art {

std::string WriteGrid(const SpriteDef& def, const Palette& palette);

} // namespace art
