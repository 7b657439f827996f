/*
 * Loads the palette first, because the grid reader and the studio both work with it, then lets
 * them fill one shared sprite set, grids before drawing programs.
 */
#include "tools/art/art_sources.h"

#include <algorithm>
#include <filesystem>

#include "tools/art/draw/families.h"
#include "tools/art/grid_reader.h"
#include "tools/art/studio.h"

namespace art {

ArtSources LoadArt(const std::string& assetsDir)
{
    namespace fs = std::filesystem;
    ArtSources out{Palette::Load((fs::path(assetsDir) / "palette").string()), {}};
    std::vector<std::string> grids;
    fs::path artDir = fs::path(assetsDir) / "Art";
    if (fs::is_directory(artDir))
        for (const auto& e : fs::directory_iterator(artDir))
            if (e.path().extension() == ".grid")
                grids.push_back(e.path().string());
    // A directory is listed in no fixed order, so sorting makes the reading order the same on
    // every run.
    std::sort(grids.begin(), grids.end());
    GridReader reader(out.palette, out.set);
    for (const std::string& g : grids)
        reader.ReadFile(g);
    Studio studio(out.palette, out.set);
    RunFamilies(studio);
    return out;
}

} // namespace art
