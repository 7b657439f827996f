#pragma once
// ScoreGfx: a number shown as a row of digit sprites from the pool, centred on an offset
// under a parent object. Checkpoints show their number with it. With fade set, Main lowers
// the alpha by FADE_STEP per update and ends when it reaches 0.

#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/colour.h"
#include "platform/sprite.h"

class ScoreGfx : public Gfx {
public:
    static constexpr float FADE_STEP = 0.2f;
    static constexpr const char* SORTING_LAYER = "scoreGfx";

    // digits: the ten drawings 0 to 9. tracking: world units between two digits.
    ScoreGfx(Vec3 offset, std::vector<const Sprite*> digits, SceneObject* parent, int value,
             int maxDigits, int minDigits, float tracking);

    // Lays the row out again: value in decimal, padded with "0" to minDigits, cut to its
    // first maxDigits characters. A negative value is logged and shown as 0.
    void SetValue(Vec3 offset, int value, int maxDigits, int minDigits, float tracking);
    // The digits' text: what the row shows.
    static std::string DigitText(int value, int maxDigits, int minDigits);

    const Colour& GetColour() const { return colour; }
    void SetColour(const Colour& c);  // every digit and the remembered colour

    void Main() override;
    void Kill(bool pool) override;  // every digit back to the pool (destroyed unless pool)

    const std::vector<SpriteRenderer*>& Digits() const { return digitRenderers; }

    bool fade = false;

private:
    void ReleaseDigits(bool pool);

    std::vector<const Sprite*> digitSprites;
    std::vector<SpriteRenderer*> digitRenderers;
    Colour colour;
};
