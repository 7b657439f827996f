#pragma once
// The palette every picture is drawn from: at most 32 named colours, each with the one
// character that stands for it in text grids. Entry 0 is always "clear" ('.', transparent).
//
// File format, one entry a line:   NAME CHAR #RRGGBB     ("#" starts a comment line)
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/art/art_error.h"

namespace art {

struct Colour {
    std::string name;
    char key = '.';
    std::array<uint8_t, 4> rgba{0, 0, 0, 0};
    SourceRef where;
};

class Palette {
public:
    static constexpr int MAX_COLOURS = 32;

    // Reads a palette file; throws ArtError naming file and line on a bad entry.
    static Palette Load(const std::string& path);
    static Palette Parse(const std::string& text, const std::string& fileName);

    int Size() const { return static_cast<int>(colours.size()); }
    const Colour& At(uint8_t index) const { return colours.at(index); }
    // Index of a named colour, or -1.
    int Find(const std::string& name) const;
    // Index of a grid character, or -1.
    int FindKey(char key) const;
    // Index of a named colour; a missing name is an error at `where`.
    uint8_t Require(const std::string& name, const SourceRef& where) const;

private:
    std::vector<Colour> colours;
    std::map<std::string, int> byName;
    std::map<char, int> byKey;
};

} // namespace art
