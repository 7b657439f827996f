#pragma once
// ScoreUI: one number drawn from digit sprites on the interface canvas, one child image
// ("digit0", "digit1", ...) per character: padded with leading zeros to minDigits, cut to
// its first maxDigits characters, laid out LEFT, RIGHT or CENTER in its rectangle with
// tracking between the characters and an optional icon (symbol) before them. Longer
// numbers may switch to further fonts (digitsStepDown). Redrawn only when its value, its
// visibility or its look is written.

#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/sprite.h"

class UiImage;

class ScoreUI : public Component {
public:
    enum class Align { CENTER = 0, RIGHT = 1, LEFT = 2 };
    static constexpr const char* KIND = "ScoreUI";
    const char* KindName() const override { return KIND; }

    // What the creation does: new digit images and the first drawing.
    void Create();
    int Value() const { return value; }
    void SetValue(int v);  // negative values draw as 0
    bool Visible() const { return visible; }
    virtual void SetVisible(bool on);
    float Alpha() const { return color.a; }
    void SetAlpha(float a);
    Colour Color() const { return color; }
    void SetColor(Colour c);
    void SetSprites(std::vector<const Sprite*> font) { sprites = std::move(font); }
    // A single picture in place of the digits, at its natural size at offset.
    void SetImage(const Sprite* sprite);

    // Destroys every child but the symbol's and makes the digit images.
    virtual void InitDigits();
    virtual void UpdateDigits();
    // Characters of the value before padding.
    virtual int CurrentDigits() const;

    // The decimal form of v padded with zeros to minDigits, cut to maxDigits characters.
    std::string Padded(int v) const;

    int minDigits = 1;
    int maxDigits = 2;
    int tracking = 2;
    int digitsStepDown = 0;
    std::vector<std::vector<const Sprite*>> spriteLists;  // digit fonts, entry d of each is digit d
    UiImage* symbol = nullptr;  // a child drawn before the digits; survives InitDigits
    Vec3 offset{0, 0, 0};
    Align align = Align::CENTER;
    Vec2 rt{0, 0};  // the counter's rectangle (its width places LEFT and RIGHT)
    bool image = false;
    std::vector<const Sprite*> sprites;  // the font in use
    std::vector<const Sprite*> digitScratch;  // UpdateDigits' characters, kept
    std::vector<UiImage*> numbers;       // one per character position

protected:
    // Makes count digit images as children.
    void MakeDigitImages(int count);
    // Lays out the characters (null: no picture), each image sized to its sprite; z is
    // the depth of the characters.
    void LayOut(const std::vector<const Sprite*>& characters, float z);
    // The font for a text of n characters.
    const std::vector<const Sprite*>* FontFor(int n) const;
    static const Sprite* DigitSprite(const std::vector<const Sprite*>& font, char c);

    int value = 0;
    bool visible = true;
    Colour color;
};
