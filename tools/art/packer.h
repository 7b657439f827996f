#pragma once
// Packs the sprite set into RGBA atlases with the region, pivot and list data the engine
// reads (Textures/<atlas>.png + <atlas>.atlas.json), and writes the standalone pictures of
// the "icons" atlas as Icons/<name>.png. Output depends only on the inputs: same sources,
// same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/palette.h"
#include "tools/art/sprite_set.h"

namespace art {

struct OutputFile {
    std::string path;  // relative to the data folder, e.g. "Textures/sprites.png"
    std::vector<uint8_t> bytes;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

RgbaImage ToRgba(const Canvas& c, const Palette& palette);
std::vector<uint8_t> EncodePng(const RgbaImage& image);

// Every file the data folder gets from the set, in a fixed order.
std::vector<OutputFile> Pack(const SpriteSet& set, const Palette& palette);

// Writes the files under `dataDir`, creating folders; throws on a write failure.
void WriteFiles(const std::vector<OutputFile>& files, const std::string& dataDir);

} // namespace art
