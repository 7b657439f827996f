// The digit counters of the HUD: padding and cutting, the font by length, the layouts
// with and without an icon, the value-of-total counter and the fixed-width counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/image_num.h"
#include "ui/score_ui.h"
#include "ui/total_ui.h"

namespace {

// Three fonts of ten digits; digit d of font f is named "fF-dD" and is 10 wide, 14 high.
struct Fonts {
    // All thirty sprites go into one flat list, font after font, so digit 5 of font 2 sits at 2 *
    // 10 + 5 = 25. The list is complete before Font hands out addresses into it; a later push_back
    // could move the sprites and leave those pointers dangling.
    Fonts() {
        for (int f = 0; f < 3; ++f) {
            for (int d = 0; d < 10; ++d) {
                Sprite s;
                s.name = "f" + std::to_string(f) + "-d" + std::to_string(d);
                s.w = 10;
                s.h = 14;
                store.push_back(s);
            }
        }
        icon.name = "icon";
        icon.w = 12;
        icon.h = 12;
        slash.name = "/";
        slash.w = 6;
        slashTotal.name = "/total";
        slashTotal.w = 6;
    }
    // The pointers refer to this object's own store, so they are good only while this Fonts lives
    // and its store keeps its size.
    std::vector<const Sprite*> Font(int f) const {
        std::vector<const Sprite*> font;
        for (int d = 0; d < 10; ++d) font.push_back(&store[size_t(f * 10 + d)]);
        return font;
    }
    std::vector<Sprite> store;
    Sprite icon, slash, slashTotal;
};

class ScoreUITest : public ::testing::Test {
protected:
    // Makes a fresh counter on its own scene object, with its fonts filled in but Create not yet
    // called, so that a test can first set the limits, alignment and icon that Create and the
    // drawing work from.
    template <class T>
    T& Counter(int fonts = 1) {
        SceneObject* o = scene.Create("counter");
        T* c = o->Add<T>();
        for (int f = 0; f < fonts; ++f) c->spriteLists.push_back(fonts_.Font(f));
        return *c;
    }
    // The icon hangs under the counter's own object, so its local position is measured from the
    // counter, as the layout test expects. The tests call this before Create.
    static UiImage* AddIcon(ScoreUI& c, const Sprite& sprite) {
        SceneObject* o = c.Object().GetScene().Create("icon", &c.Object());
        c.symbol = o->Add<UiImage>();
        c.symbol->sprite = &sprite;
        return c.symbol;
    }
    // The sprite names of the enabled digit images, in order.
    static std::vector<std::string> Shown(const std::vector<UiImage*>& images) {
        std::vector<std::string> names;
        for (const UiImage* img : images) {
            // Disabled images are skipped, so the result is what a player would see; an enabled
            // image without a sprite appears as "(none)" and fails the comparison instead of
            // crashing.
            if (img->Enabled()) names.push_back(img->sprite ? img->sprite->name : "(none)");
        }
        return names;
    }
    Scene scene;
    Fonts fonts_;
};

TEST_F(ScoreUITest, PadsToTheLeastDigitsAndCutsToTheImages) {
    struct Case {
        int minDigits, maxDigits, value;
        std::vector<std::string> shown;
    };
    // Padding fills with zeros on the left, so 7 with three digits reads 007. Cutting keeps the
    // leading digits: 123 in two places reads 12, not 23. A number between the limits, such as 40,
    // gets no padding and leaves its spare image disabled.
    const Case cases[] = {
        {3, 3, 7, {"f0-d0", "f0-d0", "f0-d7"}},
        {1, 2, 123, {"f0-d1", "f0-d2"}},
        {1, 3, 40, {"f0-d4", "f0-d0"}},
        {1, 2, -5, {"f0-d0"}},  // never negative
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        ScoreUI& c = Counter<ScoreUI>();
        c.minDigits = k.minDigits;
        c.maxDigits = k.maxDigits;
        c.Create();
        c.SetValue(k.value);
        EXPECT_EQ(Shown(c.numbers), k.shown);
        EXPECT_EQ(int(c.numbers.size()), k.maxDigits) << "one image per character place";
    }
}

TEST_F(ScoreUITest, LongerNumbersStepDownToTheNextFont) {
    const struct {
        int value;
        const char* first;
    } cases[] = {{7, "f0-d7"}, {12, "f0-d1"}, {123, "f1-d1"}, {1234, "f1-d1"}, {12345, "f2-d1"}, {123456, "f2-d1"}};
    // With digitsStepDown at 2, each two digits of length move on one font: lengths 1 and 2 use
    // font 0, 3 and 4 font 1, 5 and 6 font 2. The first sprite's name is enough to tell which font
    // was taken.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        ScoreUI& c = Counter<ScoreUI>(3);
        c.maxDigits = 6;
        c.digitsStepDown = 2;
        c.Create();
        c.SetValue(k.value);
        ASSERT_FALSE(Shown(c.numbers).empty());
        EXPECT_EQ(Shown(c.numbers).front(), k.first);
    }
}

TEST_F(ScoreUITest, LaysOutCentredOrAgainstAnEdge) {
    // Two digits 10 wide with tracking 2: 22 wide; an icon 12 wide adds 14.
    struct Case {
        const char* what;
        ScoreUI::Align align;
        bool icon;
        float offsetX;
        float firstCentre, lastCentre;
    };
    // Positions are centres, measured from the middle of a box 100 wide, whose edges are at -50
    // and 50. Against the left edge the first digit is at -50 + 5 = -45 and the next 10 + 2
    // further, at -33. On the right an icon moves both digits 14 inwards, from 33 and 45 to 19 and
    // 31.
    const Case cases[] = {
        {"centre, no icon", ScoreUI::Align::CENTER, false, 0, -6, 6},
        // Icon and digits together centred: the icon spans -18..-6, the digits -4..18.
        {"centre with icon", ScoreUI::Align::CENTER, true, 0, 1, 13},
        {"left edge", ScoreUI::Align::LEFT, false, 0, -45, -33},
        {"right edge", ScoreUI::Align::RIGHT, false, 0, 33, 45},
        {"right edge with offset", ScoreUI::Align::RIGHT, false, 3, 36, 48},
        {"right edge with icon: the icon's width and tracking short", ScoreUI::Align::RIGHT, true, 0, 19, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScoreUI& c = Counter<ScoreUI>();
        c.align = k.align;
        c.rt = Vec2(100, 14);
        c.offset = Vec3(k.offsetX, 0, 0);
        if (k.icon) AddIcon(c, fonts_.icon);
        c.Create();
        c.SetValue(42);
        EXPECT_FLOAT_EQ(c.numbers[0]->Object().LocalPosition().x, k.firstCentre);
        EXPECT_FLOAT_EQ(c.numbers[1]->Object().LocalPosition().x, k.lastCentre);
        if (k.icon && k.align == ScoreUI::Align::CENTER) {
            EXPECT_FLOAT_EQ(c.symbol->Object().LocalPosition().x, -12);
        }
        EXPECT_EQ(c.numbers[1]->size, Vec2(10, 14)) << "sized to the sprite";
    }
}

TEST_F(ScoreUITest, TheIconSurvivesANewSetOfDigits) {
    ScoreUI& c = Counter<ScoreUI>();
    UiImage* icon = AddIcon(c, fonts_.icon);
    c.Create();
    c.maxDigits = 4;
    // InitDigits builds the images again for the new maximum of four. The icon belongs to the same
    // counter object, so the rebuild has to replace the digits without destroying it.
    c.InitDigits();
    c.SetValue(1234);
    EXPECT_FALSE(icon->Object().IsDestroyed());
    EXPECT_EQ(Shown(c.numbers), (std::vector<std::string>{"f0-d1", "f0-d2", "f0-d3", "f0-d4"}));
}

TEST_F(ScoreUITest, HidingAndShowingAgainShowsTheUnpaddedLengthUntilTheNextDrawing) {
    ScoreUI& c = Counter<ScoreUI>();
    c.minDigits = 3;
    c.maxDigits = 3;
    UiImage* icon = AddIcon(c, fonts_.icon);
    c.Create();
    c.SetValue(7);
    c.SetVisible(false);
    EXPECT_TRUE(Shown(c.numbers).empty());
    EXPECT_FALSE(icon->Enabled());
    c.SetValue(8);
    EXPECT_TRUE(Shown(c.numbers).empty()) << "a hidden counter draws nothing";
    c.SetVisible(true);
    // Showing again enables as many images as the value has digits, one for 8, and does not apply
    // minDigits. The padding to three returns with the SetValue below, which draws the number
    // afresh.
    EXPECT_EQ(Shown(c.numbers).size(), 1u);
    EXPECT_TRUE(icon->Enabled());
    c.SetValue(9);
    EXPECT_EQ(Shown(c.numbers), (std::vector<std::string>{"f0-d0", "f0-d0", "f0-d9"}));
}

TEST_F(ScoreUITest, ColourAndASinglePicture) {
    ScoreUI& c = Counter<ScoreUI>();
    c.Create();
    c.SetValue(42);
    c.SetAlpha(0.5f);
    for (const UiImage* img : c.numbers) EXPECT_FLOAT_EQ(img->colour.a, 0.5f);
    c.offset = Vec3(4, 2, 0);
    // A single picture takes over the first image, placed at the counter's offset, and the
    // remaining digit images are disabled. The second one therefore still carries the alpha of 0.5
    // set earlier, which the last check relies on.
    c.SetImage(&fonts_.icon);
    EXPECT_EQ(Shown(c.numbers), (std::vector<std::string>{"icon"}));
    EXPECT_EQ(c.numbers[0]->Object().LocalPosition(), Vec3(4, 2, 0));
    c.SetColor(Colour{1, 0, 0, 1});
    EXPECT_EQ(c.numbers[0]->colour, (Colour{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(c.numbers[1]->colour.a, 0.5f) << "only the picture is recoloured";
}

TEST_F(ScoreUITest, AValueOfATotalSwitchesFontAndSeparatorWhenComplete) {
    struct Case {
        int value, total;
        std::vector<std::string> shown;
    };
    // A complete count, 3 of 3, takes the second font and separatorTotal; any other pair here
    // keeps the first font and the plain separator. Both halves are cut from the right, so 140
    // reads 14. Short numbers leave some of the five images disabled.
    const Case cases[] = {
        {3, 3, {"f1-d3", "/total", "f1-d3"}},
        {2, 3, {"f0-d2", "/", "f0-d3"}},
        {12, 140, {"f0-d1", "f0-d2", "/", "f0-d1", "f0-d4"}},  // each cut to two digits
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        TotalUI& c = Counter<TotalUI>(2);
        c.separator = &fonts_.slash;
        c.separatorTotal = &fonts_.slashTotal;
        c.offset = Vec3(0, 0, 5);
        c.Create();
        c.SetValue(k.value);
        // The sprites are compared only after both calls, because the choice of font and separator
        // depends on the value and the total together.
        c.SetTotal(k.total);
        EXPECT_EQ(int(c.numbers.size()), 5) << "2 x maxDigits + 1 images";
        EXPECT_EQ(Shown(c.numbers), k.shown);
        EXPECT_FLOAT_EQ(c.numbers[0]->Object().LocalPosition().z, 5) << "at the offset's depth";
    }
}

TEST_F(ScoreUITest, TheFixedWidthCounterDrawsOnlyWithTenDigits) {
    Fonts f;
    for (int digits : {10, 2}) {
        SCOPED_TRACE(digits);
        SceneObject* o = scene.Create("imageNum");
        ImageNum* n = o->Add<ImageNum>();
        n->numberSprites = f.Font(0);
        n->digits = digits;
        n->value = 42;
        n->Create();
        int drawn = 0;
        for (const UiImage* img : n->numbers) drawn += img->Enabled() ? 1 : 0;
        // At ten digits each image is drawn: 42 becomes eight zeros, then 4 and 2, with the last
        // digit in numbers[9]. The first centre is at -45 and the next 18 further right, at -27.
        // At two digits nothing is enabled, although 42 would fit.
        if (digits == 10) {
            EXPECT_EQ(drawn, 10);
            EXPECT_EQ(n->numbers[9]->sprite->name, "f0-d2");
            EXPECT_EQ(n->numbers[0]->sprite->name, "f0-d0");
            EXPECT_FLOAT_EQ(n->numbers[0]->Object().LocalPosition().x, -45);
            EXPECT_FLOAT_EQ(n->numbers[1]->Object().LocalPosition().x, -27);
            n->SetVisible(false);
            for (const UiImage* img : n->numbers) EXPECT_FALSE(img->Enabled());
        } else {
            EXPECT_EQ(drawn, 0);
        }
    }
}

}  // namespace
