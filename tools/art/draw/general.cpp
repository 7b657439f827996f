// General sprites: blank, blankWhite, the pop-up tint, the test sprite, a particle, the
// debug marker and the disabled skip button.
#include "tools/art/draw/families.h"

namespace art {

void DrawGeneral(Studio& s)
{
    s.Sprite("blank", Canvas(16, 16));
    Canvas white(16, 16);
    white.Fill(0, 0, 16, 16, s.C("white"));
    s.Sprite("blankWhite", white);
    Canvas tint(16, 16);
    tint.Fill(0, 0, 16, 16, s.C("nightDeep"));
    s.Sprite("tint", tint);

    // The test sprite shows a misspelt cell at once: a warning checker with a question mark.
    Canvas test(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            test.Set(x, y, ((x / 4) + (y / 4)) % 2 ? s.C("hazard") : s.C("ink"));
    test.Stamp(s.Rows({".www.", "w...w", "...w.", "..w..", ".....", "..w.."}), 6, 5);
    s.Sprite("texTest", test);

    Canvas particle(4, 4);
    particle.Disc(2, 2, 2, 2, s.C("white"));
    s.Sprite("particle", particle);

    Canvas marker(8, 8);
    marker.Line(0, 0, 7, 7, s.C("hazardLight"));
    marker.Line(7, 0, 0, 7, s.C("hazardLight"));
    marker.Fill(3, 3, 2, 2, s.C("white"));
    s.Sprite("marker", marker);

    Canvas skip(32, 16);
    skip.Fill(1, 1, 30, 14, s.C("shade"));
    skip.Fill(1, 1, 30, 1, s.C("mist"));
    skip.Stamp(s.Rows({"m...m...m", "mm..mm..m", "mmm.mmm.m", "mm..mm..m", "m...m...m"}), 12, 5);
    skip.Outline(s.C("ink"));
    s.Sprite("skipButtonDisabled", skip);
}

} // namespace art
