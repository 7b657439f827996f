#pragma once
// A small picture of palette entries (0 is transparent) with the drawing operations the
// picture programs and the grid reader share. Coordinates are pixels, (0, 0) top left.
#include <cstdint>
#include <vector>

namespace art {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t At(int x, int y) const { return Inside(x, y) ? pixels[Index(x, y)] : 0; }
    // Writes outside the picture are ignored, so shapes may overhang the edges.
    void Set(int x, int y, uint8_t colour);
    void Fill(int x, int y, int w, int h, uint8_t colour);
    void Line(int x0, int y0, int x1, int y1, uint8_t colour);
    // A filled ellipse centred on (cx, cy) with half-axes rx, ry (in pixels, may be fractional).
    void Disc(float cx, float cy, float rx, float ry, uint8_t colour);
    void Ring(float cx, float cy, float r, float thickness, uint8_t colour);
    // Paints `colour` on every transparent pixel next to an opaque one (4-neighbours).
    void Outline(uint8_t colour);
    // Replaces colour `from` with `to` everywhere.
    void Replace(uint8_t from, uint8_t to);
    // Copies `other` onto this picture at (x, y); transparent pixels of `other` are skipped.
    void Stamp(const Canvas& other, int x, int y);

    Canvas FlippedX() const;
    Canvas FlippedY() const;
    Canvas Shifted(int dx, int dy) const;
    // Quarter turns clockwise.
    Canvas Rotated(int quarterTurns) const;
    // Turned by `radians` about the centre, nearest sampling (for spinning saws and poles).
    Canvas Turned(float radians) const;

    bool operator==(const Canvas& other) const = default;

private:
    int Index(int x, int y) const { return y * width + x; }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Deterministic value in [0, 1) from a seed and a pixel position: the noise of the terrain
// programs, identical on every machine.
float Noise(uint32_t seed, int x, int y);

} // namespace art
