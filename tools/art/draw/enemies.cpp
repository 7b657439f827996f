// Enemies, drawn facing left (their "Right" scenes mirror them): bats, walkers, runners,
// shooters and birds. World A enemies are violet on the warm day, world B enemies teal on
// the night, turned over because the B scenes do not turn them. Every one has a dark
// outline, two or three light tones and white eyes with a dark pupil towards the front.
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

// The night twin of a day enemy: its colours exchanged and its drawing turned over.
std::vector<Canvas> NightEnemy(const Studio& s, const std::vector<Canvas>& a)
{
    // The three pairs are the body, light and dark tones of the day drawings. A new body tone
    // needs its own pair here to change for the night.
    return s.Recolour(a, {{"violet", "teal"}, {"violetLight", "tealLight"}, {"indigo", "tealDark"}}, true);
}

// (x, y) is the top left of the left eye; the pair spans five columns with a gap at x + 2. Pupils
// sit in the lower left corners, towards the front, and angry brows use the row above, so y must
// be at least 1 for them to show.
void Eyes(const Studio& s, Canvas& c, int x, int y, bool angry)
{
    c.Fill(x, y, 2, 2, s.C("white"));
    c.Fill(x + 3, y, 2, 2, s.C("white"));
    c.Set(x, y + 1, s.C("ink"));
    c.Set(x + 3, y + 1, s.C("ink"));
    if (angry) {
        c.Set(x, y - 1, s.C("ink"));
        c.Set(x + 4, y - 1, s.C("ink"));
    }
}

Canvas Bat(const Studio& s, int wing)  // wing: 0 up, 1 level, 2 down
{
    Canvas c(16, 16);
    uint8_t body = s.C("violet"), light = s.C("violetLight"), dark = s.C("indigo");
    int tipY = wing == 0 ? 2 : wing == 1 ? 6 : 10;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 6; ++i) {
            int x = 8 + side * (2 + i);
            // Slopes the wing from row 6 at the body to `tipY` at the tip: with the wing up, i = 0
            // to 5 gives rows 6, 6, 5, 4, 3, 2. The columns also thin outwards, 4, 4, 3, 3, 2, 2
            // pixels high.
            int y = 6 + (tipY - 6) * i / 5;
            c.Line(x, y, x, y + 3 - i / 2, i < 3 ? body : dark);
        }
    }
    // Painted after the wings so that it covers their roots.
    c.Disc(8, 8, 3.5f, 3.5f, body);
    c.Disc(7, 7, 2, 2, light);
    c.Set(6, 4, body); c.Set(10, 4, body);  // ears
    Eyes(s, c, 5, 7, false);
    c.Outline(s.C("ink"));
    return c;
}

Canvas Walker(const Studio& s, int step)
{
    Canvas c(16, 16);
    uint8_t body = s.C("violet"), light = s.C("violetLight"), dark = s.C("indigo");
    c.Disc(8, 10, 6.5f, 5.5f, body);
    c.Fill(1, 10, 14, 3, body);
    c.Disc(6, 8, 3, 2, light);
    c.Fill(2, 12, 12, 1, dark);
    // The second step draws both feet one pixel inwards, from columns 3 and 10 to 4 and 9.
    int a = step ? 1 : 0;
    c.Fill(3 + a, 13, 3, 2, s.C("shade"));
    c.Fill(10 - a, 13, 3, 2, s.C("shade"));
    Eyes(s, c, 3, 8, true);
    c.Outline(s.C("ink"));
    // Moved only after outlining: the feet end on row 14 and their outline needs row 15. The top
    // row is still empty, so nothing is cut off.
    return c.Shifted(0, -1);
}

Canvas Runner(const Studio& s, int pose)  // 0, 1 crouching idle; 2..5 run cycle
{
    Canvas c(16, 16);
    uint8_t body = s.C("violet"), light = s.C("violetLight"), dark = s.C("indigo");
    // Added to y, so pose 1 sinks the head and body by a pixel while the idle feet below stay
    // where they are.
    int lift = pose == 1 ? 1 : 0;
    bool run = pose >= 2;
    int lean = run ? -1 : 0;
    c.Disc(8.0f + lean, 7.0f + lift, 4.5f, 4.5f, body);  // head and body in one bean
    c.Fill(5 + lean, 7 + lift, 7, 5, body);
    c.Disc(7.0f + lean, 5.0f + lift, 2.0f, 1.5f, light);
    c.Fill(5 + lean, 11 + lift, 7, 1, dark);
    // Ears back when running.
    c.Line(9 + lean, 2 + lift, 12 + lean + (run ? 2 : 0), 0 + lift + (run ? 2 : 0), body);
    if (!run) {
        c.Fill(5, 12, 2, 3, s.C("shade"));
        c.Fill(9, 12, 2, 3, s.C("shade"));
    } else {
        int p = pose - 2;
        // Foot columns for the four run poses: spread at 3 and 10, passing at 6 and 8, crossed at
        // 9 and 5, then passing again. Odd entries also raise the back foot to row 13. Poses 3 and
        // 5 come out alike, and a pose above 5 would read past these tables.
        const int fx[4] = {3, 6, 9, 6}, bx[4] = {10, 8, 5, 8};
        c.Line(7, 12, fx[p], 14, s.C("shade"));
        c.Line(9, 12, bx[p], 14 - (p % 2), s.C("shade"));
    }
    Eyes(s, c, 4 + lean, 6 + lift, run);
    c.Outline(s.C("ink"));
    return c;
}

Canvas Shooter(const Studio& s, int recoil, bool flash, int blink)
{
    Canvas c(16, 16);
    uint8_t body = s.C("violet"), light = s.C("violetLight"), dark = s.C("indigo");
    c.Fill(4, 12, 10, 3, s.C("shade"));
    c.Fill(5, 12, 8, 1, s.C("mist"));
    c.Disc(9, 8, 5, 5, body);
    c.Disc(8, 6, 2.5f, 2, light);
    // Drawn over the body, so a recoil of 2 slides the whole barrel from column 1 to column 3
    // without shortening it.
    c.Fill(1 + recoil, 7, 5, 3, dark);  // the barrel
    c.Fill(1 + recoil, 7, 5, 1, s.C("mist"));
    if (blink)
        c.Fill(8, 6, 4, 1, s.C("ink"));
    else {
        c.Fill(8, 5, 3, 3, s.C("white"));
        c.Set(8, 6, s.C("ink"));
    }
    c.Outline(s.C("ink"));
    // Comes after the outline so that the glow gets no dark rim and covers the ink at the muzzle.
    // Its place is fixed and fits a recoil of 0.
    if (flash) {
        c.Disc(1, 8, 1.8f, 2.5f, s.C("hazardLight"));
        c.Set(0, 8, s.C("white"));
    }
    return c;
}

Canvas Bird(const Studio& s, int pose)  // 0 stand, 1 peck, 2..5 fly
{
    Canvas c(16, 16);
    uint8_t body = s.C("violet"), light = s.C("violetLight"), beak = s.C("goldLight");
    if (pose <= 1) {
        // Pecking lowers only the head, beak and eye, by two rows; body, tail and legs stay still.
        int dip = pose;
        c.Disc(9, 10, 4, 3, body);
        c.Disc(6.0f, 7.0f + dip * 2, 2.5f, 2.5f, body);
        c.Set(3, 7 + dip * 2, beak); c.Set(2, 8 + dip * 2, beak);
        c.Set(5, 6 + dip * 2, s.C("white"));
        c.Line(10, 9, 13, 8, light);
        c.Line(13, 10, 15, 8, body);  // tail
        c.Set(8, 13, s.C("shade")); c.Set(10, 13, s.C("shade"));
        c.Set(8, 14, s.C("shade")); c.Set(10, 14, s.C("shade"));
    } else {
        int w = pose - 2;
        // Rows of the wing tip: up, level, down, level. The index is `pose` - 2, so poses beyond 5
        // have no entry.
        const int tip[4] = {2, 6, 11, 6};
        c.Disc(8, 8, 4, 2.5f, body);
        c.Disc(4, 7, 2, 2, body);
        c.Set(1, 7, beak);
        c.Set(3, 6, s.C("white"));
        c.Line(8, 7, 11, tip[w], light);
        c.Line(9, 7, 13, tip[w] + 1, body);
        c.Line(12, 8, 15, 7, body);
    }
    c.Outline(s.C("ink"));
    return c;
}

// Death of any enemy: a white flash, a squash, then a puff that thins out.
std::vector<Canvas> Poof(const Studio& s, const Canvas& alive)
{
    std::vector<Canvas> out;
    // Starts as a full copy so that the ink outline survives; only the other opaque pixels turn
    // white.
    Canvas white = alive;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (alive.At(x, y) && alive.At(x, y) != s.C("ink"))
                white.Set(x, y, s.C("white"));
    out.push_back(white);
    Canvas squash(16, 16);
    // Folds two rows into one on the lower half: rows 0 and 1 land on 8, rows 14 and 15 on 15.
    // Where both are opaque the lower one wins, and a transparent pixel never erases the one above
    // it.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (uint8_t p = alive.At(x, y))
                squash.Set(x, 8 + y / 2, p);
    out.push_back(squash);
    for (int f = 0; f < 2; ++f) {
        Canvas c(16, 16);
        // The ring grows from radius 4 to 7 and fades from white to pale, while the four specks
        // below move one pixel up and right.
        c.Ring(8, 10, 4.0f + f * 3, 1.5f, f ? s.C("pale") : s.C("white"));
        for (int i = 0; i < 4; ++i)
            c.Set(3 + i * 3 + f, 4 - f + (i % 2) * 2, s.C("pale"));
        out.push_back(c);
    }
    return out;
}

void Pair(Studio& s, const std::string& a, const std::string& b, const std::vector<Canvas>& drawings, int hold)
{
    // Both worlds get the same drawings in the same order and with the same hold, so their timing
    // cannot drift apart.
    s.List(a, drawings, hold);
    s.List(b, NightEnemy(s, drawings), hold);
}

} // namespace

void DrawEnemies(Studio& s)
{
    // The level wing appears twice so that the loop passes through it on the way up as well as
    // down.
    std::vector<Canvas> bat = {Bat(s, 0), Bat(s, 1), Bat(s, 2), Bat(s, 1)};
    Pair(s, "batA", "batB", bat, 2);
    Pair(s, "batDieA", "batDieB", Poof(s, bat[1]), 2);

    std::vector<Canvas> walker = {Walker(s, 0), Walker(s, 1)};
    Pair(s, "walkerA", "walkerB", walker, 4);
    Pair(s, "walkerDieA", "walkerDieB", Poof(s, walker[0]), 2);

    Pair(s, "runnerA", "runnerB", {Runner(s, 0), Runner(s, 1)}, 4);
    Pair(s, "runnerRunA", "runnerRunB", {Runner(s, 2), Runner(s, 3), Runner(s, 4), Runner(s, 5)}, 2);
    Pair(s, "runnerDieA", "runnerDieB", Poof(s, Runner(s, 2)), 2);

    std::vector<Canvas> idle = {Shooter(s, 0, false, 0), Shooter(s, 0, false, 1)};
    // Entries are indexes into `idle`: the blink, drawing 1, shows in one step of eight. Both
    // worlds share the order.
    std::vector<int> idleOrder = {0, 0, 0, 0, 0, 0, 1, 0};
    s.ListOrdered("shooterA", idle, idleOrder);
    s.ListOrdered("shooterB", NightEnemy(s, idle), idleOrder);
    // The flash comes first with the barrel forward, then the barrel kicks back by 2 and returns
    // through 1 to 0, ending on the open-eyed idle drawing so that the change back does not jump.
    std::vector<Canvas> shoot = {Shooter(s, 0, true, 0), Shooter(s, 2, false, 0), Shooter(s, 1, false, 0),
                                 Shooter(s, 0, false, 0)};
    Pair(s, "shooterShootA", "shooterShootB", shoot, 2);
    Pair(s, "shooterDieA", "shooterDieB", Poof(s, idle[0]), 2);

    std::vector<Canvas> bird = {Bird(s, 0), Bird(s, 1)};
    // Sixteen steps with two pecks, at steps 8 to 9 and 12 to 13 counted from 0, after a longer
    // stand.
    std::vector<int> peck = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
    s.ListOrdered("birdA", bird, peck);
    s.ListOrdered("birdB", NightEnemy(s, bird), peck);
    Pair(s, "birdFlyA", "birdFlyB", {Bird(s, 2), Bird(s, 3), Bird(s, 4), Bird(s, 5)}, 1);
}

} // namespace art
