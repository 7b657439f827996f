// Broken picture sources each fail with one error naming the file and the line at fault.
#include <gtest/gtest.h>

#include "tools/art/grid_reader.h"

namespace art {
namespace {

// Feeds broken grid and palette text to the parsers and checks that an ArtError comes out with the
// expected position and wording. The grid cases form a table that runs through one parameterised
// test body, where every run builds its own Palette and SpriteSet, so a name defined by one case
// cannot clash with another. The palette cases call Palette::Parse directly and loop over their
// own table, followed by a check of the limit on the number of colours.
const char* PALETTE = "ink k #000000\nwhite w #ffffff\n";

struct BrokenCase {
    const char* what;
    const char* source;
    const char* where;    // expected "file:line"
    const char* message;  // expected part of the message
};

class BrokenSource : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSource, FailsNamingFileAndLine)
{
    const BrokenCase& c = GetParam();
    Palette palette = Palette::Parse(PALETTE, "palette");
    SpriteSet set;
    GridReader reader(palette, set);
    try {
        reader.ReadText(c.source, "bad.grid");
        // FAIL returns from the test body and throws no ArtError, so a source that parses without
        // complaint is reported here and never reaches the message checks below.
        FAIL() << c.what << ": no error";
    } catch (const ArtError& e) {
        std::string text = e.what();
        // Searching backwards from position 0 can match nowhere but the start, so the text must
        // begin with, say, "bad.grid:3: error: ".
        EXPECT_EQ(text.rfind(std::string(c.where) + ": error: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, BrokenSource, testing::Values(
    BrokenCase{"colour outside the palette",
               "sprite dot 2x2\nkw\nkx\n", "bad.grid:3", "colour 'x' (column 2) is not in the palette"},
    BrokenCase{"row too narrow",
               "sprite dot 3x2\nkwk\nkw\n", "bad.grid:3", "is 2 wide; it should be 3"},
    BrokenCase{"too few rows",
               "sprite dot 2x3\nkw\nwk\nsprite other 1x1\nk\n", "bad.grid:4", "has 2 rows here; it is 3 high"},
    BrokenCase{"too many rows",
               "sprite dot 2x1\nkw\nwk\n", "bad.grid:3", "has more than 1 rows"},
    BrokenCase{"frame of a list of the wrong size",
               "list blink 2 2x2\nframe\nkw\nwk\nframe\nkww\nwk\n", "bad.grid:6", "is 3 wide"},
    BrokenCase{"list with a missing frame",
               "list blink 3 1x1\nframe hold 1\nk\nframe\nw\n", "bad.grid:1", "declares 3 frames but has 2 (a frame is missing)"},
    BrokenCase{"copy of a drawing the list lacks",
               "list blink 2 1x1\nframe\nk\nframe copy 4\n", "bad.grid:4", "has no drawing 4"},
    BrokenCase{"name used twice",
               "sprite dot 1x1\nk\n\nsprite dot 1x1\nw\n", "bad.grid:4", "name 'dot' is used twice (first at bad.grid:1)"},
    BrokenCase{"list frame name taken by a sprite",
               "sprite blink_0 1x1\nk\nlist blink 1 1x1\nframe\nw\n", "bad.grid:3", "'blink_0' is used twice"},
    BrokenCase{"derive from an unknown picture",
               "derive night from day\n", "bad.grid:1", "'day' is not defined"},
    BrokenCase{"map with a colour outside the palette",
               "map night ink>teal\n", "bad.grid:1", "colour 'teal' is not in the palette"},
    BrokenCase{"stray grid row",
               "kwk\n", "bad.grid:1", "unexpected 'kwk'"}));

TEST(PaletteFile, RejectsBadEntriesWithTheirLine)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"ink k #000000\nink j #ffffff\n", "palette:2: error: colour name 'ink' is used twice"},
        {"ink k #000000\nwhite k #ffffff\n", "palette:2: error: grid character 'k' is used twice"},
        {"ink k #00000\n", "palette:1: error: '#00000' is not a colour"},
        {"ink . #000000\n", "palette:1: error: the grid character of 'ink'"},
    };
    for (const Case& c : cases) {
        try {
            Palette::Parse(c.text, "palette");
            ADD_FAILURE() << c.text << ": no error";
        } catch (const ArtError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
    std::string big;
    // Characters run from 'A' (65) to code 96 and the names from c0 to c31, all different, so
    // neither duplicate rule can cause the throw.
    for (int i = 0; i < 32; ++i)
        big += "c" + std::to_string(i) + " " + static_cast<char>('A' + i) + " #101010\n";
    EXPECT_THROW(Palette::Parse(big, "palette"), ArtError) << "33 colours with clear";
}

} // namespace
} // namespace art
