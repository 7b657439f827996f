/*
 * Reads the name list into entries and compares them with a sprite set. LoadCatalogue only fetches
 * the text and hands it to ParseCatalogue, which throws an ArtError at the first bad line.
 * CheckCatalogue instead gathers its faults, so one call reports them all. Each entry carries its
 * own line reference, so a fault found later can still point into the list.
 */
#include "tools/art/catalogue.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace art {

std::vector<CatalogueEntry> LoadCatalogue(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArtError({path, 0}, "cannot read the catalogue");
    std::stringstream text;
    text << in.rdbuf();
    return ParseCatalogue(text.str(), path);
}

std::vector<CatalogueEntry> ParseCatalogue(const std::string& text, const std::string& fileName)
{
    std::vector<CatalogueEntry> out;
    std::map<std::string, SourceRef> seen;
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and # lines are skipped, so the number matches the file.
        SourceRef where{fileName, ++n};
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string s; in >> s;)
            w.push_back(s);
        if (w.empty() || w[0][0] == '#')
            continue;
        CatalogueEntry e;
        e.where = where;
        std::string size;
        if (w[0] == "sprite" && w.size() == 3) {
            e.name = w[1];
            size = w[2];
        } else if (w[0] == "list" && w.size() == 4) {
            e.name = w[1];
            e.isList = true;
            size = w[3];
            // stoi throws on text without a leading number and on overflow; 0 sends both to the
            // same message as a count below 1.
            try {
                e.frames = std::stoi(w[2]);
            } catch (const std::exception&) {
                e.frames = 0;
            }
            if (e.frames < 1)
                throw ArtError(where, "'" + w[2] + "' is not a frame count");
        } else {
            throw ArtError(where, "an entry is 'sprite NAME WxH' or 'list NAME FRAMES WxH'");
        }
        if (std::sscanf(size.c_str(), "%dx%d", &e.width, &e.height) != 2 || e.width <= 0 || e.height <= 0)
            throw ArtError(where, "size '" + size + "' is not WxH");
        auto it = seen.find(e.name);
        if (it != seen.end())
            throw ArtError(where, "name '" + e.name + "' is used twice (first at " + it->second.Text() + ")");
        // Kept so that a second use of the name can quote the first; sprites and lists go into
        // this one map, so they cannot share a name.
        seen[e.name] = where;
        out.push_back(e);
    }
    return out;
}

std::vector<std::string> CheckCatalogue(const std::vector<CatalogueEntry>& entries, const SpriteSet& set)
{
    std::vector<std::string> faults;
    for (const CatalogueEntry& e : entries) {
        const SpriteDef* d = set.Find(e.name);
        std::string at = e.where.Text() + ": ";
        if (!d) {
            faults.push_back(at + "'" + e.name + "' has no picture");
            continue;
        }
        // Frame counts are compared only when the kind agrees, while the size is checked either
        // way, so one entry can add two faults. A single sprite is held to the default of 1 frame.
        if (d->isList != e.isList)
            faults.push_back(at + "'" + e.name + "' should be a " + (e.isList ? "list" : "single sprite") +
                             " (picture at " + d->where.Text() + ")");
        else if (d->FrameCount() != e.frames)
            faults.push_back(at + "'" + e.name + "' has " + std::to_string(d->FrameCount()) +
                             " frames, its scenes need " + std::to_string(e.frames) + " (picture at " +
                             d->where.Text() + ")");
        if (d->width != e.width || d->height != e.height)
            faults.push_back(at + "'" + e.name + "' is " + std::to_string(d->width) + "x" +
                             std::to_string(d->height) + ", the catalogue says " + std::to_string(e.width) +
                             "x" + std::to_string(e.height));
    }
    return faults;
}

} // namespace art
