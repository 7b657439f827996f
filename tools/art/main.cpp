// dipflux-art: packs the game's pictures and shows them.
//   dipflux-art pack DATA_DIR          atlases into DATA_DIR/Textures, icons into DATA_DIR/Icons
//   dipflux-art list                   every sprite and list: NAME FRAMES WxH
//   dipflux-art sheet OUT.png [--scale N] [--only PREFIX]
//   dipflux-art preview OUT.png [--scale N]   a mock game screen made of the sprites
//   dipflux-art grid NAME...          prints pictures as grid source text
//   dipflux-art check                  the catalogue's names against the pictures
// Every command takes --assets DIR (default: the repository's assets/ folder). --help prints
// the usage (exit 0); a bad command line prints it on stderr (exit 2); a bad source or an
// unknown name exits 1.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/art/art_sources.h"
#include "tools/art/catalogue.h"
#include "tools/art/grid_writer.h"
#include "tools/art/packer.h"
#include "tools/art/preview.h"
#include "tools/art/sheet.h"

namespace {

int Usage(FILE* to = stderr)
{
    std::fprintf(to,
                 "usage: dipflux-art pack DATA_DIR | list | sheet OUT.png [--scale N] [--only PREFIX,...] |\n"
                 "                   preview OUT.png [--scale N] | grid NAME... | check\n"
                 "       options: --assets DIR (default %s)\n",
                 DIPFLUX_ASSETS_DIR);
    return to == stderr ? 2 : 0;
}

int Check(const art::ArtSources& art, const std::string& assetsDir)
{
    auto entries = art::LoadCatalogue(assetsDir + "/Art/catalogue.txt");
    auto faults = art::CheckCatalogue(entries, art.set);
    for (const std::string& f : faults)
        std::fprintf(stderr, "%s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    std::string assetsDir = DIPFLUX_ASSETS_DIR;
    art::SheetOptions sheet;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h")
            return Usage(stdout);
        if (a == "--assets" && hasValue)
            assetsDir = argv[++i];
        else if (a == "--scale" && hasValue)
            sheet.scale = std::max(1, std::min(8, std::atoi(argv[++i])));
        else if (a == "--only" && hasValue)
            sheet.only = argv[++i];
        else if (a.rfind("--", 0) == 0)
            return Usage();
        else
            args.push_back(a);
    }
    if (args.empty())
        return Usage();
    try {
        art::ArtSources art = art::LoadArt(assetsDir);
        const std::string& cmd = args[0];
        if (cmd == "pack" && args.size() == 2) {
            if (int rc = Check(art, assetsDir))
                return rc;
            art::WriteFiles(art::Pack(art.set, art.palette), args[1]);
        } else if (cmd == "list" && args.size() == 1) {
            for (const art::SpriteDef& d : art.set.Defs())
                std::printf("%s %d %dx%d\n", d.name.c_str(), d.FrameCount(), d.width, d.height);
        } else if (cmd == "sheet" && args.size() == 2) {
            const std::vector<std::string> unknown = art::UnknownPrefixes(art.set, sheet.only);
            for (const std::string& prefix : unknown)
                std::fprintf(stderr, "no picture's name starts with '%s'\n", prefix.c_str());
            if (!unknown.empty())
                return 1;
            art::WriteFiles({{args[1], art::EncodePng(art::DrawSheet(art.set, art.palette, sheet))}}, ".");
        } else if (cmd == "preview" && args.size() == 2) {
            art::RgbaImage image = art::ToRgba(art::DrawPreview(art.set), art.palette);
            art::RgbaImage big{image.width * sheet.scale, image.height * sheet.scale, {}};
            big.rgba.resize(static_cast<size_t>(big.width * big.height * 4));
            for (int y = 0; y < big.height; ++y)
                for (int x = 0; x < big.width; ++x)
                    std::copy_n(&image.rgba[static_cast<size_t>(((y / sheet.scale) * image.width + x / sheet.scale) * 4)], 4,
                                &big.rgba[static_cast<size_t>((y * big.width + x) * 4)]);
            art::WriteFiles({{args[1], art::EncodePng(big)}}, ".");
        } else if (cmd == "grid" && args.size() >= 2) {
            for (size_t i = 1; i < args.size(); ++i) {
                const art::SpriteDef* d = art.set.Find(args[i]);
                if (!d) {
                    std::fprintf(stderr, "no picture called '%s'\n", args[i].c_str());
                    return 1;
                }
                std::printf("%s\n", art::WriteGrid(*d, art.palette).c_str());
            }
        } else if (cmd == "check" && args.size() == 1) {
            return Check(art, assetsDir);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
