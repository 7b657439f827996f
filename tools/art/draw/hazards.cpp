// Hazards share the one warning colour (hot rose), found in neither world's ramps, and
// sharp shapes (points, teeth, spikes), so they never read as gems (round-cut diamonds
// in gold or teal).
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

constexpr float TAU = 6.2831853f;

// A row of spikes standing on the middle of the canvas: drawn centred on the ground line,
// the teeth rise above it and the lower half stays clear for the ground. The end caps
// (`ends` -1: the cell left of a run, 1: right of it) carry no teeth, only the run's base
// tapering off, so every tooth drawn stands over a cell that kills.
Canvas Spikes(const Studio& s, int glint, int ends)
{
    Canvas c(16, 16);
    uint8_t dark = s.C("hazardDark"), body = s.C("hazard"), light = s.C("hazardLight");
    const int base = 7;  // the row just above the ground line
    if (ends != 0) {
        const int from = ends == -1 ? 8 : 0;  // the half next to the run
        c.Fill(from, base, 8, 1, dark);
        c.Fill(ends == -1 ? 12 : 0, base - 1, 4, 1, dark);
        c.Set(ends == -1 ? 14 + glint % 2 : glint % 2, base - 2, body);  // a glint along the cap
        c.Outline(s.C("ink"));
        return c;
    }
    for (int k = 0; k < 4; ++k) {
        int x0 = k * 4;
        for (int y = 0; y < 7; ++y) {
            int half = (y + 1) / 2;
            for (int dx = -half; dx < half; ++dx) {
                int x = x0 + 2 + dx;
                c.Set(x, base - 7 + y + 1, dx < 0 ? light : body);
            }
        }
        if (k == glint)
            c.Set(x0 + 1, base - 4, s.C("white"));
    }
    c.Fill(0, base, 16, 1, dark);
    c.Outline(s.C("ink"));
    return c;
}

Canvas Saw(const Studio& s, int frame)
{
    Canvas c(32, 32);
    uint8_t dark = s.C("hazardDark"), body = s.C("hazard"), light = s.C("hazardLight");
    int teeth = 10;
    float turn = frame * TAU / teeth / 4;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            float r = std::hypot(dx, dy), a = std::atan2(dy, dx) - turn;
            float saw = std::fmod(a / TAU * teeth + 100.0f, 1.0f);
            float edge = 11.0f + 3.5f * saw;
            if (r <= edge)
                c.Set(x, y, r < 9 ? (dx + dy < -4 ? light : body) : dark);
        }
    c.Disc(16, 16, 3, 3, s.C("shade"));
    c.Disc(16, 16, 1.5f, 1.5f, s.C("pale"));
    c.Outline(s.C("ink"));
    return c;
}

// A mine on a size x size canvas: a core of the radius with eight spikes reaching 2.5
// beyond it, turning slowly; the large one covers the corner of four cells.
Canvas Mine(const Studio& s, int frame, float radius, int size)
{
    Canvas c(size, size);
    uint8_t dark = s.C("hazardDark"), body = s.C("hazard"), light = s.C("hazardLight");
    const int mid = size / 2;
    const float reach = radius + (size > 16 ? 3.5f : 2.5f);
    float turn = frame * TAU / 32;
    for (int i = 0; i < 8; ++i) {
        float a = turn + i * TAU / 8;
        c.Line(mid, mid, static_cast<int>(std::lround(mid + std::cos(a) * reach)),
               static_cast<int>(std::lround(mid + std::sin(a) * reach)), dark);
        if (size > 16)  // thicker spikes on the large one
            c.Line(mid - 1, mid, static_cast<int>(std::lround(mid - 1 + std::cos(a) * reach)),
                   static_cast<int>(std::lround(mid + std::sin(a) * reach)), dark);
    }
    c.Disc(mid, mid, radius, radius, body);
    c.Disc(mid - 1 - radius * 0.15f, mid - 1 - radius * 0.15f, radius * 0.5f, radius * 0.5f, light);
    if (frame % 4 < 2)
        c.Fill(mid, mid, size > 16 ? 2 : 1, size > 16 ? 2 : 1, s.C("white"));  // the blinking fuse light
    c.Outline(s.C("ink"));
    return c;
}

Canvas Bullet(const Studio& s, int frame)
{
    Canvas c(8, 8);
    c.Disc(4, 4, 2.5f, 2.5f, s.C("hazard"));
    c.Disc(3.5f, 3.5f, 1.2f, 1.2f, s.C("hazardLight"));
    c.Set(6 + frame % 2, 4, s.C("hazardDark"));  // a trail behind it, as it flies left
    c.Outline(s.C("ink"));
    return c;
}

} // namespace

void DrawHazards(Studio& s)
{
    std::vector<Canvas> mid, left, right;
    for (int f = 0; f < 4; ++f) {
        mid.push_back(Spikes(s, f, 0));
        left.push_back(Spikes(s, f, -1));
        right.push_back(Spikes(s, f, 1));
    }
    s.List("spikes", mid);
    s.List("spikesLeft", left);
    s.List("spikesRight", right);

    // One spike, standing in its cell; the world B one hangs from the ground line.
    Canvas spike(16, 16);
    for (int y = 0; y < 12; ++y) {
        int half = (y + 2) / 2;
        for (int dx = -half; dx < half; ++dx)
            spike.Set(8 + dx, 3 + y, dx < 0 ? s.C("hazardLight") : s.C("hazard"));
    }
    spike.Fill(3, 14, 10, 2, s.C("hazardDark"));
    spike.Set(7, 6, s.C("white"));
    spike.Outline(s.C("ink"));
    s.Sprite("spikeA", spike);
    s.Sprite("spikeB", spike.FlippedY());

    std::vector<Canvas> saw;
    for (int f = 0; f < 4; ++f)
        saw.push_back(Saw(s, f));
    s.List("sawA", saw);
    s.List("sawB", saw);

    std::vector<Canvas> mine, small;
    for (int f = 0; f < 8; ++f) {
        // Drawn to the trigger radii: 12 for the large mine, 6 for the small one.
        mine.push_back(Mine(s, f, f % 4 == 0 ? 8.5f : 8.0f, 32));
        small.push_back(Mine(s, f, 2.5f, 16));
    }
    s.List("mineA", mine);
    s.List("mineB", mine);
    s.List("mineSmallA", small);
    s.List("mineSmallB", small);

    std::vector<Canvas> bullet = {Bullet(s, 0), Bullet(s, 1)};
    s.List("bulletA", bullet, 2);
    s.List("bulletB", s.Recolour(bullet, {}, true), 2);
    std::vector<Canvas> pop;
    for (int f = 0; f < 3; ++f) {
        Canvas c(16, 16);
        for (int i = 0; i < 6; ++i) {
            float a = i * TAU / 6 + 0.4f;
            float r = 2.0f + f * 2.5f;
            c.Fill(static_cast<int>(8 + std::cos(a) * r), static_cast<int>(8 + std::sin(a) * r), f < 2 ? 2 : 1, f < 2 ? 2 : 1,
                   i % 2 ? s.C("hazardLight") : s.C("hazard"));
        }
        pop.push_back(c);
    }
    s.List("bulletDieA", pop, 2);
    s.List("bulletDieB", pop, 2);
}

} // namespace art
