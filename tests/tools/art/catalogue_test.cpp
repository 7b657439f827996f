// Completeness: every name of the catalogue's list has a picture with the frame count its
// scenes need; and the check itself reports what is missing or miscounted.
#include <gtest/gtest.h>

#include <algorithm>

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

namespace art {
namespace {

// The warning colour belongs to hazards alone, so a player never mistakes a gem, an enemy
// or a piece of ground for something that kills.
TEST(ArtDirection, HazardColoursOnlyOnHazards)
{
    ArtSources art = LoadArt(DIPFLUX_ASSETS_DIR);
    std::vector<uint8_t> hazard;
    for (const char* name : {"hazardDark", "hazard", "hazardLight"})
        hazard.push_back(static_cast<uint8_t>(art.palette.Find(name)));
    // Hazards, the shooter's muzzle flash (the bullet leaving it) and the debug pictures.
    const std::vector<std::string> allowed = {"spike", "saw", "mine", "bullet", "shooterShoot", "texTest", "marker"};
    auto usesHazard = [&](const SpriteDef& d) {
        for (const Canvas& c : d.drawings)
            for (int y = 0; y < c.Height(); ++y)
                for (int x = 0; x < c.Width(); ++x)
                    if (std::find(hazard.begin(), hazard.end(), c.At(x, y)) != hazard.end())
                        return true;
        return false;
    };
    for (const SpriteDef& d : art.set.Defs()) {
        bool isHazard = std::any_of(allowed.begin(), allowed.end(),
                                    [&](const std::string& a) { return d.name.rfind(a, 0) == 0; });
        EXPECT_TRUE(isHazard || !usesHazard(d)) << d.name << " uses the hazard colour";
    }
}

} // namespace
} // namespace art
