/*
 * Draws shapes into a row-by-row array of palette bytes and makes altered copies of it. Shapes
 * paint through Set, which clips at the edges, and pixels are read through At, which gives 0
 * outside, so the loops need no bounds checks of their own. Later shapes cover earlier ones, so
 * the order of calls matters.
 */
#include "tools/art/canvas.h"

#include <cmath>
#include <cstdlib>

namespace art {

Canvas::Canvas(int width_, int height_) : width(width_), height(height_),
    pixels(static_cast<size_t>(width_ * height_), 0) {}

void Canvas::Set(int x, int y, uint8_t colour)
{
    if (Inside(x, y))
        pixels[Index(x, y)] = colour;
}

void Canvas::Fill(int x, int y, int w, int h, uint8_t colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t colour)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // `dy` is kept negative so that one error term serves both axes, and both tests below use the
    // same `e2`, which allows a diagonal step. From (0, 0) to (2, 1) the pixels are (0, 0), (1, 1)
    // and (2, 1).
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::Disc(float cx, float cy, float rx, float ry, uint8_t colour)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Tests the pixel's centre, hence the 0.5: with cx 2 and rx 2 the disc spans columns 0
            // to 3 evenly.
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f)
                Set(x, y, colour);
        }
}

void Canvas::Ring(float cx, float cy, float r, float thickness, uint8_t colour)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d > r - thickness)
                Set(x, y, colour);
        }
}

void Canvas::Outline(uint8_t colour)
{
    // Neighbours are read from a copy, since fresh outline pixels would otherwise count as opaque
    // and the colour would spread.
    Canvas copy = *this;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (copy.At(x, y) == 0 && (copy.At(x - 1, y) || copy.At(x + 1, y) ||
                                       copy.At(x, y - 1) || copy.At(x, y + 1)))
                Set(x, y, colour);
}

void Canvas::Replace(uint8_t from, uint8_t to)
{
    for (uint8_t& p : pixels)
        if (p == from)
            p = to;
}

void Canvas::Stamp(const Canvas& other, int x, int y)
{
    for (int j = 0; j < other.height; ++j)
        for (int i = 0; i < other.width; ++i)
            if (uint8_t c = other.At(i, j))
                Set(x + i, y + j, c);
}

Canvas Canvas::FlippedX() const
{
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(width - 1 - x, y, At(x, y));
    return out;
}

Canvas Canvas::FlippedY() const
{
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(x, height - 1 - y, At(x, y));
    return out;
}

Canvas Canvas::Shifted(int dx, int dy) const
{
    Canvas out(width, height);
    out.Stamp(*this, dx, dy);
    return out;
}

Canvas Canvas::Rotated(int quarterTurns) const
{
    Canvas out = *this;
    // Brings the count into 0 to 3, so -1 becomes three clockwise turns; each turn swaps width and
    // height.
    for (int t = 0; t < ((quarterTurns % 4) + 4) % 4; ++t) {
        Canvas next(out.height, out.width);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                next.Set(out.height - 1 - y, x, out.At(x, y));
        out = next;
    }
    return out;
}

Canvas Canvas::Turned(float radians) const
{
    Canvas out(width, height);
    float c = std::cos(radians), s = std::sin(radians);
    float cx = width / 2.0f, cy = height / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float u = x + 0.5f - cx, v = y + 0.5f - cy;
            // Turns each target pixel back to its source, which leaves no holes. The floor matters
            // at the left and top edges: -0.5 must give -1, which reads as transparent, where a
            // plain cast would give 0.
            float sx = c * u + s * v + cx, sy = -s * u + c * v + cy;
            out.Set(x, y, At(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
        }
    return out;
}

float Noise(uint32_t seed, int x, int y)
{
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15; h *= 0x2C1B3C6Du; h ^= h >> 12; h *= 0x297A2D39u; h ^= h >> 15;
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

} // namespace art
