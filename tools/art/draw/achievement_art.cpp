// Achievement pictures: one medal per achievement with the thing it is about inside, its
// locked form in grey with a padlock, and the two plates a row of the achievements screen
// lies on, and the screen's ribbon.
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/art/draw/families.h"

namespace art {

namespace {

struct Medal {
    const char* name;  // after "achievement"
    std::vector<std::pair<const char*, int>> stamps;  // earlier pictures, drawing 0, side by side
};

const std::vector<Medal> MEDALS = {
    {"Gems25", {{"gemA", 0}}},
    {"Gems50", {{"gemA", 0}, {"gemA", 2}}},
    {"AllGems", {{"gemA", 0}, {"gemB", 0}}},
    {"Bats", {{"batA", 0}}},
    {"Shooters", {{"shooterA", 0}}},
    {"Runners", {{"runnerA", 0}}},
    {"Swap", {{"playerSwapDownA", 0}}},
    {"Ending", {{"playerWalkA", 0}}},
};

// Every opaque pixel of `from` painted in one colour (a silhouette).
Canvas Silhouette(const Canvas& from, uint8_t colour)
{
    Canvas c(from.Width(), from.Height());
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x)
            if (from.At(x, y) != 0)
                c.Set(x, y, colour);
    return c;
}

Canvas MedalPicture(const Studio& s, const Medal& m, bool locked)
{
    Canvas c(28, 28);
    c.Disc(14, 15, 13, 13, locked ? s.C("shade") : s.C("sandDark"));
    c.Disc(14, 14, 13, 13, locked ? s.C("mist") : s.C("gold"));
    c.Ring(14, 14, 11, 1, locked ? s.C("pale") : s.C("goldLight"));
    c.Disc(14, 14, 10, 10, locked ? s.C("shade") : s.C("indigo"));
    const int n = static_cast<int>(m.stamps.size());
    const int step = n > 1 ? 6 : 0;
    for (int i = 0; i < n; ++i) {
        const Canvas& picture = s.Get(m.stamps[size_t(i)].first, m.stamps[size_t(i)].second);
        const int x = 6 - step / 2 * (n - 1) + step * i;
        c.Stamp(locked ? Silhouette(picture, s.C("mist")) : picture, x, 6);
    }
    if (m.name == std::string("Ending") && !locked) {
        c.Fill(8, 20, 12, 1, s.C("white"));  // the ground line reached
    }
    if (locked) {
        // A padlock over the lower right of the medal.
        c.Stamp(s.Rows({".ppp.", "p...p", "p...p", "ppppp", "ppkpp", "ppkpp", "ppppp"}), 19, 17);
    }
    c.Outline(s.C("ink"));
    return c;
}

Canvas Plate(const Studio& s, bool locked)
{
    Canvas c(200, 36);
    c.Fill(1, 2, 198, 33, locked ? s.C("shade") : s.C("indigoDark"));
    c.Fill(1, 1, 198, 33, locked ? s.C("nightDeep") : s.C("indigo"));
    c.Fill(2, 1, 196, 1, locked ? s.C("shade") : s.C("indigoLight"));
    c.Outline(s.C("ink"));
    return c;
}

} // namespace

void DrawAchievementArt(Studio& s)
{
    for (const Medal& m : MEDALS) {
        s.Sprite(std::string("achievement") + m.name, MedalPicture(s, m, false), {}, "ui");
        s.Sprite(std::string("achievement") + m.name + "Locked", MedalPicture(s, m, true), {}, "ui");
    }
    s.Sprite("achievementPlate", Plate(s, false), {}, "ui");
    // The screen's ribbon: the panels' ribbon, wide enough for its longer title.
    Canvas ribbon(144, 16);
    ribbon.Fill(6, 1, 132, 14, s.C("gold"));
    ribbon.Fill(6, 1, 132, 2, s.C("goldLight"));
    ribbon.Fill(6, 13, 132, 2, s.C("sand"));
    for (int y = 0; y < 14; ++y) {
        int cut = std::abs(y - 7) / 2;
        ribbon.Fill(1 + cut, 2 + y, 5 - cut, 1, s.C("sandDark"));
        ribbon.Fill(138, 2 + y, 5 - cut, 1, s.C("sandDark"));
    }
    ribbon.Outline(s.C("ink"));
    s.Sprite("achievementRibbon", ribbon, {}, "ui");
    s.Sprite("achievementPlateLocked", Plate(s, true), {}, "ui");
}

} // namespace art
