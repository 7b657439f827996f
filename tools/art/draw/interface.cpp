// Interface pictures: round buttons with an icon in three states (normal, pressed one
// pixel lower and darker, disabled in grey), the wide button, pop-up panels, checkpoint
// cards, HUD pieces, the curtain, the loading dots and the title screen with its logo.
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

// 12x12 icons, '#' lit, 'x' a dark detail.
struct Icon {
    // Appended to "button" to make the sprite names, so "Pause" gives "buttonPause",
    // "buttonPausePressed" and "buttonPauseDisabled".
    const char* name;
    // Button reads rows 0 to 11 and columns 0 to 11 with no bounds check, so an entry needs at
    // least 12 strings of at least 12 characters.
    std::vector<std::string> rows;
};

const std::vector<Icon> ICONS = {
    {"Pause", {"............", "..###..###..", "..###..###..", "..###..###..", "..###..###..", "..###..###..",
               "..###..###..", "..###..###..", "..###..###..", "..###..###..", "..###..###..", "............"}},
    {"Play", {"............", "...#........", "...##.......", "...###......", "...####.....", "...#####....",
              "...#####....", "...####.....", "...###......", "...##.......", "...#........", "............"}},
    {"Back", {"............", ".....#......", "....##......", "...#######..", "..########..", ".#########..",
              "..########..", "...#######..", "....##......", ".....#......", "............", "............"}},
    {"Restart", {"............", "....####.#..", "...#....##..", "..#....###..", "..#.........", "..#.........",
                 "..#......#..", "..#......#..", "...#....#...", "....####....", "............", "............"}},
    {"Checkpoint", {"............", "..#.........", "..######....", "..#######...", "..########..", "..#######...",
                    "..######....", "..#.........", "..#.........", "..#.........", ".###........", "............"}},
    {"Share", {"............", ".........##.", "........###.", "..##...##...", ".####.##....", ".#######....",
               ".####.##....", "..##...##...", "........###.", ".........##.", "............", "............"}},
    {"Settings", {"............", ".....##.....", "..#.####.#..", "..########..", "...##..##...", ".###....###.",
                  ".###....###.", "...##..##...", "..########..", "..#.####.#..", ".....##.....", "............"}},
    {"Achievements", {"............", "..########..", "###.####.###", "#.#.####.#.#", "#.########.#", ".##########.",
                      "...######...", "....####....", ".....##.....", "....####....", "...######...", "............"}},
    {"Services", {"............", "............", "..########..", ".##########.", ".#.##..#.##.", ".###....#.#.",
                  ".#.##..#.##.", ".##########.", ".###....###.", "..#......#..", "............", "............"}},
    {"MusicOn", {"............", ".....######.", ".....######.", ".....#....#.", ".....#....#.", ".....#....#.",
                 ".....#....#.", "...###..###.", "..####.####.", "..####.####.", "...##...##..", "............"}},
    {"MusicOff", {"#...........", ".#...######.", "..#..######.", "...#.#....#.", "....##....#.", ".....#....#.",
                  ".....##...#.", "...###.####.", "..####.####.", "..####.###.#", "...##...##..", "............"}},
    {"SfxOn", {"............", "....#....#..", "...##.....#.", "####..#...#.", "####...#..#.", "####...#..#.",
               "####..#...#.", "...##.....#.", "....#....#..", "............", "............", "............"}},
    {"SfxOff", {"............", "....#.......", "...##.......", "####..#...#.", "####...#.#..", "####....#...",
                "####...#.#..", "...##.#...#.", "....#.......", "............", "............", "............"}},
    {"Close", {"............", ".##......##.", ".###....###.", "..###..###..", "...######...", "....####....",
               "....####....", "...######...", "..###..###..", ".###....###.", ".##......##.", "............"}},
    {"Quillet", {"............", ".........###", "........####", ".......####.", "......####..", ".....####...",
                 "....####....", "...####.....", "...###......", "..##........", ".#..........", "............"}},
    {"ArrowLeft", {"............", ".....#......", "....##......", "...###......", "..#########.", ".##########.",
              ".##########.", "..#########.", "...###......", "....##......", ".....#......", "............"}},
    {"ArrowRight", {"............", "......#.....", "......##....", "......###...", ".#########..", ".##########.",
               ".##########.", ".#########..", "......###...", "......##....", "......#.....", "............"}},
    {"Leaderboard", {"............", "............", ".....##.....", "....####....", "....####....", "....####....",
                     ".##.####....", ".#########..", ".#########..", ".#########..", ".#########..", "............"}},
    {"Skip", {"............", "............", ".#...#...#..", ".##..##..#..", ".###.###.#..", ".#######.#..",
              ".###.###.#..", ".##..##..#..", ".#...#...#..", "............", "............", "............"}},
};

enum class State { NORMAL, PRESSED, DISABLED };

// Builds the button from stacked discs, then the icon, then the ink edge. `down` moves the face
// and icon but not the base, so a press hides part of the dark rim below without changing the size
// of the picture.
Canvas Button(const Studio& s, const std::vector<std::string>& icon, State state)
{
    Canvas c(24, 24);
    bool off = state == State::DISABLED;
    int down = state == State::PRESSED ? 1 : 0;
    uint8_t rim = off ? s.C("shade") : s.C("indigoDark");
    uint8_t face = off ? s.C("mist") : state == State::PRESSED ? s.C("indigo") : s.C("indigoLight");
    uint8_t top = off ? s.C("pale") : state == State::PRESSED ? s.C("indigoLight") : s.C("violetLight");
    uint8_t lit = off ? s.C("pale") : s.C("white");
    c.Disc(12, 13, 11, 11, rim);  // the dark base shows under an unpressed button
    c.Disc(12.0f, 12.0f + down, 11, 10, face);
    c.Disc(12.0f, 10.0f + down, 9, 6, top);
    // Covers most of the highlight disc just drawn, leaving only thin slivers of it at the upper
    // left and right. Drawn the other way round, the highlight would lie over the face as a solid
    // patch.
    c.Disc(12.0f, 12.0f + down, 8.5f, 8, face);
    // Rows must run from top to bottom. Each lit pixel drops its shadow one row lower, and the
    // next icon row then paints over it where it is lit too. Unpressed, icon row 2 puts its shadow
    // on canvas row 9, and icon row 3 puts its light on that same row 9. Upwards, the shadows
    // would wipe out the light.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (icon[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') {
                c.Set(6 + x, 7 + y + down, s.C("ink"));  // icon shadow
                c.Set(6 + x, 6 + y + down, lit);
            }
    // Comes last because it follows the finished shape: it paints only transparent pixels that
    // touch an opaque one.
    c.Outline(s.C("ink"));
    return c;
}

// Panel for any pop-up size, with every measure taken from w and h. The outermost ring of pixels
// is left empty so that the ink outline has room inside the canvas.
Canvas Panel(const Studio& s, int w, int h)
{
    Canvas c(w, h);
    c.Fill(2, 1, w - 4, h - 2, s.C("indigoDark"));
    // With the fill above, this makes a rectangle whose four corner pixels are missing: one covers
    // columns 2 to w - 3, the other rows 2 to h - 3. The outline then steps round the corners.
    c.Fill(1, 2, w - 2, h - 4, s.C("indigoDark"));
    c.Fill(3, 3, w - 6, h - 6, s.C("indigo"));
    c.Fill(4, 4, w - 8, 1, s.C("indigoLight"));
    c.Fill(4, h - 5, w - 8, 1, s.C("nightDeep"));
    // Staggered dots: y / 4 is even on one row and odd on the next, which shifts every second row
    // by 4. Row 8 starts at x = 8, row 12 at x = 12, row 16 at x = 8 again. The margin of 8 keeps
    // them off the frame.
    for (int y = 8; y < h - 8; y += 4)
        for (int x = 8 + (y / 4) % 2 * 4; x < w - 8; x += 8)
            c.Set(x, y, s.C("indigoDark"));
    c.Fill(2, 2, w - 4, 1, s.C("violet"));
    // The rivets are 2 pixels wide, so w - 8 mirrors 6: at w = 176 they fill columns 6 to 7 and
    // 168 to 169, with six columns outside each.
    for (int cx : {6, w - 8})  // corner rivets
        for (int cy : {6, h - 8}) {
            c.Fill(cx, cy, 2, 2, s.C("indigoLight"));
            c.Set(cx + 1, cy + 1, s.C("nightDeep"));
        }
    c.Outline(s.C("ink"));
    return c;
}

// Builds the day half in `top`, shades and outlines a copy, then stamps that copy above a
// recoloured one. The letters come from the font pictures, so those must already be in the studio.
Canvas Logo(const Studio& s)
{
    // "DIP FLUX" in the game's own 5x7 letters, four times as large, gold with a dark
    // outline above the line and its night reflection below it.
    const std::string word = "dip flux";
    // Seven glyph rows of 4 pixels make 28, plus one free row above and below for the outline. The
    // word uses 2 + 7 * 26 + 10 = 194 of the 200 columns; a longer word needs a wider canvas here
    // and in the callers.
    Canvas top(200, 30);
    int x = 2;
    for (char ch : word) {
        // A space has no drawing, and ch - 'a' would be negative for it, so it only moves the pen.
        if (ch == ' ') {
            x += 10;
            continue;
        }
        // Drawings are indexed from 'a' = 0, so 'd' is drawing 3. The word must stay in lower
        // case.
        const Canvas& g = s.Get("Textures/font-small-chunk-8x8", ch - 'a');
        // Strokes thickened by one glyph pixel to the right, then enlarged four times.
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 6; ++gx)
                if (g.At(gx + 1, gy) == s.C("white") || g.At(gx, gy) == s.C("white"))
                    top.Fill(x + gx * 4, 1 + gy * 4, 4, 4, gy < 3 ? s.C("goldLight") : s.C("gold"));
        // A letter is 6 cells of 4 pixels, 24 wide, so an advance of 26 leaves a gap of two
        // pixels, one for the outline of each neighbour.
        x += 26;
    }
    Canvas c(200, 60);
    Canvas shaded = top;
    // Gives the underside of each stroke a darker edge: an opaque pixel with nothing below it
    // turns sand. The test reads `top`, which has no outline that could hide those edges.
    for (int yy = 0; yy < 30; ++yy)
        for (int xx = 0; xx < 200; ++xx)
            if (top.At(xx, yy) && !top.At(xx, yy + 1) && yy + 1 < 30)
                shaded.Set(xx, yy, s.C("sand"));
    shaded.Outline(s.C("ink"));
    // The day half fills rows 0 to 29 and the night half rows 30 to 59, so the two meet at the
    // ground line.
    c.Stamp(shaded, 0, 0);
    Canvas night = s.Recolour({shaded}, {{"goldLight", "tealLight"}, {"gold", "teal"}, {"sand", "tealDark"}}, true)[0];
    c.Stamp(night, 0, 30);
    // Drawn after both halves so that it crosses their outlines. The white then covers the second
    // of these two ink rows, leaving ink on row 29 and white on row 30.
    c.Fill(2, 29, 196, 2, s.C("ink"));
    c.Fill(2, 30, 196, 1, s.C("white"));
    return c;
}

// A line of text in the game's 8x8 font (6 pixels a character, as the texts lay it out).
Canvas Words(const Studio& s, const std::string& text)
{
    // Twelve characters give 74 columns: 6 for each one, and 2 more because a glyph is wider than
    // its advance.
    Canvas c(static_cast<int>(text.size()) * 6 + 2, 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // Anything but a lower-case letter, capitals and digits included, becomes a blank of
        // normal width, because the position comes from i and not from the letters drawn. It also
        // keeps the drawing index within 0 to 25.
        if (ch < 'a' || ch > 'z')
            continue;
        c.Stamp(s.Get("Textures/font-small-chunk-8x8", ch - 'a'), static_cast<int>(i) * 6 - 1, 0);
    }
    return c;
}

// A key cap with an arrow on it, for the tutorial hints.
Canvas Key(const Studio& s, int quarterTurns)
{
    Canvas c(16, 16);
    // The base reaches two rows lower than the pale cap, whose last row is 12, so rows 13 and 14
    // show as the side of the key.
    c.Fill(1, 2, 14, 13, s.C("shade"));
    c.Fill(1, 1, 14, 12, s.C("pale"));
    c.Fill(2, 1, 12, 1, s.C("white"));
    Canvas arrow = s.Rows({"...k...", "..kkk..", ".kkkkk.", "kkkkkkk", "..kkk..", "..kkk..", "..kkk.."});
    // The arrow is 7 by 7, so every quarter turn fits the same place.
    c.Stamp(arrow.Rotated(quarterTurns), 4, 3);
    c.Outline(s.C("ink"));
    return c;
}

// A swipe: a long arrow with a fading trail, pointing up (turned for the other ways).
Canvas Swipe(const Studio& s, int quarterTurns)
{
    Canvas c(16, 32);
    // The shaft is columns 6 to 9, in three tones that darken away from the head: white to row 15,
    // pale to row 23, then mist.
    for (int y = 6; y < 30; ++y)
        c.Fill(6, y, 4, 1, y < 16 ? s.C("white") : y < 24 ? s.C("pale") : s.C("mist"));
    // The head widens by one pixel on each side per row, from 2 pixels on row 1 to 12 on row 6,
    // centred on the shaft.
    for (int d = 0; d < 6; ++d)
        c.Fill(8 - 1 - d, 1 + d, 2 + 2 * d, 1, s.C("white"));
    c.Outline(s.C("ink"));
    return c.Rotated(quarterTurns);
}

// A game pad seen from above: grips, a d-pad of three-pixel arms with the arm the hint
// asks for lit, two face buttons.
Canvas Pad(const Studio& s, int quarterTurns)
{
    Canvas c(16, 16);
    c.Fill(0, 6, 3, 8, s.C("shade"));
    c.Fill(13, 6, 3, 8, s.C("shade"));
    c.Fill(1, 3, 14, 9, s.C("pale"));
    c.Fill(2, 12, 12, 1, s.C("shade"));
    c.Fill(2, 3, 12, 1, s.C("white"));
    c.Fill(2, 7, 7, 3, s.C("ink"));
    c.Fill(4, 5, 3, 7, s.C("ink"));
    // The lit arm, from up a quarter turn at a time.
    const int arms[4][4] = {{4, 5, 3, 2}, {7, 7, 2, 3}, {4, 10, 3, 2}, {2, 7, 2, 3}};
    const int* a = arms[quarterTurns];
    c.Fill(a[0], a[1], a[2], a[3], s.C("gold"));
    c.Disc(11.5f, 6.5f, 1, 1, s.C("indigo"));
    c.Disc(12.5f, 9.5f, 1, 1, s.C("indigo"));
    c.Outline(s.C("ink"));
    return c;
}

} // namespace

// Adds every interface picture to the studio. It reads the font, "gemA", both "playerWalk" lists
// and "backgroundA" back from the studio, so it must run after the steps that add them.
void DrawInterface(Studio& s)
{
    // The order matters: k is both the index of the name and the number of clockwise quarter turns
    // from up, so 1 is right and 3 is left. The pad names below follow the same order.
    const char* keys[4] = {"hintKeyUp", "hintKeyRight", "hintKeyDown", "hintKeyLeft"};
    for (int k = 0; k < 4; ++k)
        s.Sprite(keys[k], Key(s, k), {}, "ui");
    s.Sprite("hintSwipeUp", Swipe(s, 0), {}, "ui");
    s.Sprite("hintSwipeDown", Swipe(s, 2), {}, "ui");
    // One clockwise turn, so this one points right.
    s.Sprite("hintSwipeSide", Swipe(s, 1), {}, "ui");
    s.Sprite("hintSwipeLeft", Swipe(s, 3), {}, "ui");
    const char* pads[4] = {"hintPadUp", "hintPadRight", "hintPadDown", "hintPadLeft"};
    for (int k = 0; k < 4; ++k)
        s.Sprite(pads[k], Pad(s, k), {}, "ui");
    Canvas notice = Words(s, "tap to start");
    notice.Outline(s.C("ink"));
    s.Sprite("titleNotice", notice, {}, "ui");

    for (const Icon& icon : ICONS) {
        std::string name = std::string("button") + icon.name;
        s.Sprite(name, Button(s, icon.rows, State::NORMAL), {}, "ui");
        s.Sprite(name + "Pressed", Button(s, icon.rows, State::PRESSED), {}, "ui");
        s.Sprite(name + "Disabled", Button(s, icon.rows, State::DISABLED), {}, "ui");
    }
    // The wide button carries no icon. Its base ends on row 18 and its face on row 16, or 17 when
    // pressed, so the dark edge shrinks from two rows to one.
    for (State st : {State::NORMAL, State::PRESSED, State::DISABLED}) {
        Canvas c(64, 20);
        bool off = st == State::DISABLED;
        int down = st == State::PRESSED ? 1 : 0;
        c.Fill(1, 2, 62, 17, off ? s.C("shade") : s.C("indigoDark"));
        c.Fill(1, 1 + down, 62, 16, off ? s.C("mist") : down ? s.C("indigo") : s.C("indigoLight"));
        c.Fill(2, 1 + down, 60, 1, off ? s.C("pale") : s.C("violetLight"));
        c.Outline(s.C("ink"));
        const char* suffix = st == State::NORMAL ? "" : st == State::PRESSED ? "Pressed" : "Disabled";
        s.Sprite(std::string("buttonWide") + suffix, c, {}, "ui");
    }
    s.Sprite("popUpPanelLarge", Panel(s, 176, 128), {}, "ui");
    s.Sprite("popUpPanelSmall", Panel(s, 128, 72), {}, "ui");
    s.Sprite("popUpPanelWide", Panel(s, 288, 128), {}, "ui");
    s.Sprite("popUpPanelPrompt", Panel(s, 184, 72), {}, "ui");
    s.Sprite("hintPanel", Panel(s, 176, 80), {}, "ui");
    Canvas ribbon(96, 16);
    ribbon.Fill(6, 1, 84, 14, s.C("gold"));
    ribbon.Fill(6, 1, 84, 2, s.C("goldLight"));
    ribbon.Fill(6, 13, 84, 2, s.C("sand"));
    // The tails end in points at mid height. `cut` is 3 at y = 0, 0 at y = 7 and 3 at y = 13, so a
    // tail is 2 pixels wide at its ends and 5 in the middle. The left one keeps its inner edge on
    // column 5 and the right one on column 90, where they meet the band.
    for (int y = 0; y < 14; ++y) {
        int cut = std::abs(y - 7) / 2;
        ribbon.Fill(1 + cut, 2 + y, 5 - cut, 1, s.C("sandDark"));
        ribbon.Fill(90, 2 + y, 5 - cut, 1, s.C("sandDark"));
    }
    ribbon.Outline(s.C("ink"));
    s.Sprite("popUpRibbon", ribbon, {}, "ui");

    // Both forms share one layout and differ in colours and in what the window shows: a small
    // landscape, or a padlock on ink.
    auto card = [&](bool locked) {
        Canvas c(48, 56);
        c.Fill(1, 1, 46, 54, locked ? s.C("shade") : s.C("indigo"));
        // A frame round the picture on all four sides.
        c.Fill(3, 3, 42, 32, locked ? s.C("mist") : s.C("indigoLight"));
        c.Fill(4, 4, 40, 30, locked ? s.C("ink") : s.C("sky"));
        if (!locked) {
            c.Fill(4, 24, 40, 10, s.C("hill"));
            c.Fill(4, 33, 40, 1, s.C("white"));
            c.Disc(30, 12, 4, 4, s.C("goldLight"));
        } else {
            c.Stamp(s.Rows({"..mmm..", ".m...m.", ".m...m.", "mmmmmmm", "mmm.mmm", "mmm.mmm", "mmmmmmm"}), 20, 14);
        }
        c.Fill(4, 38, 40, 1, locked ? s.C("mist") : s.C("indigoLight"));
        c.Outline(s.C("ink"));
        return c;
    };
    s.Sprite("checkpointCard", card(false), {}, "ui");
    s.Sprite("checkpointCardLocked", card(true), {}, "ui");

    Canvas gem(12, 12);
    // The negative offset crops the gem: its pixel (2, 2) lands on (0, 0), and whatever falls
    // outside the 12 by 12 canvas is dropped.
    gem.Stamp(s.Get("gemA", 0), -2, -2);
    s.Sprite("hudGem", gem, {}, "ui");
    auto slash = [&](const char* col) {
        Canvas c(6, 14);
        // Two parallel lines one column apart make the stroke two pixels wide.
        c.Line(4, 1, 1, 12, s.C(col));
        c.Line(5, 1, 2, 12, s.C(col));
        c.Outline(s.C("ink"));
        return c;
    };
    s.Sprite("hudSeparator", slash("white"), {}, "ui");
    s.Sprite("hudSeparatorTotal", slash("goldLight"), {}, "ui");

    // The curtain: day above, night below, split by a bright line. It is stretched to the
    // view's width, so the logo and the runners are a picture of their own on top of it.
    Canvas curtain(400, 256);
    curtain.Fill(0, 0, 400, 128, s.C("sand"));
    curtain.Fill(0, 128, 400, 128, s.C("indigo"));
    // Diagonal stripes two pixels wide, 24 apart: columns 0, 1, 24, 25 and so on in row 0, one
    // further left on each row down. The bright line is drawn afterwards so that no stripe cuts
    // it.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 400; ++x)
            if ((x + y) % 24 < 2)
                curtain.Set(x, y, y < 128 ? s.C("sandLight") : s.C("indigoLight"));
    curtain.Fill(0, 127, 400, 2, s.C("white"));
    s.Sprite("curtain", curtain, {}, "ui");
    Canvas emblem(240, 60);
    emblem.Stamp(Logo(s), 0, 0);
    // The runners start at column 208, clear of the 200 columns of the logo.
    emblem.Stamp(s.Get("playerWalkA", 0), 208, 14);
    emblem.Stamp(s.Get("playerWalkB", 0).FlippedY(), 208, 32);
    s.Sprite("curtainEmblem", emblem, {}, "ui");
    std::vector<Canvas> loading;
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 8);
        // In frame f only dot f is larger and white, so the light moves one dot to the right per
        // frame.
        for (int i = 0; i < 4; ++i)
            c.Disc(4.0f + i * 8, 4, i == f ? 3.0f : 2.0f, i == f ? 3.0f : 2.0f, i == f ? s.C("white") : s.C("mist"));
        loading.push_back(c);
    }
    s.List("loading", loading, 2, {}, "ui");

    // The title screen backdrop: day sky with hills over the line, night hills under it.
    // As wide as a 16:9 view (480 units); narrower views show its middle.
    constexpr int W = 480;
    Canvas title(W, 240);
    const char* sky[6] = {"skyBlue", "skyBlue", "skyBlue", "skyHaze", "skyHaze", "sky"};
    const char* nightSky[6] = {"nightDeep", "nightDeep", "indigoDark", "indigoDark", "indigo", "indigo"};
    // Both lists run from the outer edge to the horizon. Band 0 fills rows 0 to 19 and 220 to 239,
    // band 5 rows 100 to 119 and 120 to 139.
    for (int band = 0; band < 6; ++band) {
        title.Fill(0, band * 20, W, 20, s.C(sky[band]));
        title.Fill(0, 220 - band * 20, W, 20, s.C(nightSky[band]));
    }
    // Two rolling layers of hills standing on the line, a few trees; the night side is
    // the same land turned over, in dark silhouettes with a teal moonlit rim.
    auto height = [](int x, float a, float b, float c) {
        return a + b * std::sin(x * 0.021f + c) + b * 0.5f * std::sin(x * 0.057f + c * 2);
    };
    for (int x = 0; x < W; ++x) {
        int back = static_cast<int>(height(x, 26, 9, 0.5f)), front = static_cast<int>(height(x, 12, 6, 2.2f));
        // y counts away from the horizon, so rows 119 - y and 120 + y mirror each other, and y =
        // back - 1 is the crest. The front layer is painted second to cover the foot of this one.
        for (int y = 0; y < back; ++y) {
            title.Set(x, 119 - y, y == back - 1 ? s.C("sandLight") : s.C("hill"));
            title.Set(x, 120 + y, y == back - 1 ? s.C("indigoLight") : s.C("indigoDark"));
        }
        for (int y = 0; y < front; ++y) {
            title.Set(x, 119 - y, y == front - 1 ? s.C("grassLight") : y == front - 2 ? s.C("grass") : s.C("grassDark"));
            title.Set(x, 120 + y, y == front - 1 ? s.C("teal") : y == front - 2 ? s.C("tealDark") : s.C("nightDeep"));
        }
    }
    for (int i = 0; i < 5; ++i) {
        int x = 40 + i * 97;
        Canvas tree = s.Get("backgroundA", 2);
        // For a tree 32 pixels tall this is rows 82 to 113, and the night copy takes rows 126 to
        // 157, each six rows from the horizon.
        title.Stamp(s.Recolour({tree}, {{"hill", "grassDark"}, {"sandLight", "grass"}})[0], x, 120 - 32 - 6);
        title.Stamp(s.Recolour({tree}, {{"hill", "nightDeep"}, {"sandLight", "tealDark"}}, true)[0], x, 120 + 6);
    }
    title.Fill(0, 119, W, 1, s.C("shade"));
    title.Fill(0, 120, W, 1, s.C("white"));
    title.Fill(0, 121, W, 1, s.C("shade"));
    // Each cloud is two overlapping discs; every second cloud sits 12 pixels lower.
    for (int i = 0; i < 4; ++i) {
        title.Disc(60.0f + i * 120, 26.0f + (i % 2) * 12, 16, 6, s.C("white"));
        title.Disc(70.0f + i * 120, 22.0f + (i % 2) * 12, 9, 6, s.C("white"));
    }
    // Up to 48 stars, the same on every run because Noise depends only on its arguments. Separate
    // seeds keep x and y unrelated; y falls in rows 150 to 234.
    for (int i = 0; i < 48; ++i) {
        int x = static_cast<int>(Noise(77, i, 0) * W), y = 150 + static_cast<int>(Noise(78, i, 0) * 85);
        // A star is drawn only on the two darkest night colours. A point on another colour, such
        // as the indigo sky above row 160, is dropped and not moved.
        if (title.At(x, y) == s.C("nightDeep") || title.At(x, y) == s.C("indigoDark"))
            title.Set(x, y, i % 5 ? s.C("indigoLight") : s.C("white"));
    }
    s.Sprite("titleBackdrop", title, {}, "ui");
    s.Sprite("logo", Logo(s), {}, "ui");

    auto border = [&](bool top) {
        Canvas c(64, 16);
        // The centres are 16 apart and the discs 18 wide, so they overlap into a scalloped edge.
        // Four of them fill exactly 64 columns, which lets copies laid side by side continue the
        // pattern.
        for (int i = 0; i < 4; ++i)
            c.Disc(8.0f + i * 16, 4, 9, 7, s.C("white"));
        c.Fill(0, 0, 64, 4, s.C("white"));
        for (int x = 0; x < 64; ++x)
            for (int y = 15; y > 0; --y)
                if (c.At(x, y)) {
                    c.Set(x, y, s.C("pale"));
                    break;
                }
        return top ? c : c.FlippedY();
    };
    s.Sprite("cloudBorderTop", border(true), {}, "ui");
    s.Sprite("cloudBorderBottom", border(false), {}, "ui");
}

} // namespace art
