// The player's effects: puffs, the swap splash, stomp and knockback bursts, gem sparkle,
// respawn rings and the stop arrows. Neutral light tones, so they read in both worlds.
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

// Builds the effect animations frame by frame and registers them as named lists. Puffs, Star and
// Arrow only return canvases; DrawPlayerFx combines them or draws directly, in loops whose frame
// number f drives size, position and colour. Drawing order matters, since later shapes cover
// earlier ones and colour 0 cuts pixels away again.
constexpr float TAU = 6.2831853f;

// Each disc is x, y and radius. The pale discs all go down before the highlights, so no neighbour
// paints over one. The limits let a puff fade by shrinking: in the last jumpPuff frame the side
// discs, at 0.9, have no highlight and the middle one, at 0.3, is skipped.
Canvas Puffs(const Studio& s, int w, int h, const std::vector<std::array<float, 3>>& discs)
{
    Canvas c(w, h);
    for (const auto& d : discs)
        if (d[2] > 0.4f)
            c.Disc(d[0], d[1], d[2], d[2], s.C("pale"));
    for (const auto& d : discs)
        if (d[2] > 1.2f)
            c.Disc(d[0] - d[2] * 0.3f, d[1] - d[2] * 0.3f, d[2] * 0.55f, d[2] * 0.55f, s.C("white"));
    return c;
}

Canvas Star(const Studio& s, int size, float cx, float cy, float r, uint8_t col, int points, float turn)
{
    Canvas c(size, size);
    for (int i = 0; i < points; ++i) {
        float a = turn + i * TAU / points;
        c.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(std::lround(cx + std::cos(a) * r)),
               static_cast<int>(std::lround(cy + std::sin(a) * r)), col);
    }
    (void)s;
    return c;
}

// The grid points left, with its tip in column 0; x and y give its top left corner on the 48x16
// canvas.
Canvas Arrow(const Studio& s, int x, int y, bool right)
{
    Canvas c = s.Rows({"...O....", "..OO....", ".OOOOOOO", "OOOOOOOO", ".ooooooo", "..oo....", "...o...."});
    if (right)
        c = c.FlippedX();
    Canvas out(48, 16);
    out.Stamp(c, x, y);
    return out;
}

} // namespace

void DrawPlayerFx(Studio& s)
{
    // Here gold holds goldLight, not the palette's gold.
    uint8_t ink = s.C("ink"), white = s.C("white"), gold = s.C("goldLight");

    std::vector<Canvas> jump, land, run;
    for (int f = 0; f < 4; ++f) {
        float r = 3.0f - f * 0.7f;
        jump.push_back(Puffs(s, 16, 16, {{4.0f - f, 13.0f - f * 0.5f, r}, {12.0f + f, 13.0f - f * 0.5f, r},
                                         {8, 14.0f - f, r - 0.6f}}));
        // Each pair of x values adds up to 32, which keeps the puffs mirrored as they spread: 12
        // and 20 in frame 0, 3 and 29 in frame 3.
        land.push_back(Puffs(s, 32, 16, {{12.0f - f * 3, 12.0f - f * 0.3f, r + 0.5f}, {20.0f + f * 3, 12.0f - f * 0.3f, r + 0.5f},
                                         {6.0f - f * 2, 13, r - 0.5f}, {26.0f + f * 2, 13, r - 0.5f}}));
    }
    for (int f = 0; f < 3; ++f)
        run.push_back(Puffs(s, 16, 16, {{8.0f - f * 2, 13.0f - f, 2.6f - f * 0.8f}, {5.0f - f * 2, 14, 1.6f - f * 0.5f}}));
    s.List("jumpPuff", jump, 2);
    s.List("landPuff", land, 2);
    s.List("runPuff", run, 2);

    std::vector<Canvas> collect;
    for (int f = 0; f < 5; ++f) {
        Canvas c = Star(s, 16, 8, 8, 2.0f + f * 1.5f, f < 3 ? white : gold, 4, f * 0.3f);
        // Stays on the diagonals while the larger star turns 0.3 radians a frame beneath it.
        Canvas d = Star(s, 16, 8, 8, 1.0f + f, gold, 4, 0.785f);
        c.Stamp(d, 0, 0);
        if (f < 2)
            c.Fill(7, 7, 2, 2, white);
        collect.push_back(c);
    }
    s.List("gemCollect", collect, 2);

    std::vector<Canvas> knock;
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 32);
        for (int i = 0; i < 8; ++i) {
            float a = i * TAU / 8 + 0.2f;
            // The streaks move out and shorten: 3 to 8 pixels from the centre in frame 0, 12 to 14
            // in frame 3.
            float r0 = 3.0f + f * 3.0f, r1 = r0 + 5.0f - f;
            c.Line(static_cast<int>(16 + std::cos(a) * r0), static_cast<int>(16 + std::sin(a) * r0),
                   static_cast<int>(16 + std::cos(a) * r1), static_cast<int>(16 + std::sin(a) * r1), i % 2 ? white : gold);
        }
        if (f == 0)
            c.Disc(16, 16, 3, 3, white);
        knock.push_back(c);
    }
    s.List("knockback", knock, 2);

    std::vector<Canvas> respawn, respawnJump;
    for (int f = 0; f < 6; ++f) {
        Canvas c(32, 32);
        // Closes from 15 to 3; the gold squares use the same r, so they ride on the ring.
        float r = 15.0f - f * 2.4f;
        c.Ring(16, 16, r, 1.5f, f % 2 ? s.C("tealLight") : white);
        for (int i = 0; i < 4; ++i) {
            float a = f * 0.5f + i * TAU / 4;
            c.Fill(static_cast<int>(16 + std::cos(a) * r), static_cast<int>(16 + std::sin(a) * r), 2, 2, gold);
        }
        respawn.push_back(c);
    }
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 32);
        c.Ring(16, 30.0f - f * 2, 4.0f + f * 3.5f, 1.2f, f < 2 ? white : s.C("pale"));
        // Cuts the ring off flat at row 30, so it has to follow the Ring call.
        c.Fill(0, 30, 32, 2, 0);
        respawnJump.push_back(c);
    }
    s.List("respawn", respawn, 2);
    s.List("respawnJump", respawnJump, 2);

    // The swap splash: the ground line bursts open, droplets thrown to both sides.
    std::vector<Canvas> swap;
    for (int f = 0; f < 5; ++f) {
        Canvas c(32, 32);
        c.Disc(16, 16, 3.0f + f * 3.0f, 1.0f + f * 0.6f, f < 3 ? white : s.C("pale"));
        // The hole grows more slowly than the rim, 2.4 against 3 pixels a frame sideways, so the
        // band widens.
        if (f > 0)
            c.Disc(16, 16, 1.0f + f * 2.4f, 0.5f + f * 0.4f, 0);
        for (int i = 0; i < 6; ++i) {
            // Odd droplets go above the line, even ones below: in frame 0, i = 0 lands at 10, 19
            // and i = 1 at 12, 13.
            int x = 16 + (i - 3) * (2 + f), y1 = 16 - (3 + f * 2) * (i % 2 ? 1 : -1);
            c.Set(x, y1, i % 3 ? white : gold);
        }
        swap.push_back(c);
    }
    s.List("swapFx", swap, 2);

    std::vector<Canvas> stomp;
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 16);
        for (int i = 0; i < 3; ++i) {
            // Used on both sides of column 16, so the strokes stay mirrored as they move out.
            int dx = 4 + f * 3 + i * 2;
            c.Line(16 - dx, 14 - i * 3, 16 - dx - 3, 12 - i * 4, white);
            c.Line(16 + dx, 14 - i * 3, 16 + dx + 3, 12 - i * 4, white);
        }
        if (f < 2)
            c.Fill(10 - f * 2, 15, 12 + f * 4, 1, gold);
        stomp.push_back(c);
    }
    s.List("stomp", stomp, 2);

    // Stop arrows: left and right, breathing outwards, while the runner waits for a choice.
    std::vector<Canvas> arrows;
    for (int f = 0; f < 3; ++f) {
        Canvas c = Arrow(s, 5 - f, 4, false);
        // Column 35 mirrors column 5: the arrows cover 5 to 12 and 35 to 42 in frame 0, then each
        // moves out a pixel per frame.
        c.Stamp(Arrow(s, 35 + f, 4, true), 0, 0);
        c.Outline(ink);
        arrows.push_back(c);
    }
    // Goes out through 0, 1, 2 and back through 1, so a repeat joins without a jump.
    s.ListOrdered("stopArrows", arrows, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1});
}

} // namespace art
