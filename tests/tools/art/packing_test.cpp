// Packing: the atlas holds every drawing where its JSON says, lists keep their frame order,
// and the output is the same bytes every time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "tools/art/art_sources.h"
#include "tools/art/grid_reader.h"
#include "tools/art/packer.h"

namespace art {
namespace {

// Packs a small hand-written source, decodes the resulting PNG and atlas JSON, and checks that the
// pixels lie where the JSON says. A second test loads and packs the game's own art twice and
// compares the files byte for byte. The ink colour has three different channel values, so swapped
// channels would show up in the pixel checks.
const char* PALETTE = "ink k #102030\nwhite w #ffffff\n";
// The list's 3 frames come from a drawing held for 2 and a mirrored copy for 1, which gives two
// drawings, blink_0 and blink_1. The icon follows an "atlas icons" line and is expected as a file
// of its own.
const char* SOURCE =
    "sprite dot 2x1 pivot 0 1\n"
    "kw\n"
    "list blink 3 1x2\n"
    "frame hold 2\n"
    "k\n"
    "w\n"
    "frame copy 0 flipy\n"
    "atlas icons\n"
    "sprite icon-16 1x1\n"
    "w\n";

// The result points into the given vector, so it holds while that vector lives unchanged; an
// absent path gives null.
const OutputFile* FindFile(const std::vector<OutputFile>& files, const std::string& path)
{
    for (const OutputFile& f : files)
        if (f.path == path)
            return &f;
    return nullptr;
}

TEST(Packing, RegionsPivotsAndListsMatchThePixels)
{
    Palette palette = Palette::Parse(PALETTE, "palette");
    SpriteSet set;
    GridReader(palette, set).ReadText(SOURCE, "small.grid");
    std::vector<OutputFile> files = Pack(set, palette);

    ASSERT_NE(FindFile(files, "Icons/icon-16.png"), nullptr);
    const OutputFile* png = FindFile(files, "Textures/sprites.png");
    const OutputFile* meta = FindFile(files, "Textures/sprites.atlas.json");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(meta, nullptr);

    auto json = nlohmann::json::parse(meta->bytes.begin(), meta->bytes.end());
    EXPECT_EQ(json["format"], "dipflux-atlas 1");
    EXPECT_EQ(json["image"], "sprites.png");
    ASSERT_EQ(json["lists"].size(), 1u);
    EXPECT_EQ(json["lists"][0]["frames"], nlohmann::json({"blink_0", "blink_0", "blink_1"}));

    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the PNG stores, which the stride of 4 in
    // rgba relies on. The buffer belongs to the caller until stbi_image_free.
    stbi_uc* pixels = stbi_load_from_memory(png->bytes.data(), static_cast<int>(png->bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, json["width"]);
    EXPECT_EQ(h, json["height"]);
    auto rgba = [&](int x, int y) {
        const stbi_uc* p = pixels + (y * w + x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    std::map<std::string, nlohmann::json> sprites;
    // Keyed by name, so the checks do not depend on the order in which the packer places sprites.
    for (const auto& s : json["sprites"])
        sprites[s["name"]] = s;
    // These are dot, blink_0 and blink_1; the icon is not among them.
    ASSERT_EQ(sprites.size(), 3u);
    const auto& dot = sprites["dot"];
    EXPECT_EQ(dot["pivotX"], 0.0);
    EXPECT_EQ(dot["pivotY"], 1.0);
    int x = dot["x"], y = dot["y"];
    EXPECT_EQ(rgba(x, y), (std::array<int, 4>{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(rgba(x + 1, y), (std::array<int, 4>{255, 255, 255, 255}));
    // The transparent border keeps neighbours apart.
    EXPECT_EQ(rgba(x - 1, y)[3], 0);
    // The sprite is 2 wide, so x + 2 is the first column past its right edge.
    EXPECT_EQ(rgba(x + 2, y)[3], 0);
    const auto& flipped = sprites["blink_1"];
    // The source drawing is ink over white; flipped vertically, its top pixel is white, with red
    // 255 instead of 0x10.
    EXPECT_EQ(rgba(flipped["x"], flipped["y"])[0], 255) << "the copied drawing is mirrored";
    stbi_image_free(pixels);
}

TEST(Packing, TheGameArtPacksToIdenticalBytesTwice)
{
    // Loading twice as well as packing twice also catches an order that varies while the sources
    // are read.
    ArtSources first = LoadArt(DIPFLUX_ASSETS_DIR);
    ArtSources second = LoadArt(DIPFLUX_ASSETS_DIR);
    std::vector<OutputFile> a = Pack(first.set, first.palette);
    std::vector<OutputFile> b = Pack(second.set, second.palette);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].path, b[i].path);
        EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path << " differs between two packs";
    }
}

} // namespace
} // namespace art
