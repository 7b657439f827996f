/*
 * Shows an integer as a centred row of pooled sprite renderers, one per decimal digit. SetValue
 * gives the old row back, turns the number into text and lays out a new row; the constructor goes
 * through the same path. The remembered colour is shared state: new digits take it when they are
 * placed, and Main fades by writing a lower alpha back into it, so each update goes on from the
 * last. ReleaseDigits is the one place that lets go of renderers, for a new value as well as for
 * Kill.
 */
#include "gfx/score_gfx.h"

#include "gfx/recycler.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

ScoreGfx::ScoreGfx(Vec3 offset, std::vector<const Sprite*> digits, SceneObject* parent, int value,
                   int maxDigits, int minDigits, float tracking)
    : digitSprites(std::move(digits)) {
    holder = parent;
    gameObject = parent;
    killMethod = KillMethod::LEVEL_SPRITE_POOL;
    // A wrong count is logged but doesn't stop the construction, since SetValue checks each index
    // against the list before using it.
    if (digitSprites.size() != 10) {
        Log("score digits: %d drawings instead of 10; missing digits are left out",
            int(digitSprites.size()));
    }
    SetValue(offset, value, maxDigits, minDigits, tracking);
    // SetValue has already coloured the digits, so the opaque alpha has to be handed on to them
    // through SetColour.
    colour.a = 1;
    SetColour(colour);
    active = true;
}

std::string ScoreGfx::DigitText(int value, int maxDigits, int minDigits) {
    std::string text = std::to_string(value < 0 ? 0 : value);
    // Padding comes before cutting, so maxDigits wins over minDigits. With a minimum of 3, 7
    // becomes "007"; with a maximum of 3, 1234 becomes "123". A negative maxDigits gives an empty
    // text.
    if (int(text.size()) < minDigits) text.insert(0, size_t(minDigits) - text.size(), '0');
    if (int(text.size()) > maxDigits) text.resize(size_t(maxDigits < 0 ? 0 : maxDigits));
    return text;
}

void ScoreGfx::SetValue(Vec3 offset, int value, int maxDigits, int minDigits, float tracking) {
    ReleaseDigits(true);
    v = offset;
    if (value < 0) Log("score %d is negative; showing 0", value);
    const std::string text = DigitText(value, maxDigits, minDigits);

    std::vector<float> widths;
    float sum = 0;
    for (const char c : text) {
        const size_t digit = size_t(c - '0');
        const Sprite* sprite = digit < digitSprites.size() ? digitSprites[digit] : nullptr;
        if (!sprite) continue;  // logged once in the constructor
        const std::string name = std::string("scoreGfx") + c;
        SpriteRenderer* r = Recycler::GetSpriteRenderer(offset, sprite, SORTING_LAYER, name.c_str(), holder);
        // A digit without a drawing or renderer adds to neither list, so digitRenderers and widths
        // stay in step and the row closes up over it.
        if (!r) continue;
        r->colour = colour;
        digitRenderers.push_back(r);
        widths.push_back(float(sprite->w));
        sum += float(sprite->w);
    }
    const int count = int(digitRenderers.size());
    // The total width is known only now, so placing needs a second pass. Three digits of width 8
    // with tracking 1 at offset 0 span 26: x starts at -13 and the centres fall at -9, 0 and 9.
    float x = offset.x - (sum + tracking * float(count > 0 ? count - 1 : 0)) / 2;
    for (int i = 0; i < count; ++i) {
        digitRenderers[size_t(i)]->Object().SetLocalPosition(Vec3(x + widths[size_t(i)] / 2, offset.y, offset.z));
        x += widths[size_t(i)] + tracking;
    }
}

void ScoreGfx::SetColour(const Colour& c) {
    colour = c;
    for (SpriteRenderer* r : digitRenderers) r->colour = c;
}

void ScoreGfx::Main() {
    if (!fade) return;
    Colour faded = colour;
    faded.a -= FADE_STEP;
    // Five steps of 0.2 leave a float remainder; that is transparent, not one more update.
    if (faded.a < 1e-4f) faded.a = 0;
    SetColour(faded);
    // Written as a negated comparison, so an alpha that is not a number ends the fade too.
    if (!(colour.a > 0)) active = false;
}

void ScoreGfx::ReleaseDigits(bool pool) {
    for (SpriteRenderer* r : digitRenderers) {
        // A digit whose object is already destroyed is neither pooled nor destroyed a second time.
        if (r->Object().IsDestroyed()) continue;
        if (pool) Recycler::Put(r);
        else r->Object().GetScene().Destroy(&r->Object());
    }
    // Forgetting the pointers makes a second release harmless and lets SetValue fill the list from
    // empty.
    digitRenderers.clear();
}

void ScoreGfx::Kill(bool pool) { ReleaseDigits(pool); }
