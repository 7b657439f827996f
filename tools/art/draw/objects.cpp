// Level objects: gems, checkpoints, stop poles, doors, switches, flaps, springs, pipes,
// portals, path lines, arrows and the end cannon. World B drawings are the world A shapes
// in night colours, turned over where the scenes do not turn them (see README.md).
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

constexpr float TAU = 6.2831853f;

std::vector<Canvas> Night(const Studio& s, const std::vector<Canvas>& a, bool flip)
{
    return s.Recolour(a, {{"gold", "tealLight"}, {"goldLight", "white"}, {"sand", "violet"}, {"sandLight", "violetLight"},
                          {"sandDark", "indigo"}, {"grass", "violet"}, {"grassLight", "violetLight"},
                          {"grassDark", "indigoDark"}, {"earthDark", "nightDeep"}, {"hill", "indigoLight"}},
                      flip);
}

// A diamond gem seen turning: its width narrows and widens.
Canvas Gem(const Studio& s, int frame, bool ghost)
{
    static const int widths[8] = {6, 5, 3, 1, 1, 3, 5, 6};
    int hw = widths[frame];
    Canvas c(16, 16);
    for (int y = 2; y <= 13; ++y) {
        int row = y <= 7 ? y - 2 : 13 - y;  // 0 at the tips
        int half = (hw * (row + 1) + 3) / 6;
        for (int x = 8 - half - 1; x <= 7 + half; ++x) {
            if (x < 0)
                continue;
            bool left = x < 8;
            uint8_t col = y < 6 ? s.C("goldLight") : (left ? s.C("gold") : s.C("sand"));
            if (ghost)
                col = (x == 8 - half - 1 || x == 7 + half || y == 2 || y == 13) ? s.C("mist") : 0;
            if (col)
                c.Set(x, y, col);
        }
    }
    if (!ghost) {
        c.Set(6, 4, s.C("white"));
        c.Outline(s.C("ink"));
    }
    return c;
}

// A tall post whose cell centre is 28 px from the left edge and 8 px above the bottom;
// the number sign hangs from the arm on the left, 96 px above the centre. `flag` 0 is
// furled (locked), 1 a white flag (unlocked), 2 the gold flag (selected).
Canvas Checkpoint(const Studio& s, int phase, int flag, bool flash)
{
    Canvas c(40, 120);
    uint8_t ink = s.C("ink");
    c.Fill(27, 8, 3, 106, s.C("pale"));
    c.Fill(27, 8, 1, 106, s.C("white"));
    c.Fill(29, 8, 1, 106, s.C("mist"));
    for (int y = 30; y < 110; y += 20)
        c.Fill(27, y, 3, 1, s.C("mist"));
    c.Fill(22, 112, 13, 8, s.C("shade"));  // stone plinth
    c.Fill(23, 112, 11, 2, s.C("mist"));
    c.Fill(24, 108, 9, 4, s.C("mist"));
    c.Fill(24, 108, 9, 1, s.C("pale"));
    c.Disc(28.5f, 5, 3, 3, s.C("gold"));  // finial
    c.Disc(28, 4, 1.5f, 1.5f, s.C("goldLight"));
    c.Fill(14, 10, 13, 2, s.C("mist"));  // the arm the sign hangs from
    c.Fill(14, 10, 13, 1, s.C("pale"));
    c.Set(15, 12, s.C("mist")); c.Set(15, 13, s.C("mist"));
    c.Set(25, 12, s.C("mist")); c.Set(25, 13, s.C("mist"));
    if (flag == 0) {  // furled along the post
        c.Fill(30, 10, 3, 14, s.C("mist"));
        c.Fill(30, 10, 1, 14, s.C("pale"));
    } else {
        const char* cloth = flag == 1 ? "pale" : "gold";
        const char* light = flag == 1 ? "white" : "goldLight";
        const char* dark = flag == 1 ? "mist" : "sand";
        for (int x = 0; x < 11; ++x) {
            int wave = static_cast<int>(std::lround(std::sin((x - phase * 1.6f) * 0.7f) * 1.3f));
            int h = 9 - (x * 4) / 11;
            for (int y = 0; y < h; ++y)
                c.Set(30 + x, 9 + y + wave + (x * 2) / 11, y < 2 ? s.C(light) : (y == h - 1 ? s.C(dark) : s.C(cloth)));
        }
    }
    c.Outline(ink);
    if (flash)
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 40; ++x)
                if (c.At(x, y) && c.At(x, y) != ink)
                    c.Set(x, y, s.C("white"));
    return c;
}

Canvas StopPole(const Studio& s, int frame)
{
    Canvas c(16, 48);
    c.Fill(7, 12, 2, 35, s.C("pale"));
    c.Fill(8, 12, 1, 35, s.C("mist"));
    c.Fill(4, 45, 8, 3, s.C("shade"));
    float turn = std::cos(frame * TAU / 12);
    float hw = std::max(0.6f, std::fabs(turn) * 6.0f);
    bool back = turn < 0;
    c.Disc(8, 7, hw, 6, s.C("ink"));
    c.Disc(8, 7, std::max(0.4f, hw - 1), 5, back ? s.C("mist") : s.C("goldLight"));
    if (!back && hw > 3) {
        c.Fill(6, 5, 4, 1, s.C("ink"));  // the stop bar
        c.Fill(6, 8, 4, 1, s.C("ink"));
    }
    c.Outline(s.C("ink"));
    return c;
}

// A door: its housing and the barrier hanging from it, h of 96 px drawn (96 closed, 0
// open). The canvas covers 8 px above the tile's origin to 120 below: the housing sits
// 16 to 24 below the origin and the barrier fills the 96 below that, as the game's box.
Canvas Door(const Studio& s, int h)
{
    Canvas c(16, 128);
    c.Fill(0, 24, 16, 8, s.C("shade"));
    c.Fill(1, 25, 14, 3, s.C("mist"));
    c.Fill(3, 29, 10, 2, s.C("earthDark"));
    const int bottom = 32 + h;
    for (int y = 32; y < bottom; ++y) {
        c.Fill(3, y, 10, 1, s.C("sandDark"));
        c.Set(3, y, s.C("earthDark"));
        c.Set(12, y, s.C("earthDark"));
        // Gold bands climb with the barrier's lower edge, so the slide reads as motion.
        if (((bottom - y) / 4) % 3 == 0)
            c.Fill(5, y, 6, 1, s.C("gold"));
    }
    if (h > 1)
        c.Fill(3, bottom - 1, 10, 1, s.C("earthDark"));
    c.Outline(s.C("ink"));
    return c;
}

Canvas Switch(const Studio& s, int press, bool on)  // press: 0 up .. 3 down
{
    Canvas c(16, 16);
    c.Fill(1, 12, 14, 3, s.C("shade"));
    c.Fill(2, 12, 12, 1, s.C("mist"));
    int top = 7 + press;
    c.Fill(4, top, 8, 12 - top, on ? s.C("gold") : s.C("sandDark"));
    c.Fill(5, top, 6, 1, on ? s.C("goldLight") : s.C("sand"));
    if (on)
        c.Set(7, top + 1, s.C("white"));
    c.Outline(s.C("ink"));
    return c;
}

Canvas Flap(const Studio& s, float angle)
{
    Canvas plank(16, 16);
    plank.Fill(0, 0, 16, 4, s.C("sandDark"));
    plank.Fill(0, 0, 16, 1, s.C("sandLight"));
    plank.Fill(0, 3, 16, 1, s.C("earthDark"));
    plank.Fill(0, 0, 2, 4, s.C("shade"));
    if (angle == 0.0f)
        return plank;
    Canvas c(16, 16);
    float cs = std::cos(angle), sn = std::sin(angle);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            int nx = static_cast<int>(std::lround(x * cs - y * sn)), ny = static_cast<int>(std::lround(x * sn + y * cs));
            c.Set(nx, ny, plank.At(x, y));
        }
    return c;
}

Canvas Spring(const Studio& s, int squash)  // squash: -3 stretched .. 3 squashed
{
    Canvas c(16, 16);
    int top = 6 + squash;
    c.Fill(2, 14, 12, 2, s.C("shade"));
    for (int y = top + 2; y < 14; y += 2)
        c.Fill(4, y, 8, 1, y % 4 ? s.C("pale") : s.C("mist"));
    c.Fill(2, top, 12, 2, s.C("gold"));
    c.Fill(3, top, 10, 1, s.C("goldLight"));
    c.Outline(s.C("ink"));
    return c;
}

// Pipe pieces: a green tube 20 px wide on a 32 px piece (two cells a side, the character
// fits inside), with open sides given as UP 1, RIGHT 2, DOWN 4, LEFT 8.
Canvas Pipe(const Studio& s, int sides, int mouth)
{
    Canvas c(32, 32);
    uint8_t dark = s.C("grassDark"), body = s.C("grass"), light = s.C("grassLight"), ink = s.C("ink");
    auto horiz = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            c.Set(x, 6, ink); c.Set(x, 25, ink);
            c.Fill(x, 7, 1, 3, light); c.Fill(x, 10, 1, 13, body); c.Fill(x, 23, 1, 2, dark);
            if (x % 8 == 3) c.Fill(x, 10, 1, 13, dark);  // ribs
        }
    };
    auto vert = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            c.Set(6, y, ink); c.Set(25, y, ink);
            c.Fill(7, y, 3, 1, light); c.Fill(10, y, 13, 1, body); c.Fill(23, y, 2, 1, dark);
            if (y % 8 == 3) c.Fill(10, y, 13, 1, dark);
        }
    };
    if (sides & 8) horiz(0, 16);
    if (sides & 2) horiz(16, 32);
    if (sides & 1) vert(0, 16);
    if (sides & 4) vert(16, 32);
    if ((sides & 10) && (sides & 5)) {  // a corner or junction: a joint collar in the middle
        c.Fill(5, 5, 22, 22, ink);
        c.Fill(6, 6, 20, 20, body);
        c.Fill(6, 6, 20, 3, light);
        c.Fill(6, 23, 20, 3, dark);
        c.Fill(9, 9, 2, 2, light); c.Fill(21, 9, 2, 2, light);  // rivets
        c.Fill(9, 21, 2, 2, dark); c.Fill(21, 21, 2, 2, dark);
    }
    if (mouth) {  // a rim on the open side
        int x = mouth == 8 ? 0 : 25;
        c.Fill(x, 2, 7, 28, ink);
        c.Fill(x + 1, 3, 5, 26, body);
        c.Fill(x + 1, 3, 5, 5, light);
        c.Fill(x + 1, 25, 5, 4, dark);
    }
    return c;
}

// A standing ring gate, dark inside, with light swirling round its inner edge.
Canvas Portal(const Studio& s, int phase, float size, bool on, bool flash)
{
    Canvas c(24, 48);
    float ry = 22.0f * size, rx = 10.0f * size;
    if (ry < 2)
        return c;
    uint8_t ring = on ? s.C("gold") : s.C("mist"), ringLight = on ? s.C("goldLight") : s.C("pale");
    c.Disc(12, 24, rx, ry, ring);
    c.Disc(11.5f, 23, rx - 1, ry - 1.5f, ringLight);
    c.Disc(12, 24, rx - 1, ry - 1, ring);
    c.Disc(12, 24, std::max(1.0f, rx - 3), std::max(1.0f, ry - 3), on ? s.C("violet") : s.C("shade"));
    c.Disc(12, 24, std::max(0.5f, rx - 5), std::max(0.5f, ry - 6), on ? s.C("indigo") : s.C("ink"));
    if (on)
        for (int i = 0; i < 10; ++i) {
            float a = phase * TAU / 8 + i * TAU / 10;
            float k = i % 2 ? 0.55f : 0.8f;
            c.Set(static_cast<int>(12 + std::cos(a) * (rx - 3) * k), static_cast<int>(24 + std::sin(a) * (ry - 3) * k),
                  i % 3 ? s.C("violetLight") : s.C("white"));
        }
    if (flash)
        c.Disc(12, 24, rx - 2, ry - 2, s.C("white"));
    c.Outline(s.C("ink"));
    return c;
}

Canvas Cannon(const Studio& s, int recoil, int smoke)
{
    Canvas c(48, 48);
    Canvas barrel(48, 48);
    barrel.Fill(14 - recoil, 18, 26, 12, s.C("shade"));
    barrel.Fill(14 - recoil, 19, 26, 4, s.C("mist"));
    barrel.Fill(38 - recoil, 16, 5, 16, s.C("shade"));
    barrel.Fill(38 - recoil, 17, 5, 3, s.C("pale"));
    barrel.Fill(20 - recoil, 18, 3, 12, s.C("gold"));
    c.Stamp(barrel.Turned(0.6f), 0, -4);
    c.Disc(18, 38, 8, 8, s.C("sandDark"));
    c.Disc(18, 38, 5, 5, s.C("sand"));
    c.Disc(18, 38, 2, 2, s.C("earthDark"));
    c.Fill(8, 44, 30, 4, s.C("earthDark"));
    c.Outline(s.C("ink"));
    if (smoke > 0) {
        c.Disc(38, 10, 2.0f + smoke, 2.0f + smoke, s.C("pale"));
        c.Disc(36, 8, 1.0f + smoke * 0.6f, 1.0f + smoke * 0.6f, s.C("white"));
    }
    if (smoke == 1)
        c.Disc(40, 8, 5, 5, s.C("goldLight"));
    return c;
}

} // namespace

void DrawObjects(Studio& s)
{
    std::vector<Canvas> gem, ghost;
    for (int f = 0; f < 8; ++f) {
        gem.push_back(Gem(s, f, false));
        ghost.push_back(Gem(s, f, true));
    }
    s.List("gemA", gem);
    s.List("gemB", Night(s, gem, false));
    s.List("gemCollectedA", ghost);
    s.List("gemCollectedB", s.Recolour(ghost, {{"mist", "indigoLight"}}));

    Pivot checkpointPivot{28.0f / 40.0f, 8.0f / 120.0f};
    s.List("checkpointOff", {Checkpoint(s, 0, 0, false)}, 1, checkpointPivot);
    std::vector<Canvas> unlocked, on, flash;
    for (int f = 0; f < 4; ++f) {
        unlocked.push_back(Checkpoint(s, f, 1, false));
        on.push_back(Checkpoint(s, f, 2, false));
        flash.push_back(Checkpoint(s, f, 2, f % 2 == 0));
    }
    s.List("checkpointUnlocked", unlocked, 4, checkpointPivot);
    s.List("checkpointOn", on, 4, checkpointPivot);
    s.List("checkpointFlash", flash, 2, checkpointPivot);
    Canvas sign(24, 14);
    sign.Fill(1, 1, 22, 12, s.C("pale"));
    sign.Fill(1, 1, 22, 2, s.C("white"));
    sign.Fill(1, 11, 22, 2, s.C("mist"));
    sign.Outline(s.C("ink"));
    s.Sprite("checkpointSign", sign);
    std::vector<Canvas> fx;
    for (int f = 0; f < 6; ++f) {
        Canvas c(32, 32);
        for (int i = 0; i < 7; ++i) {
            int x = 4 + i * 4, y = 28 - f * 4 - (i * 7) % 9;
            if (y >= 0 && y < 32)
                c.Fill(x, y, f < 4 ? 2 : 1, f < 4 ? 2 : 1, i % 2 ? s.C("goldLight") : s.C("white"));
        }
        fx.push_back(c);
    }
    s.List("checkpointFx", fx, 2);

    std::vector<Canvas> pole;
    for (int f = 0; f < 12; ++f)
        pole.push_back(StopPole(s, f));
    Pivot polePivot{0.5f, 8.0f / 48.0f};
    s.List("stopPoleA", pole, 1, polePivot);
    s.List("stopPoleB", Night(s, pole, true), 1, {0.5f, 40.0f / 48.0f});

    // 19 frames each way, 5 px a frame, as the barrier slides.
    std::vector<Canvas> opening, closing;
    for (int f = 0; f < 19; ++f) {
        opening.push_back(Door(s, 96 - 5 * f));
        closing.push_back(Door(s, 5 * (f + 1)));
    }
    Pivot doorPivot{0.5f, 120.0f / 128.0f};
    s.Sprite("doorAOpen", Door(s, 0), doorPivot);
    s.Sprite("doorAClosed", Door(s, 96), doorPivot);
    s.List("doorAOpening", opening, 1, doorPivot);
    s.List("doorAClosing", closing, 1, doorPivot);
    s.Sprite("doorBOpen", Night(s, {Door(s, 0)}, true)[0], doorPivot);
    s.Sprite("doorBClosed", Night(s, {Door(s, 96)}, true)[0], doorPivot);
    s.List("doorBOpening", Night(s, opening, true), 1, doorPivot);
    s.List("doorBClosing", Night(s, closing, true), 1, doorPivot);

    std::vector<Canvas> hit = {Switch(s, 2, false), Switch(s, 3, true), Switch(s, 1, true)};
    s.Sprite("switchAOff", Switch(s, 0, false));
    s.Sprite("switchAOn", Switch(s, 1, true));
    s.List("switchAHit", hit, 2);
    s.Sprite("switchBOff", Night(s, {Switch(s, 0, false)}, true)[0]);
    s.Sprite("switchBOn", Night(s, {Switch(s, 1, true)}, true)[0]);
    s.List("switchBHit", Night(s, hit, true), 2);

    std::vector<Canvas> flap = {Flap(s, 0), Flap(s, 0.5f), Flap(s, 1.2f), Flap(s, 1.5f), Flap(s, 0.8f), Flap(s, 0.3f)};
    s.List("flapA", flap);
    s.List("flapB", Night(s, flap, true));

    std::vector<Canvas> spring = {Spring(s, 0), Spring(s, 3), Spring(s, -3), Spring(s, -2), Spring(s, 1), Spring(s, 0)};
    s.List("springA", spring);
    s.List("springB", Night(s, spring, false));  // its scenes turn it over

    // Pipe pieces 1 to 10 as the level names them; world B pieces are the same turned over.
    const int sides[10] = {10, 5, 10, 5, 12, 6, 10, 10, 15, 9};
    const int mouths[10] = {0, 0, 0, 0, 0, 0, 8, 2, 0, 0};
    for (int n = 0; n < 10; ++n) {
        Canvas a = Pipe(s, sides[n], mouths[n]);
        s.Sprite("pipeA" + std::to_string(n + 1), a);
        s.Sprite("pipeB" + std::to_string(n + 1),
                 s.Recolour({a}, {{"grassDark", "indigoDark"}, {"grass", "violet"}, {"grassLight", "violetLight"}}, true)[0]);
    }
    std::vector<Canvas> enter, entering, clang;
    for (int f = 0; f < 3; ++f) {
        Canvas e(16, 16);
        e.Ring(8, 8, 3.0f + f * 2.5f, 1.2f, f < 2 ? s.C("white") : s.C("pale"));
        enter.push_back(e);
        Canvas g(16, 16);
        for (int i = 0; i < 4; ++i) {
            float a = f * 0.8f + i * TAU / 4;
            g.Fill(static_cast<int>(8 + std::cos(a) * (6 - f * 2)), static_cast<int>(8 + std::sin(a) * (6 - f * 2)), 2, 2,
                   s.C("white"));
        }
        entering.push_back(g);
        Canvas k(16, 16);  // sparks thrown off the outer bend of a RIGHT+DOWN corner
        for (int i = 0; i < 3; ++i)
            k.Line(4 + i * 2, 4, 1 + i * 2 - f, 1 - f + i, f < 2 ? s.C("goldLight") : s.C("pale"));
        k.Line(4, 4 + 2, 1 - f, 5 + f, s.C("white"));
        clang.push_back(k);
    }
    s.List("pipeEnterA", enter, 2);
    s.List("pipeEnterB", enter, 2);
    s.List("pipeEnteringA", entering, 2);
    s.List("pipeEnteringB", entering, 2);
    s.List("pipeClang", clang, 2);

    std::vector<Canvas> portal, hitP, toOn, toOff;
    for (int f = 0; f < 8; ++f) {
        portal.push_back(Portal(s, f, 1.0f, true, false));
        hitP.push_back(Portal(s, f, 1.0f + (f < 4 ? 0.05f * (4 - f) : 0), true, f % 2 == 0 && f < 4));
        toOn.push_back(Portal(s, f, 0.3f + f * 0.1f, true, false));
        toOff.push_back(Portal(s, f, 1.0f - f * 0.09f, f < 4, false));
    }
    // Both reach 8 units above and 40 below their cell's centre: world A's cell is three rows
    // above the ground line, so it stands on the floor; world B's is the line's own row, so
    // (drawn turned over) it hangs from it.
    Pivot portalA{0.5f, 40.0f / 48.0f}, portalB{0.5f, 40.0f / 48.0f};
    s.List("portalA", portal, 1, portalA);
    s.List("portalAOff", {Portal(s, 0, 1.0f, false, false)}, 1, portalA);
    s.List("portalAHit", hitP, 1, portalA);
    s.List("portalAtoOn", toOn, 1, portalA);
    s.List("portalAtoOff", toOff, 1, portalA);
    s.List("portalB", Night(s, portal, true), 1, portalB);
    s.List("portalBOff", Night(s, {Portal(s, 0, 1.0f, false, false)}, true), 1, portalB);
    s.List("portalBHit", Night(s, hitP, true), 1, portalB);
    s.List("portalBtoOn", Night(s, toOn, true), 1, portalB);
    s.List("portalBtoOff", Night(s, toOff, true), 1, portalB);

    // Path lines of the followers: a dotted track, its end cap, a corner from LEFT to DOWN.
    auto path = [&](const char* dots, const char* cap) {
        Canvas line(16, 16), end(16, 16), corner(16, 16);
        for (int x = 0; x < 16; x += 2) {
            line.Fill(x, 7, 1, 2, s.C(dots));
            if (x < 8)
                end.Fill(x, 7, 1, 2, s.C(dots));
        }
        end.Disc(8, 8, 3, 3, s.C(cap));
        end.Disc(8, 8, 1.5f, 1.5f, s.C(dots));
        for (int i = 0; i < 8; i += 2) {
            corner.Fill(i, 7, 1, 2, s.C(dots));
            corner.Fill(7, 8 + i, 2, 1, s.C(dots));
        }
        return std::vector<Canvas>{line, end, corner};
    };
    auto pa = path("sandDark", "earthDark"), pb = path("indigoLight", "indigo");
    s.Sprite("pathLineA", pa[0]); s.Sprite("pathEndA", pa[1]); s.Sprite("pathCornerA", pa[2]);
    s.Sprite("pathLineB", pb[0]); s.Sprite("pathEndB", pb[1]); s.Sprite("pathCornerB", pb[2]);

    // Arrow signs on the backdrop, pulsing gently to point the way.
    std::vector<Canvas> arrow;
    for (int f = 0; f < 4; ++f) {
        Canvas c(16, 16);
        Canvas a = s.Rows({"...l....", "...ll...", "lllllll.", "llllllll", "lllllll.", "...ll...", "...l...."});
        c.Stamp(a, 3 + (f == 1 || f == 2 ? 1 : 0), 4);
        c.Outline(s.C("sandDark"));
        arrow.push_back(c);
    }
    s.List("arrowA", arrow, 2);
    s.List("arrowB", s.Recolour(arrow, {{"sandLight", "indigoLight"}, {"sandDark", "indigo"}}, true), 2);

    s.Sprite("endCannon", Cannon(s, 0, 0), {0.5f, 8.0f / 48.0f});
    std::vector<Canvas> cannon;
    const int recoil[8] = {0, 1, 4, 3, 2, 1, 0, 0}, smoke[8] = {0, 0, 1, 2, 3, 4, 5, 0};
    for (int f = 0; f < 8; ++f)
        cannon.push_back(Cannon(s, recoil[f], smoke[f]));
    s.List("endCannonAnim", cannon, 2, {0.5f, 8.0f / 48.0f});
}

} // namespace art
