#pragma once
// What a drawing program sees: the palette by colour name, new pictures, earlier pictures,
// and the calls that add sprites and lists to the set with the program's own source line.
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

#include "tools/art/palette.h"
#include "tools/art/sprite_set.h"

namespace art {

struct Pivot {
    float x = 0.5f;
    float y = 0.5f;
};

class Studio {
public:
    Studio(const Palette& palette, SpriteSet& set) : palette(palette), set(set) {}

    // A palette colour by name; a missing name is an error at the caller's line.
    uint8_t C(const std::string& name, std::source_location at = std::source_location::current()) const;

    void Sprite(const std::string& name, const Canvas& drawing, Pivot pivot = {}, const std::string& atlas = "sprites",
                std::source_location at = std::source_location::current());
    // A list showing each drawing for `hold` frame updates in turn.
    void List(const std::string& name, const std::vector<Canvas>& drawings, int hold = 1, Pivot pivot = {},
              const std::string& atlas = "sprites", std::source_location at = std::source_location::current());
    // A list with an explicit frame order (drawing index per frame update).
    void ListOrdered(const std::string& name, const std::vector<Canvas>& drawings, const std::vector<int>& order,
                     Pivot pivot = {}, const std::string& atlas = "sprites",
                     std::source_location at = std::source_location::current());

    // A list of one frame per drawing whose sprites carry their own names.
    void ListNamed(const std::string& name, const std::vector<Canvas>& drawings, const std::vector<std::string>& names,
                   Pivot pivot = {}, std::source_location at = std::source_location::current());

    // Drawing i of an earlier picture; a missing one is an error at the caller's line.
    const Canvas& Get(const std::string& name, int i = 0,
                      std::source_location at = std::source_location::current()) const;
    const SpriteDef& Def(const std::string& name, std::source_location at = std::source_location::current()) const;
    // Every drawing of `d` with colours exchanged pairwise (names) and optionally mirrored.
    std::vector<Canvas> Recolour(const std::vector<Canvas>& drawings,
                                 std::initializer_list<std::pair<const char*, const char*>> swaps,
                                 bool flipY = false, std::source_location at = std::source_location::current()) const;

    // A small picture typed as rows of palette characters ('.' transparent).
    Canvas Rows(const std::vector<std::string>& rows, std::source_location at = std::source_location::current()) const;

    const Palette& Colours() const { return palette; }

private:
    static SourceRef Ref(const std::source_location& at) { return {at.file_name(), static_cast<int>(at.line())}; }

    const Palette& palette;
    SpriteSet& set;
};

} // namespace art
