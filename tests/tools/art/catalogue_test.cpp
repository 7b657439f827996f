// Completeness: every name of the catalogue's list has a picture with the frame count its
// scenes need; and the check itself reports what is missing or miscounted.
#include <gtest/gtest.h>

#include "tools/art/art_sources.h"
#include "tools/art/catalogue.h"
#include "tools/art/grid_reader.h"

namespace art {
namespace {

TEST(Catalogue, EveryNameOfTheGameHasItsPicture)
{
    ArtSources art = LoadArt(DIPFLUX_ASSETS_DIR);
    auto entries = LoadCatalogue(std::string(DIPFLUX_ASSETS_DIR) + "/Art/catalogue.txt");
    ASSERT_FALSE(entries.empty());
    for (const std::string& fault : CheckCatalogue(entries, art.set))
        ADD_FAILURE() << fault;
}

TEST(Catalogue, ReportsMissingMiscountedAndMisshapenPictures)
{
    Palette palette = Palette::Parse("ink k #000000\n", "palette");
    SpriteSet set;
    GridReader(palette, set).ReadText("list walk 2 1x1\nframe hold 2\nk\nsprite dot 1x1\nk\n", "art.grid");
    auto entries = ParseCatalogue(
        "list walk 3 1x1\n"   // 2 frames drawn
        "list dot 1 1x1\n"    // a single sprite, not a list
        "sprite gem 1x1\n",   // not drawn
        "catalogue.txt");
    std::vector<std::string> faults = CheckCatalogue(entries, set);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "catalogue.txt:1: 'walk' has 2 frames, its scenes need 3 (picture at art.grid:1)");
    EXPECT_EQ(faults[1], "catalogue.txt:2: 'dot' should be a list (picture at art.grid:4)");
    EXPECT_EQ(faults[2], "catalogue.txt:3: 'gem' has no picture");
}

TEST(Catalogue, RejectsBrokenLines)
{
    EXPECT_THROW(ParseCatalogue("list walk x 16x16\n", "c"), ArtError);
    EXPECT_THROW(ParseCatalogue("sprite walk 16by16\n", "c"), ArtError);
    EXPECT_THROW(ParseCatalogue("sprite a 1x1\nsprite a 1x1\n", "c"), ArtError);
}

} // namespace
} // namespace art
