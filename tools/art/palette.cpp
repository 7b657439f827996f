/*
 * Turns palette text into a list of colours and two lookup tables, by name and by grid character,
 * which both give an index into that list. Load reads the file and hands its text to Parse, which
 * checks line after line and throws ArtError at the first bad one, so a caller never gets a
 * half-built palette. Pictures store these indices, so the order of the entries fixes the numbers.
 */
#include "tools/art/palette.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace art {

namespace {

// The digits are checked before anything is written, so rgba is untouched on failure and std::stoi
// cannot meet a sign or an 0x prefix. "#1A2B3C" gives 26, 43, 60 and alpha 255.
bool ParseHex(const std::string& text, std::array<uint8_t, 4>& rgba)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    for (int c = 0; c < 3; ++c)
        rgba[static_cast<size_t>(c)] =
            static_cast<uint8_t>(std::stoi(text.substr(1 + 2 * static_cast<size_t>(c), 2), nullptr, 16));
    rgba[3] = 255;
    return true;
}

} // namespace

Palette Palette::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArtError({path, 0}, "cannot read the palette file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

Palette Palette::Parse(const std::string& text, const std::string& fileName)
{
    Palette p;
    // Index 0 is taken before the first line is read, so an entry named clear fails as a duplicate
    // name.
    p.colours.push_back({"clear", '.', {0, 0, 0, 0}, {fileName, 0}});
    p.byName["clear"] = 0;
    p.byKey['.'] = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        SourceRef where{fileName, lineNo};
        // Splitting on whitespace also drops the carriage return that the binary read leaves on a
        // CRLF line.
        std::istringstream words(line);
        std::string name, key, hex, extra;
        if (!(words >> name) || name[0] == '#')
            continue;
        if (!(words >> key >> hex) || (words >> extra))
            throw ArtError(where, "a palette entry is NAME CHAR #RRGGBB");
        if (key.size() != 1 || key[0] == '#' || key[0] == '.')
            throw ArtError(where, "the grid character of '" + name + "' must be one character other than '.' and '#'");
        Colour c{name, key[0], {}, where};
        if (!ParseHex(hex, c.rgba))
            throw ArtError(where, "'" + hex + "' is not a colour #RRGGBB");
        if (p.byName.count(name))
            throw ArtError(where, "colour name '" + name + "' is used twice");
        if (p.byKey.count(c.key))
            throw ArtError(where, std::string("grid character '") + c.key + "' is used twice");
        // Size counts clear, so the file itself can add 31 colours.
        if (p.Size() >= MAX_COLOURS)
            throw ArtError(where, "more than 32 colours (clear included)");
        // Size before the push is the index the new colour will get, so both tables are filled
        // before colours grows.
        p.byName[name] = p.Size();
        p.byKey[c.key] = p.Size();
        p.colours.push_back(c);
    }
    return p;
}

int Palette::Find(const std::string& name) const
{
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

int Palette::FindKey(char key) const
{
    auto it = byKey.find(key);
    return it == byKey.end() ? -1 : it->second;
}

uint8_t Palette::Require(const std::string& name, const SourceRef& where) const
{
    int i = Find(name);
    if (i < 0)
        throw ArtError(where, "colour '" + name + "' is not in the palette");
    return static_cast<uint8_t>(i);
}

} // namespace art
