#include "tools/art/preview.h"

#include <stdexcept>

namespace art {

namespace {

constexpr int W = 400, H = 240, LINE = 128;  // the ground line's row on screen

class Scene {
public:
    explicit Scene(const SpriteSet& set) : set(set), c(W, H) {}

    const Canvas& Get(const std::string& name, int i = 0) const
    {
        const SpriteDef* d = set.Find(name);
        if (!d)
            throw std::runtime_error("preview: no sprite " + name);
        return d->drawings[static_cast<size_t>(i) % d->drawings.size()];
    }
    // Places a sprite with its bottom-left corner at (x, bottom).
    void Put(const std::string& name, int x, int bottom, int i = 0, bool flipX = false, bool flipY = false)
    {
        Canvas p = Get(name, i);
        if (flipX) p = p.FlippedX();
        if (flipY) p = p.FlippedY();
        c.Stamp(p, x, bottom - p.Height());
    }

    const SpriteSet& set;
    Canvas c;
};

} // namespace

Canvas DrawPreview(const SpriteSet& set)
{
    Scene s(set);
    // The backdrops, stretched 44 times about the ground line as the game does: the day
    // above the line, the night below it.
    const Canvas& day = s.Get("groundA");
    const Canvas& night = s.Get("groundB");
    for (int y = 0; y < H; ++y) {
        int row = 8 + (y >= LINE ? (y - LINE) / 44 : -1 - (LINE - 1 - y) / 44);
        row = std::max(0, std::min(15, row));
        s.c.Fill(0, y, W, 1, (y >= LINE ? night : day).At(0, row));
    }
    // Backdrop decorations: world A stands on the line, world B hangs under it.
    const int decoA[] = {5, 0, 2, 1, 4, 3}, xA[] = {20, 70, 150, 230, 290, 340}, yA[] = {40, LINE, LINE, LINE, 60, LINE};
    for (int i = 0; i < 6; ++i)
        s.Put("backgroundA", xA[i], yA[i], decoA[i]);
    const int decoB[] = {0, 2, 6, 1, 3}, xB[] = {10, 110, 180, 260, 350};
    for (int i = 0; i < 5; ++i)
        s.Put("backgroundB", xB[i], LINE + 32, decoB[i]);
    // Walls: a day block standing on the line and a night block hanging below it.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            int sides = (y == 1 ? 1 : 0) | (x == 1 ? 2 : 0) | (x == 0 ? 8 : 0);
            s.Put("wallsA", 304 + x * 16, LINE - y * 16, sides);
        }
    for (int x = 0; x < 3; ++x)
        s.Put("wallsB", 192 + x * 16, LINE + 16, 4 | (x == 2 ? 2 : 0) | (x == 0 ? 8 : 0));
    s.Put("ledgeA", 224, LINE - 40);
    s.Put("ledgeA", 240, LINE - 40);
    s.Put("ledgeB", 96, LINE + 56);
    s.Put("ledgeB", 112, LINE + 56);
    // The ground line over the whole width.
    for (int x = 0; x < W; x += 16)
        s.Put("floorLineHoriz", x, LINE + 2, x / 16);
    // Objects and characters.
    // The checkpoint's origin is its cell centre, 28 px from the sprite's left edge; its
    // number sits on the sign 96 px above that centre and 10.5 px to its left.
    s.Put("checkpointOn", 40, LINE, 1);
    s.Put("checkpointSign", 40 + 28 - 10 - 12, LINE - 8 - 96 + 7);
    s.Put("checkpointNums", 40 + 28 - 16, LINE - 8 - 96 + 4, 0);
    s.Put("checkpointNums", 40 + 28 - 10, LINE - 8 - 96 + 4, 1);
    s.Put("gemA", 180, LINE - 24, 0);
    s.Put("gemA", 200, LINE - 30, 2);
    s.Put("gemA", 220, LINE - 50, 4);
    s.Put("gemB", 290, LINE + 40, 1, false, true);
    s.Put("gemB", 310, LINE + 40, 5, false, true);
    s.Put("spikes", 256, LINE);
    s.Put("spikesRight", 272, LINE);
    s.Put("spikesLeft", 240, LINE);
    s.Put("sawA", 140, LINE - 48, 1);
    s.Put("batA", 330, LINE - 70, 1);
    s.Put("walkerB", 140, LINE + 16, 0, true);
    s.Put("mineB", 60, LINE + 60, 0);
    s.Put("batB", 250, LINE + 90, 2);
    s.Put("portalB", 20, LINE + 48, 3);
    s.Put("playerWalkA", 96, LINE, 2);
    s.Put("runPuff", 84, LINE, 1);
    s.Put("playerWalkB", 350, LINE + 16, 0, false, true);
    s.Put("stopPoleA", 372, LINE);
    // The interface: gem counter top left, pause button top right.
    s.Put("hudGem", 10, 22);
    s.Put("Textures/numbers", 24, 24, 0);
    s.Put("Textures/numbers", 34, 24, 7);
    s.Put("buttonPause", W - 29, 29);
    return s.c;
}

} // namespace art
