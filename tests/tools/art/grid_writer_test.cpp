// A picture written as grid text reads back as the same drawings in the same frame order,
// repeats and holds included: the way generated pictures become hand-edited sources.
#include <gtest/gtest.h>

#include "tools/art/grid_reader.h"
#include "tools/art/grid_writer.h"

namespace art {
namespace {

TEST(GridWriter, RoundTripKeepsDrawingsOrderAndPivot)
{
    Palette palette = Palette::Parse("ink k #000000\nwhite w #ffffff\n", "palette");
    SpriteSet original;
    GridReader(palette, original).ReadText(
        "list wait 7 2x1 pivot 0.25 0\n"
        "frame hold 3\nkw\n"
        "frame\nwk\n"
        "frame copy 0 hold 2\n"
        "frame copy 1\n"
        "sprite dot 1x1\nw\n", "a.grid");
    std::string text;
    for (const SpriteDef& d : original.Defs())
        text += WriteGrid(d, palette);

    SpriteSet again;
    GridReader(palette, again).ReadText(text, "b.grid");
    ASSERT_EQ(again.Defs().size(), original.Defs().size());
    for (size_t i = 0; i < original.Defs().size(); ++i) {
        const SpriteDef& a = original.Defs()[i];
        const SpriteDef& b = again.Defs()[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.order, a.order) << a.name;
        EXPECT_TRUE(b.drawings == a.drawings) << a.name;
        EXPECT_EQ(b.pivotX, a.pivotX);
        EXPECT_EQ(b.pivotY, a.pivotY);
    }
    EXPECT_EQ(original.Find("wait")->order, (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(original.Find("wait")->drawings.size(), 2u) << "a plain copy shows the same drawing";
}

} // namespace
} // namespace art
