// The window icon: a round badge, day above and night below the ground line, with the
// runner on the line. Drawn at 16 and 32 pixels; the larger sizes are the 32 one enlarged
// by whole numbers, so every size keeps crisp pixels.
#include "tools/art/draw/families.h"

namespace art {

namespace {

Canvas Enlarged(const Canvas& c, int k)
{
    Canvas out(c.Width() * k, c.Height() * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.Set(x, y, c.At(x / k, y / k));
    return out;
}

} // namespace

void DrawIcons(Studio& s)
{
    Canvas big(32, 32);
    big.Disc(16, 16, 15.5f, 15.5f, s.C("ink"));
    big.Disc(16, 16, 14.5f, 14.5f, s.C("skyBlue"));
    Canvas night(32, 32);
    night.Disc(16, 16, 14.5f, 14.5f, s.C("indigo"));
    for (int y = 17; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (night.At(x, y))
                big.Set(x, y, night.At(x, y));
    big.Fill(2, 16, 28, 1, s.C("white"));
    big.Stamp(s.Get("playerWalkA", 0), 8, 1);
    big.Stamp(s.Get("playerWalkB", 0).FlippedY(), 8, 17);
    big.Fill(2, 16, 28, 1, s.C("white"));

    Canvas small(16, 16);
    small.Disc(8, 8, 7.5f, 7.5f, s.C("ink"));
    small.Disc(8, 8, 6.5f, 6.5f, s.C("skyBlue"));
    for (int y = 9; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (small.At(x, y) == s.C("skyBlue"))
                small.Set(x, y, s.C("indigo"));
    small.Fill(1, 8, 14, 1, s.C("white"));
    small.Stamp(s.Rows({".ttt.", "twwkt", "twwkt", ".ooo.", ".t.t."}), 6, 3);
    small.Stamp(s.Rows({".s.s.", ".VVV.", "swwks", "swwks", ".sss."}), 6, 9);

    s.Sprite("icon-16", small, {}, "icons");
    s.Sprite("icon-32", big, {}, "icons");
    s.Sprite("icon-64", Enlarged(big, 2), {}, "icons");
    s.Sprite("icon-128", Enlarged(big, 4), {}, "icons");
    s.Sprite("icon-256", Enlarged(big, 8), {}, "icons");
}

} // namespace art
