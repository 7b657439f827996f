#pragma once
// ImageNum: a fixed-width counter of exactly ten digit images from a digit font (the
// catalogue's "Textures/numbers"), padded with zeros, CHARACTER_WIDTH apart. A counter
// with another number of digits draws nothing.

#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"

class UiImage;

class ImageNum : public Component {
public:
    static constexpr const char* KIND = "ImageNum";
    const char* KindName() const override { return KIND; }
    static constexpr int CHARACTER_WIDTH = 18;
    static constexpr int DRAWN_DIGITS = 10;

    // The creation: digits images as children, then the value drawn.
    void Create();
    void SetValue(int v);
    void SetVisible(bool on);
    int CurrentDigits() const;

    int digits = 2;
    int value = 0;
    int tracking = 0;  // kept for the scenes; the layout uses CHARACTER_WIDTH
    std::vector<const Sprite*> numberSprites;  // the digit font, entry d is digit d
    std::vector<UiImage*> numbers;
};
