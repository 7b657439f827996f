#pragma once
// A sprite: a region of an atlas image, its pivot and size. One pixel is one world unit.

#include <string>
#include <vector>

struct Sprite {
    std::string name;
    int image = 0;          // index of the atlas image (0 is the placeholder's)
    int x = 0, y = 0;       // top-left pixel of the region in the image
    int w = 16, h = 16;     // size in pixels
    float pivotX = 0.5f;    // 0 left .. 1 right
    float pivotY = 0.5f;    // 0 bottom .. 1 top
    bool placeholder = false;
};

// An ordered list of sprites (animation frames, a digit font, glyphs).
struct SpriteList {
    std::string name;
    std::vector<const Sprite*> frames;
};
