// The player: a hooded runner, drawn facing right, built from typed parts (head, scarf,
// torso, legs) so every pose shares one silhouette. World B uses the same drawings in the
// night colours; its scenes turn them over.
#include <cmath>

#include "tools/art/draw/families.h"

namespace art {

namespace {

// Draws the runner's animations and registers them with the Studio. Figure stacks head, scarf,
// torso and legs on a 16x16 canvas as a Pose asks, while Ball and Burst draw the shapes that stand
// in for the runner. DrawPlayer collects the frames in a table, then a local step registers that
// table once per world, with a recoloured copy for night. The same step builds the checkpoint and
// death lists, and the respawn beam is registered once, without a world suffix.
enum class Eyes { RIGHT, FRONT, BLINK, HURT, UP };

// The grids live until the program ends, so the returned reference stays valid. Each must stay 11
// wide and 8 high, because Figure puts the scarf on the row right after the eighth. The k cells
// are the eyes: UP has them one row higher than RIGHT, and BLINK keeps only the lower row of
// FRONT.
const std::vector<std::string>& Head(Eyes eyes)
{
    static const std::vector<std::string> right = {
        "...TTTTT...",
        ".TTtttttTT.",
        "TtqqtttttTT",
        "Ttqtwwwwwwt",
        "Tttwwwkwwkw",
        "Tttwwwkwwkw",
        "TTtwwwwwwwt",
        ".TTTttttTT.",
    };
    static const std::vector<std::string> front = {
        "...TTTTT...",
        ".TTtttttTT.",
        "TtqqtttttTT",
        "Ttqwwwwwwtt",
        "Ttwwkwwkwwt",
        "Ttwwkwwkwwt",
        "TTtwwwwwwTT",
        ".TTTttttTT.",
    };
    static const std::vector<std::string> blink = {
        "...TTTTT...",
        ".TTtttttTT.",
        "TtqqtttttTT",
        "Ttqwwwwwwtt",
        "Ttwwwwwwwwt",
        "Ttwwkwwkwwt",
        "TTtwwwwwwTT",
        ".TTTttttTT.",
    };
    static const std::vector<std::string> hurt = {
        "...TTTTT...",
        ".TTtttttTT.",
        "TtqqtttttTT",
        "Ttqtwwwwwwt",
        "Tttwwkwwkww",
        "Tttwwwkwkww",
        "TTtwwwwwwwt",
        ".TTTttttTT.",
    };
    static const std::vector<std::string> up = {
        "...TTTTT...",
        ".TTtttttTT.",
        "TtqqtttttTT",
        "Ttqtwwkwwkt",
        "Tttwwwkwwkw",
        "Tttwwwwwwww",
        "TTtwwwwwwwt",
        ".TTTttttTT.",
    };
    switch (eyes) {
    case Eyes::FRONT: return front;
    case Eyes::BLINK: return blink;
    case Eyes::HURT: return hurt;
    case Eyes::UP: return up;
    default: return right;
    }
}

// Leg grids, 8 wide, stamped with their bottom row on row 14; taller legs lift the body.
const std::vector<std::string> STAND = {"..TT.tt.", "..TT.tt.", ".zzz.zzz"};
// The B grids are the A grids with T and t exchanged, so only the shade tells the legs apart.
// Contact grids have three rows and passing ones four, which makes the body bob by one pixel
// during the walk.
const std::vector<std::string> CONTACT_A = {".TT..tt.", "TT....tt", "zz....zz"};
const std::vector<std::string> PASS_A = {"...Ttt..", "...Ttt..", "...Ttt..", "...zzzz."};
const std::vector<std::string> CONTACT_B = {".tt..TT.", "tt....TT", "zz....zz"};
const std::vector<std::string> PASS_B = {"...tTT..", "...tTT..", "...tTT..", "...zzzz."};
// The two blank rows at the bottom hold the feet off the ground: stamped from row 11, the drawn
// rows land on 11 and 12.
const std::vector<std::string> TUCK = {"..TTtt..", "..zzzzz.", "........", "........"};
const std::vector<std::string> SPREAD = {".TT..tt.", ".TT..tt.", ".TT..tt.", ".zz..zz."};
const std::vector<std::string> SQUASH = {"TTT..ttt", "zz....zz"};
const std::vector<std::string> DEEP = {"zzT..tzz"};

// The legs pointer is borrowed and Figure reads it without a check, so it must point at a grid
// that outlives the call.
struct Pose {
    Eyes eyes = Eyes::RIGHT;
    const std::vector<std::string>* legs = &STAND;
    int scarf = 0;  // flutter phase of the scarf tail
};

Canvas Figure(const Studio& s, const Pose& p)
{
    Canvas c(16, 16);
    int legRows = static_cast<int>(p.legs->size());
    bool empty = true;  // tucked legs have blank rows: the body stays where it was
    for (const std::string& r : *p.legs)
        if (r.find_first_not_of('.') != std::string::npos)
            empty = false;
    (void)empty;
    // Except for TUCK, this keeps the torso resting on the legs. STAND has three rows, so top is
    // 1, the torso fills rows 10 and 11, and the legs start at 12. SQUASH has two, so the torso
    // drops to 11 and 12 and the legs start at 13.
    int lift = 3 - legRows;  // positive moves the body down (squash), negative up
    // Compares addresses, not contents: a copy of TUCK would get the ordinary four-row lift of -1.
    if (p.legs == &TUCK)
        lift = -2;
    int top = 1 + lift;
    c.Stamp(s.Rows(Head(p.eyes)), 3, top);
    // Scarf and its tail, which flutters behind.
    Canvas scarf = s.Rows({"oOOooooo"});
    c.Stamp(scarf, 4, top + 8);
    uint8_t gold = s.C("gold"), goldLight = s.C("goldLight");
    // Only the parity of the phase counts. Even lets the tail droop to the row below the scarf,
    // odd streams it out level with its tip one row higher.
    if (p.scarf % 2 == 0) {
        c.Set(2, top + 8, gold); c.Set(3, top + 8, gold);
        c.Set(1, top + 9, gold); c.Set(2, top + 9, goldLight);
    } else {
        c.Set(1, top + 8, goldLight); c.Set(2, top + 8, gold); c.Set(3, top + 8, gold);
        c.Set(0, top + 7, gold);
    }
    c.Stamp(s.Rows({"TtqtttT", ".TtttT."}), 5, top + 9);
    c.Stamp(s.Rows(*p.legs), 4, 15 - legRows);
    // Outlining comes last so that a single ink edge runs round the joined parts.
    c.Outline(s.C("ink"));
    return c;
}

// The curled-up ball of pipes and swaps, turned by quarter turns.
Canvas Ball(const Studio& s, int quarter)
{
    Canvas c(16, 16);
    c.Disc(8, 8, 6, 6, s.C("teal"));
    c.Disc(7, 7, 4.5f, 4.5f, s.C("tealLight"));
    // Covers the lower right of the light disc, leaving a lit crescent at the upper left.
    c.Disc(9, 9, 4, 4, s.C("teal"));
    c.Fill(8, 6, 4, 4, s.C("white"));
    c.Set(9, 7, s.C("ink")); c.Set(11, 7, s.C("ink"));
    c.Set(9, 8, s.C("ink")); c.Set(11, 8, s.C("ink"));
    c.Line(3, 11, 7, 13, s.C("gold"));
    c.Outline(s.C("ink"));
    // Turning after the shading and outline moves face, crescent and gold streak round together.
    return c.Rotated(quarter);
}

// Pieces flying apart from the centre of a 32x32 frame.
Canvas Burst(const Studio& s, int step)
{
    Canvas c(32, 32);
    // Grows from 3 at step 0 to 21.2 at step 7, so the last pieces are placed beyond the frame's
    // edge.
    float r = 3.0f + step * 2.6f;
    int pieces = 8;
    for (int i = 0; i < pieces; ++i) {
        float a = i * 6.2831853f / pieces + 0.3f;
        int x = static_cast<int>(std::lround(16 + std::cos(a) * r));
        // The squared term makes the pieces sag as they fly: 0.12 pixels at step 1, about 5.9 at
        // step 7.
        int y = static_cast<int>(std::lround(16 + std::sin(a) * r + step * step * 0.12f));
        uint8_t col = i % 3 == 0 ? s.C("gold") : (i % 3 == 1 ? s.C("teal") : s.C("tealLight"));
        int size = step < 5 ? 2 : 1;
        c.Fill(x, y, size, size, col);
    }
    if (step < 4)
        c.Ring(16, 16, 4.0f + step * 3.0f, 1.2f, s.C("white"));
    return c;
}

std::vector<Canvas> Repeat(const Canvas& c, int n) { return std::vector<Canvas>(static_cast<size_t>(n), c); }

} // namespace

void DrawPlayer(Studio& s)
{
    // The legs go by reference so that their address reaches Figure unchanged, as its TUCK test
    // needs.
    auto fig = [&](Eyes e, const std::vector<std::string>& legs, int scarf = 0) {
        return Figure(s, Pose{e, &legs, scarf});
    };
    Canvas stand = fig(Eyes::RIGHT, STAND);
    Canvas front = fig(Eyes::FRONT, STAND);

    // With single set, only drawings[0] is registered and hold is ignored, so a list of several
    // drawings must leave it false.
    struct Drawn { const char* name; std::vector<Canvas> drawings; int hold; bool single; };
    std::vector<Drawn> lists;
    lists.push_back({"playerWalk", {fig(Eyes::RIGHT, CONTACT_A, 0), fig(Eyes::RIGHT, PASS_A, 1),
                                    fig(Eyes::RIGHT, CONTACT_B, 0), fig(Eyes::RIGHT, PASS_B, 1)}, 2, false});
    lists.push_back({"playerTurn", {front, stand.FlippedX()}, 2, false});
    lists.push_back({"playerJumpUp", {fig(Eyes::UP, TUCK, 1)}, 1, true});
    lists.push_back({"playerJumpDown", {fig(Eyes::RIGHT, SPREAD, 0), fig(Eyes::RIGHT, SPREAD, 1)}, 2, false});
    lists.push_back({"playerLand", {fig(Eyes::BLINK, SQUASH), stand}, 2, false});
    lists.push_back({"playerSwapStart", {fig(Eyes::RIGHT, SQUASH), fig(Eyes::BLINK, DEEP), fig(Eyes::BLINK, DEEP, 1)}, 2, false});
    lists.push_back({"playerSwapDown", {fig(Eyes::UP, TUCK, 1).FlippedY()}, 1, true});
    lists.push_back({"playerSwapCross", {Ball(s, 0), Ball(s, 1), Ball(s, 2)}, 2, false});
    // Carries on from quarter 2, the last of playerSwapCross, so the ball keeps turning if the two
    // play in sequence.
    lists.push_back({"playerSwapJump", {Ball(s, 3), fig(Eyes::UP, SPREAD, 1)}, 2, false});
    lists.push_back({"playerPipe", {Ball(s, 0), Ball(s, 1), Ball(s, 2), Ball(s, 3)}, 2, false});
    lists.push_back({"playerStomp", {fig(Eyes::BLINK, SQUASH), fig(Eyes::UP, TUCK, 0), fig(Eyes::UP, TUCK, 1)}, 2, false});
    lists.push_back({"playerKnockback", {fig(Eyes::HURT, SPREAD, 1).Shifted(-1, 0)}, 1, true});

    // The world letter completes the name: playerWalk becomes playerWalkA and playerWalkB. The
    // table is only read here and keeps its day colours.
    auto add = [&](const std::string& world, bool night) {
        for (const Drawn& d : lists) {
            std::vector<Canvas> drawings = d.drawings;
            // The same five pairs are repeated for the wait and death frames; change all three
            // together, or the runner's colours would differ between animations.
            if (night)
                drawings = s.Recolour(drawings, {{"tealDark", "sandDark"}, {"teal", "sand"}, {"tealLight", "sandLight"},
                                                 {"gold", "violetLight"}, {"goldLight", "white"}});
            if (d.single)
                s.Sprite(d.name + world, drawings[0]);
            else
                s.List(d.name + world, drawings, d.hold);
        }
        // Waiting at a checkpoint: looks at the player, blinks, glances ahead.
        std::vector<Canvas> wait = {front, fig(Eyes::BLINK, STAND), stand};
        if (night)
            wait = s.Recolour(wait, {{"tealDark", "sandDark"}, {"teal", "sand"}, {"tealLight", "sandLight"},
                                     {"gold", "violetLight"}, {"goldLight", "white"}});
        // The entries are indices into wait, 24 in all, so reordering wait changes what they show.
        std::vector<int> order;
        for (int i = 0; i < 10; ++i) order.push_back(0);
        for (int i = 0; i < 2; ++i) order.push_back(1);
        for (int i = 0; i < 6; ++i) order.push_back(0);
        for (int i = 0; i < 6; ++i) order.push_back(2);
        s.ListOrdered("playerCheckpointWait" + world, wait, order);

        // Death: a hurt flash, then the pieces fly apart.
        std::vector<Canvas> die;
        Canvas hurt(32, 32);
        // An offset of 8 centres the 16x16 figure in the 32x32 frame, on the point the pieces fly
        // from.
        hurt.Stamp(fig(Eyes::HURT, SPREAD, 1), 8, 8);
        die.push_back(hurt);
        for (int step = 0; step < 8; ++step)
            die.push_back(Burst(s, step));
        if (night)
            die = s.Recolour(die, {{"tealDark", "sandDark"}, {"teal", "sand"}, {"tealLight", "sandLight"},
                                   {"gold", "violetLight"}, {"goldLight", "white"}});
        s.List("playerDie" + world, die, 2);
    };
    add("A", false);
    add("B", true);

    // Respawn: a beam narrows onto the spot and the runner forms inside it.
    std::vector<Canvas> respawn;
    for (int i = 0; i < 6; ++i) {
        Canvas c(32, 32);
        // Runs from 6 down to 1, so the beam narrows from 12 pixels to 2. The white core goes from
        // 6 to 2 and covers the whole beam in the last frame.
        int half = 6 - i;
        if (half > 0) {
            c.Fill(16 - half, 0, half * 2, 32, s.C("tealLight"));
            c.Fill(16 - std::max(1, half / 2), 0, std::max(2, half), 32, s.C("white"));
        }
        if (i >= 3) {
            Canvas f = stand;
            // Clearing the drawn pixels where x + y is odd leaves a half-formed checkerboard; the
            // next two frames stamp the runner whole. Since f is a copy, stand stays intact.
            if (i == 3)
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        if (f.At(x, y) && (x + y) % 2)
                            f.Set(x, y, 0);
            c.Stamp(f, 8, 16);
        }
        respawn.push_back(c);
    }
    s.List("playerRespawn", respawn, 2);
    (void)Repeat;
}

} // namespace art
