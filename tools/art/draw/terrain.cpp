// Terrain: the two-world backdrop strip, the ground line, walls and fills (entry n has the
// exposed sides n: UP 1, RIGHT 2, DOWN 4, LEFT 8), ledges, space cells and the background
// decorations. Textures come from seeded noise, so they repeat exactly on every build.
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

constexpr int UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;

struct Ramp {
    uint8_t deep, body, light, lip, lipLight, lipDark, edge;
};

Ramp DayRamp(const Studio& s)
{
    return {s.C("earthDark"), s.C("sandDark"), s.C("sand"), s.C("grass"), s.C("grassLight"), s.C("grassDark"),
            s.C("earthDark")};
}

Ramp NightRamp(const Studio& s)
{
    return {s.C("nightDeep"), s.C("indigoDark"), s.C("indigo"), s.C("teal"), s.C("tealLight"), s.C("tealDark"),
            s.C("nightDeep")};
}

// A solid block; the lip (grass by day, glowing moss by night) grows on the exposed side
// `lipSide`, the other exposed sides get a dark edge with a light inner bevel.
Canvas Block(const Ramp& r, int exposed, int lipSide, uint32_t seed, bool fill)
{
    Canvas c(16, 16);
    uint8_t base = fill ? r.deep : r.body, strata = fill ? r.body : r.deep;
    c.Fill(0, 0, 16, 16, base);
    // Layered rock: broken strata lines that run on across neighbouring cells, and a few
    // pebbles with a lit top. One pattern for every cell of a set, so blocks tile cleanly.
    for (int band : {4, 10}) {
        for (int x = 0; x < 16; ++x) {
            if (Noise(seed, x / 3, band) < 0.3f)
                continue;
            int y = band + (Noise(seed + 1, (x + 1) / 4, band) > 0.5f ? 1 : 0);
            c.Set(x, y, strata);
        }
    }
    if (!fill) {
        const int px[3] = {3, 10, 6}, py[3] = {7, 13, 1};
        for (int k = 0; k < 3; ++k) {
            c.Fill(px[k], py[k], 3, 2, r.deep);
            c.Set(px[k], py[k], r.light);
            c.Set(px[k] + 1, py[k], r.light);
        }
    } else {
        c.Set(4, 7, r.body); c.Set(11, 13, r.body); c.Set(8, 2, r.body);
    }
    auto edge = [&](int side) {
        for (int i = 0; i < 16; ++i) {
            int x = side == LEFT ? 0 : side == RIGHT ? 15 : i;
            int y = side == UP ? 0 : side == DOWN ? 15 : i;
            int ix = side == LEFT ? 1 : side == RIGHT ? 14 : i;
            int iy = side == UP ? 1 : side == DOWN ? 14 : i;
            c.Set(x, y, r.edge);
            if (!fill)
                c.Set(ix, iy, r.light);
        }
    };
    for (int side : {UP, RIGHT, DOWN, LEFT})
        if (exposed & side && side != lipSide)
            edge(side);
    if (exposed & lipSide && !fill) {
        bool top = lipSide == UP;
        for (int x = 0; x < 16; ++x) {
            int depth = 3 + (Noise(seed + 3, x, 0) > 0.6f ? 1 : 0);
            for (int d = 0; d < depth; ++d) {
                int y = top ? d : 15 - d;
                c.Set(x, y, d == 0 ? r.lipLight : (d == depth - 1 ? r.lipDark : r.lip));
            }
        }
        if (exposed & LEFT)
            for (int d = 0; d < 4; ++d) c.Set(0, top ? d : 15 - d, r.lipDark);
        if (exposed & RIGHT)
            for (int d = 0; d < 4; ++d) c.Set(15, top ? d : 15 - d, r.lipDark);
    }
    return c;
}

Canvas Ledge(const Ramp& r, bool night)
{
    Canvas c(16, 16);
    c.Fill(0, 0, 16, 5, r.body);
    c.Fill(0, 0, 16, 1, r.lipLight);
    c.Fill(0, 1, 16, 1, r.lip);
    c.Fill(0, 4, 16, 1, r.deep);
    for (int x = 3; x < 16; x += 6)
        c.Set(x, 3, r.deep);
    c.Set(1, 2, r.light);
    c.Set(9, 2, r.light);
    (void)night;
    return c;
}

// One of the backdrop decorations, drawn low in contrast with two tones.
Canvas Decoration(const Studio& s, int kind, uint8_t dark, uint8_t light, uint8_t glint)
{
    Canvas c(48, 32);
    switch (kind) {
    case 0: c.Disc(24, 34, 18, 14, dark); c.Disc(20, 30, 9, 6, light); break;                       // small hill
    case 1: c.Disc(24, 40, 26, 30, dark); c.Disc(16, 30, 10, 14, light); break;                     // big hill
    case 2:                                                                                          // tree
        c.Fill(22, 18, 4, 14, dark);
        c.Disc(24, 12, 11, 10, dark); c.Disc(21, 9, 6, 5, light); break;
    case 3: c.Disc(14, 30, 10, 7, dark); c.Disc(28, 29, 12, 9, dark); c.Disc(26, 25, 6, 4, light); break;  // bush
    case 4: c.Disc(20, 18, 10, 6, light); c.Disc(30, 17, 8, 7, light); c.Fill(12, 20, 28, 4, light); break; // small cloud
    case 5:                                                                                          // big cloud
        c.Disc(14, 20, 10, 7, light); c.Disc(26, 15, 12, 10, light); c.Disc(38, 20, 9, 7, light);
        c.Fill(6, 22, 40, 5, light); c.Fill(8, 26, 36, 1, dark); break;
    case 6: c.Disc(16, 30, 9, 7, dark); c.Disc(30, 31, 6, 5, dark); c.Disc(14, 27, 4, 2, light); break;    // rocks
    default:                                                                                         // flowers
        for (int i = 0; i < 6; ++i) {
            int x = 6 + i * 7, h = 6 + (i * 5) % 7;
            c.Line(x, 31, x, 31 - h, dark);
            c.Fill(x - 1, 30 - h, 3, 2, i % 2 ? glint : light);
        }
    }
    (void)s;
    return c;
}

} // namespace

void DrawTerrain(Studio& s)
{
    // The backdrops behind the ground line, each stretched 44 times. groundA, the day sky,
    // hangs at one height for the whole level, so its bands lie level over hills and pits:
    // bands lighter towards the line above its middle, the lightest below it. groundB, the
    // night, hangs at each column's line and covers the day below it: clear above its middle,
    // night bands darker away from the line below.
    Canvas day(16, 16), night(16, 16);
    const char* dayBands[8] = {"skyBlue", "skyBlue", "skyBlue", "skyBlue", "skyBlue", "skyBlue", "skyHaze", "sky"};
    const char* nightBands[8] = {"indigoLight", "indigo", "indigo", "indigoDark", "indigoDark", "indigoDark",
                                 "nightDeep", "nightDeep"};
    for (int i = 0; i < 8; ++i) {
        day.Fill(0, i, 16, 1, s.C(dayBands[i]));
        day.Fill(0, 8 + i, 16, 1, s.C("sky"));
        night.Fill(0, 8 + i, 16, 1, s.C(nightBands[i]));
    }
    s.Sprite("groundA", day);
    s.Sprite("groundB", night);
    // A spike run's cell: a pit cut into world A's ground, so the day shows behind its spikes.
    Canvas pit(16, 16);
    pit.Fill(0, 0, 16, 16, s.C("sky"));
    s.Sprite("groundPit", pit);

    // The ground line: one white pixel row between two dark ones, with a travelling glint
    // in the dark rows so it shimmers without losing its edge.
    std::vector<Canvas> line;
    for (int f = 0; f < 8; ++f) {
        Canvas c(16, 3);
        c.Fill(0, 0, 16, 1, s.C("shade"));
        c.Fill(0, 2, 16, 1, s.C("shade"));
        c.Fill(0, 1, 16, 1, s.C("white"));
        int g = f * 2;
        c.Set(g, 0, s.C("pale")); c.Set((g + 1) % 16, 0, s.C("mist"));
        c.Set((g + 8) % 16, 2, s.C("pale")); c.Set((g + 9) % 16, 2, s.C("mist"));
        line.push_back(c);
    }
    s.List("floorLineHoriz", line, 2);
    Canvas off(16, 3);
    off.Fill(0, 0, 16, 3, s.C("shade"));
    off.Fill(0, 1, 16, 1, s.C("mist"));
    s.Sprite("floorLineHorizOff", off);
    Canvas vert(3, 16);
    vert.Fill(0, 0, 3, 16, s.C("shade"));
    vert.Fill(1, 0, 1, 16, s.C("white"));
    s.Sprite("floorLineVert", vert);

    Ramp a = DayRamp(s), b = NightRamp(s);
    std::vector<Canvas> wallsA, wallsB, fillsA, fillsB;
    for (int n = 0; n < 16; ++n) {
        wallsA.push_back(Block(a, n, UP, 100, false));
        // World B is upside down: its lip faces down, towards the ground line.
        wallsB.push_back(Block(b, n, DOWN, 200, false));
        fillsA.push_back(Block(a, n, 0, 300, true));
        fillsB.push_back(Block(b, n, 0, 400, true));
    }
    s.List("wallsA", wallsA);
    s.List("wallsB", wallsB);
    s.List("fillsA", fillsA);
    s.List("fillsB", fillsB);
    s.Sprite("ledgeA", Ledge(a, false));
    s.Sprite("ledgeB", Ledge(b, true).FlippedY());

    auto backFill = [&](uint8_t base, uint8_t pattern) {
        Canvas c(16, 16);
        c.Fill(0, 0, 16, 16, base);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x + 2 * y) % 8 == 0 && y % 4 == 1)
                    c.Set(x, y, pattern);
        return c;
    };
    s.Sprite("backFillA", backFill(s.C("hill"), s.C("sandLight")));
    s.Sprite("backFillB", backFill(s.C("indigoDark"), s.C("indigo")));

    // Space cells: a see-through grid of light in the world's colour, and its flip shimmer.
    auto space = [&](uint8_t a1, uint8_t a2, int sweep) {
        Canvas c(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool border = x == 0 || y == 0 || x == 15 || y == 15;
                if (border && (x + y) % 2 == 0)
                    c.Set(x, y, a1);
                else if (!border && (x + y) % 4 == 0 && (x - y + 16) % 4 == 0)
                    c.Set(x, y, a2);
                if (sweep >= 0 && std::abs(x + y - sweep) <= 1)
                    c.Set(x, y, x + y == sweep ? s.C("white") : a1);
            }
        return c;
    };
    s.Sprite("spaceA", space(s.C("goldLight"), s.C("sandLight"), -1));
    s.Sprite("spaceB", space(s.C("tealLight"), s.C("violet"), -1));
    std::vector<Canvas> flipA, flipB;
    for (int f = 0; f < 8; ++f) {
        flipA.push_back(space(s.C("goldLight"), s.C("sandLight"), f * 4));
        flipB.push_back(space(s.C("tealLight"), s.C("violet"), f * 4));
    }
    s.List("spaceFlipA", flipA);
    s.List("spaceFlipB", flipB);

    const std::vector<std::string> kinds = {"hillSmall", "hillBig", "tree", "bush", "cloudSmall", "cloudBig",
                                            "rocks", "flowers"};
    std::vector<Canvas> backA, backB;
    std::vector<std::string> namesA, namesB;
    for (int k = 0; k < 8; ++k) {
        backA.push_back(Decoration(s, k, s.C("hill"), k == 4 || k == 5 ? s.C("white") : s.C("sandLight"), s.C("gold")));
        // Low contrast against the night band they hang in, as the day's against the sand;
        // night clouds lighter than the sky they cross.
        backB.push_back(Decoration(s, k, s.C("indigo"), s.C("indigoLight"), s.C("tealLight")).FlippedY());
        namesA.push_back("backgroundA_" + kinds[static_cast<size_t>(k)]);
        namesB.push_back("backgroundB_" + kinds[static_cast<size_t>(k)]);
    }
    s.ListNamed("backgroundA", backA, namesA);
    s.ListNamed("backgroundB", backB, namesB);
}

} // namespace art
