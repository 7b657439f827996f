#include "gfx/sprite_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/lib.h"
#include "gfx/temp_text.h"
#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/template.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"

namespace {

using H = SpriteText::AlignHoriz;
using V = SpriteText::AlignVert;

// A font of 53 blank 8 x 8 cells under the bitmap font's name, and a 6 x 6 picture with its
// pivot in the corner for inserts.
class SpriteTextTest : public ::testing::Test {
protected:
    // The cells share one image and have the same size, so layout numbers depend on the 8 x 8 cell
    // alone and glyphs can be told apart by their sprite pointer, not by their pixels.
    void SetUp() override {
        CaptureLog(logLines);
        Sprites::Reset();
        const int image = Sprites::AddImage("font", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
        std::vector<std::string> names;
        for (int i = 0; i < 53; ++i) {
            Sprite cell;
            cell.name = "cell" + std::to_string(i);
            cell.image = image;
            cell.w = cell.h = 8;
            Sprites::AddSprite(cell);
            names.push_back(cell.name);
        }
        // The order of the names is the order of the font's cells, which the character table test
        // relies on.
        Sprites::AddList(Lib::SMALL_FONT, names);
        Sprite picture;
        picture.name = "picture";
        picture.image = image;
        picture.w = picture.h = 6;
        // Most sprites here keep the default pivot; this one is placed by its corner, so the
        // insert test can show that a picture is shifted to sit centred in its slot.
        picture.pivotX = picture.pivotY = 0;
        insert = Sprites::AddSprite(picture);
        // Needed before a template with a SpriteText tag is parsed.
        SpriteText::RegisterTemplatePart();
    }
    void TearDown() override {
        LogOutput::Reset();
        Sprites::Reset();
    }

    SpriteText* Make() { return scene.Create("text")->Add<SpriteText>(); }

    // "char" + position for every glyph of every line, in order, as "x,y".
    static std::vector<std::string> Places(const SpriteText& text) {
        // Spaces have no object and are skipped, so a space shows up only as a wider gap before
        // the next glyph. The fixed five-character start of the object's name is cut off, leaving
        // the character and its index, as in h0. The %g format drops trailing zeros, so 4.0 reads
        // as 4.
        std::vector<std::string> out;
        for (int i = 0; i < text.LineCount(); ++i) {
            for (const SceneObject* glyph : text.GetLine(i).entries) {
                if (!glyph) continue;
                const Vec3 p = glyph->LocalPosition();
                char buffer[48];
                std::snprintf(buffer, sizeof buffer, "%s@%g,%g", glyph->name.c_str() + 5, double(p.x), double(p.y));
                out.push_back(buffer);
            }
        }
        return out;
    }
    // Line texts are as laid out, not as given: lower-cased, with unknown characters turned into
    // spaces and break characters left out.
    static std::vector<std::string> LineTexts(const SpriteText& text) {
        std::vector<std::string> out;
        for (int i = 0; i < text.LineCount(); ++i) out.push_back(text.GetLine(i).text);
        return out;
    }

    Scene scene;
    std::vector<std::string> logLines;
    const Sprite* insert = nullptr;
};

// One row of a layout table, used by the alignment test and the wrap test. The wrap test does not
// apply the tracking field, so its rows leave it at 0.
struct LayoutCase {
    const char* what;
    const char* text;
    float tracking;
    H horiz;
    V vert;
    float border;
    std::vector<std::string> places;  // glyph character and index in the text @ centre
    std::vector<std::string> lines;
};

// Layout in the default 48 x 16 box: alignment, tracking, spaces, breaks, unknown characters.
TEST_F(SpriteTextTest, LaysOutGlyphsByAlignmentTrackingAndSpaces) {
    // The box runs from -24 to 24 and from 8 down to -8, so the first glyph is centred at -24 + 4
    // = -20 and 8 - 4 = 4. Tracking 2 puts the next at -20 + 8 + 2 = -10. With border 2, right and
    // bottom, the last glyph ends at 22 and is centred at 18, -2. Centred "ab" with tracking 1 is
    // 17 wide: its start, -8.5, rounds to -8, giving centres -4 and 5.
    const LayoutCase cases[] = {
        {"lower-cased, from the left edge and the top", "Hi!", 0, H::LEFT, V::TOP, 0,
         {"h0@-20,4", "i1@-12,4", "!2@-4,4"}, {"hi!"}},
        {"tracking between adjacent glyphs", "ab", 2, H::LEFT, V::TOP, 0, {"a0@-20,4", "b1@-10,4"}, {"ab"}},
        {"a space adds 4 and no tracking", "a b", 2, H::LEFT, V::TOP, 0, {"a0@-20,4", "b2@-8,4"}, {"a b"}},
        {"unknown characters are spaces", "a#&b", 0, H::LEFT, V::TOP, 0, {"a0@-20,4", "b3@-4,4"}, {"a  b"}},
        {"a bar breaks the line", "a|b", 0, H::LEFT, V::TOP, 0, {"a0@-20,4", "b2@-20,-4"}, {"a", "b"}},
        {"line feed and carriage return break too", "a\r\nb", 0, H::LEFT, V::TOP, 0,
         {"a0@-20,4", "b3@-20,-12"}, {"a", "", "b"}},
        {"centred both ways", "ab", 0, H::CENTER, V::CENTER, 0, {"a0@-4,0", "b1@4,0"}, {"ab"}},
        {"a half rounds to even", "ab", 1, H::CENTER, V::CENTER, 0, {"a0@-4,0", "b1@5,0"}, {"ab"}},
        {"right and bottom inside the border", "ab", 0, H::RIGHT, V::BOTTOM, 2, {"a0@10,-2", "b1@18,-2"}, {"ab"}},
        {"border on the left and top", "a", 0, H::LEFT, V::TOP, 3, {"a0@-17,1"}, {"a"}},
        {"two centred lines of different widths", "abc|d", 0, H::CENTER, V::CENTER, 0,
         {"a0@-8,4", "b1@0,4", "c2@8,4", "d4@0,-4"}, {"abc", "d"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteText* text = Make();
        // The fields are set before SetText, since that call does the layout.
        text->tracking = c.tracking;
        text->alignHoriz = c.horiz;
        text->alignVert = c.vert;
        text->border = c.border;
        text->SetText(c.text);
        EXPECT_EQ(Places(*text), c.places);
        EXPECT_EQ(LineTexts(*text), c.lines);
    }
}

// Word wrap in the 48-wide box: a word moves whole to the next line; a word wider than the
// box is cut before the glyph that does not fit.
TEST_F(SpriteTextTest, WordWrapMovesTheWordOrCutsAWordWiderThanTheBox) {
    // The box holds six 8-wide glyphs; a seventh would end at 56. In "ab cd ef gh" the first two
    // words and their spaces take 16 + 4 + 16 + 4 = 40, so "ef" would end at 56 and moves down,
    // while the space stays on the first line. Centring leaves that space out: "ab cd" is 36 wide
    // and starts at -18. A border of 8 on both sides leaves 32, room for four glyphs.
    const LayoutCase cases[] = {
        {"a 7-glyph word breaks before its seventh glyph", "abcdefg", 0, H::LEFT, V::TOP, 0,
         {"a0@-20,4", "b1@-12,4", "c2@-4,4", "d3@4,4", "e4@12,4", "f5@20,4", "g6@-20,-4"}, {"abcdef", "g"}},
        {"the word being read moves", "ab cd ef gh", 0, H::LEFT, V::TOP, 0,
         {"a0@-20,4", "b1@-12,4", "c3@0,4", "d4@8,4", "e6@-20,-4", "f7@-12,-4", "g9@0,-4", "h10@8,-4"},
         {"ab cd ", "ef gh"}},
        {"a centred line is as wide as its words, not its trailing space", "ab cd ef", 0, H::CENTER, V::TOP, 0,
         {"a0@-14,4", "b1@-6,4", "c3@6,4", "d4@14,4", "e6@-4,-4", "f7@4,-4"}, {"ab cd ", "ef"}},
        {"the border narrows the box", "abcde", 0, H::LEFT, V::TOP, 8,
         {"a0@-12,-4", "b1@-4,-4", "c2@4,-4", "d3@12,-4", "e4@-12,-12"}, {"abcd", "e"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteText* text = Make();
        text->wordWrap = true;
        text->alignHoriz = c.horiz;
        text->alignVert = c.vert;
        text->border = c.border;
        text->SetText(c.text);
        EXPECT_EQ(Places(*text), c.places);
        EXPECT_EQ(LineTexts(*text), c.lines);
        // Each line counts 8, the height of a cell, even where the lines no longer fit in the box.
        EXPECT_FLOAT_EQ(text->LineHeightsTotal(), 8.0f * float(c.lines.size()));
    }
    // Wrapping is off by default, so the seven glyphs run past the right edge on one line.
    SpriteText* off = Make();
    off->SetText("abcdefg");
    EXPECT_EQ(LineTexts(*off), std::vector<std::string>{"abcdefg"}) << "no wrap when it is off";
}

// "~N~" places picture N of spriteInserts, untinted and centred in its slot; every other
// form places nothing or reads as text.
TEST_F(SpriteTextTest, TildeInsertsPlacePicturesAndIgnoreBadForms) {
    // Differs from the layout rows in its inserts flag, because the same "a~0~b" reads differently
    // with and without pictures.
    struct Case {
        const char* what;
        const char* text;
        bool inserts;
        std::vector<std::string> places;
        std::vector<std::string> lines;
    };
    // The 6-wide picture's slot centre is -24 + 8 + 3 = -13; its corner pivot moves it by -3.
    const Case cases[] = {
        {"a picture between glyphs", "a~0~b", true, {"a0@-20,4", "~1@-16,1", "b4@-6,4"}, {"a~b"}},
        {"two tildes place nothing", "a~~b", true, {"a0@-20,4", "b3@-12,4"}, {"ab"}},
        {"a tilde before a letter is dropped", "a~xb", true, {"a0@-20,4", "x2@-12,4", "b3@-4,4"}, {"axb"}},
        {"an index past the pictures places nothing", "a~9~b", true, {"a0@-20,4", "b4@-12,4"}, {"ab"}},
        {"a huge index places nothing", "a~99999999999999999999999~b", true, {"a0@-20,4", "b26@-12,4"}, {"ab"}},
        {"without pictures a tilde is a space", "a~0~b", false, {"a0@-20,4", "02@-8,4", "b4@4,4"}, {"a 0 b"}},
        {"a last tilde is a space", "a~", true, {"a0@-20,4"}, {"a "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteText* text = Make();
        // A colour other than the default, so that an untinted picture can be told from a tinted
        // glyph.
        text->color = Colour{1, 0, 0, 1};
        // With the list left empty, both tildes in "a~0~b" are 4-wide spaces: a ends at -16, the 0
        // is centred at -8 and b at 4.
        if (c.inserts) text->spriteInserts = {insert};
        text->SetText(c.text);
        EXPECT_EQ(Places(*text), c.places);
        EXPECT_EQ(LineTexts(*text), c.lines);
        // Looking at the first line is enough, as none of these cases breaks.
        for (const SceneObject* glyph : text->GetLine(0).entries) {
            if (!glyph) continue;
            const UiImage* image = glyph->Get<UiImage>();
            const bool picture = image->sprite == insert;
            EXPECT_EQ(image->colour, picture ? Colour{} : text->color) << glyph->name;
        }
    }
}

// Glyph objects come from the text's own pool: laying out again makes no new objects, a
// shorter text parks the rest disabled, hiding disables every glyph.
TEST_F(SpriteTextTest, LayoutReusesItsPoolAndHidingDisablesGlyphs) {
    SpriteText* text = Make();
    text->SetText("hello");
    // Glyphs in use are direct children of the text, next to the pool object that holds the spare
    // ones.
    const int children = text->Object().ChildCount();
    EXPECT_EQ(children, 6) << "the pool and five glyphs";
    std::vector<const SceneObject*> first;
    for (const SceneObject* glyph : text->GetLine(0).entries) first.push_back(glyph);
    text->UpdateText();
    std::vector<const SceneObject*> second;
    for (const SceneObject* glyph : text->GetLine(0).entries) second.push_back(glyph);
    // The pool may hand its glyphs back in another order, so the pointers are sorted and compared
    // as a set.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
    text->SetText("hi");
    const SceneObject* pool = text->Object().FindChild("pool");
    ASSERT_NE(pool, nullptr);
    // Five glyphs were made and "hi" uses two, which leaves three parked.
    EXPECT_EQ(pool->ChildCount(), 3);
    EXPECT_FALSE(pool->Child(0)->Get<UiImage>()->Enabled());
    text->SetText("hello world");
    EXPECT_EQ(pool->ChildCount(), 0);
    // The space needs no object, so "hello world" takes ten glyphs: the five that exist and five
    // new ones. The extra child is the pool.
    EXPECT_EQ(text->Object().ChildCount(), 1 + 10) << "five more made for the longer text";

    text->SetVisible(false);
    for (const SceneObject* glyph : text->GetLine(0).entries) {
        // The entry for the space is null.
        if (glyph) {
            EXPECT_FALSE(glyph->Get<UiImage>()->Enabled());
        }
    }
    // A new layout takes glyphs from the pool again and must not switch them on while the text is
    // hidden.
    text->SetText("again");
    EXPECT_FALSE(text->GetLine(0).entries[0]->Get<UiImage>()->Enabled()) << "a hidden text stays hidden";
    text->SetVisible(true);
    EXPECT_TRUE(text->GetLine(0).entries[0]->Get<UiImage>()->Enabled());

    SpriteText* fresh = Make();
    scene.Create("stray", &fresh->Object());
    fresh->SetVisible(false);
    // The stray child is only marked destroyed at this point, so it can still be found at index 0;
    // there has been no flush.
    EXPECT_TRUE(fresh->Object().Child(0)->IsDestroyed()) << "hiding a text never laid out clears it";

    // The glyph's component depends on this flag: an image on a canvas, a sprite renderer in the
    // world. It is set before the layout that creates the glyph.
    SpriteText* world = Make();
    world->onCanvas = false;
    world->sortingLayerName = "fx";
    world->SetText("a");
    const SpriteRenderer* renderer = world->GetLine(0).entries[0]->Get<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr) << "in the world a glyph is a sprite renderer";
    EXPECT_EQ(renderer->sprite, SpriteText::Glyph('a'));
}

// The character table of the font, shared by every text.
TEST_F(SpriteTextTest, CharactersMapToTheirFontCells) {
    // Glyph returns the sprite itself, so the pointers are compared with the frames of the list
    // registered in SetUp.
    const SpriteList* font = Sprites::FindList(Lib::SMALL_FONT);
    const struct {
        // Upper case shares the lower-case cells: Z gives 25, the last of the letters that start
        // at 0.
        char c;
        int cell;
    } cases[] = {{'a', 0}, {'Z', 25}, {'0', 28}, {'9', 37}, {'%', 38}, {'@', 43}, {'\'', 44},
                 {'"', 45}, {'\\', 46}, {'-', 47}, {'/', 52}, {':', 26}, {'_', 27}};
    for (const auto& c : cases) EXPECT_EQ(SpriteText::Glyph(c.c), font->frames[size_t(c.cell)]) << c.c;
    // The bar and the tilde steer the layout and have no cell of their own; a space has none
    // either.
    for (const char c : {' ', '#', '~', '|', '^'}) EXPECT_EQ(SpriteText::Glyph(c), nullptr) << c;
}

// Templates build texts from their values; a bad alignment is logged with its line.
TEST_F(SpriteTextTest, TemplatesBuildTextsAndLogBadValues) {
    const auto doc = Template::Parse(R"(<Template><Object name="label">
  <SpriteText text="Go|on" alignHoriz="center" alignVert="middle" tracking="1"
              colour="0 0 1 1" rect="64 32"/>
</Object></Template>)", "label.xml");
    // Checked before Instantiate, since the bad value is reported while parsing. The line number
    // is that of the SpriteText tag, counted from the start of the string.
    EXPECT_EQ(logLines, std::vector<std::string>{
        "label.xml:2: alignVert=\"middle\" is not top, center or bottom; using the default"});
    SceneObject* object = doc->Instantiate(scene);
    const SpriteText* text = object->Get<SpriteText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(LineTexts(*text), (std::vector<std::string>{"go", "on"}));
    // The default for the bad value is top: in a box 32 high the first line is centred at 16 - 4 =
    // 12. Horizontally, "go" is centred with tracking 1, so its glyphs are at -4 and 5.
    EXPECT_EQ(Places(*text), (std::vector<std::string>{"g0@-4,12", "o1@5,12", "o3@-4,4", "n4@5,4"}));
    EXPECT_EQ(text->GetLine(0).entries[0]->Get<UiImage>()->colour, (Colour{0, 0, 1, 1}));
}

// TempText puts a centred, wrapped label over an interface object at the font size asked.
TEST_F(SpriteTextTest, TempTextLabelsOnlyInterfaceObjects) {
    SceneObject* button = scene.Create("button");
    button->Add<UiImage>()->size = {128, 64};
    // Size 16 is twice the 8-pixel cell, so the label is scaled by 2 and its box is the button's
    // 128 x 64 divided by 2. In 64 units "press start" would need 40 + 4 + 40 = 84 and "start now"
    // 40 + 4 + 24 = 68, so each word gets its own line.
    SpriteText* text = TempText::AddTo(*button, "press start now", Colour{1, 1, 1, 1}, 16);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Object().name, "textObj");
    EXPECT_EQ(text->Object().LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(text->rect, Vec2(64, 32)) << "the button's box in font units";
    EXPECT_EQ(LineTexts(*text), (std::vector<std::string>{"press ", "start ", "now"}));
    EXPECT_EQ(TempText::AddTo(*button, "x")->color, (Colour{0, 0, 0, 1})) << "black by default";

    // Has no UiImage, so it is refused: the result is null, no child object is left behind and the
    // refusal is the last line logged.
    SceneObject* plain = scene.Create("plain");
    EXPECT_EQ(CheapoText::AddTo(*plain, "x"), nullptr);
    EXPECT_EQ(plain->ChildCount(), 0);
    EXPECT_EQ(logLines.back(), "'plain' is not an interface object; no text added");
}

}  // namespace
