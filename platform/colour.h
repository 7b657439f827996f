#pragma once
// A colour with straight alpha, each channel 0..1.

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};
