/*
 * Draws an integer through a fixed pool of child images, one per character position. Create builds
 * the pool, which later drawing relies on, and SetValue ends in UpdateDigits, which turns the
 * padded text into sprites and passes them to LayOut for sizes and positions. Writing align,
 * tracking, offset or another public layout field shows only at the next UpdateDigits, while
 * colour and visibility are written straight to the images.
 */
#include "ui/score_ui.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

void ScoreUI::Create() {
    InitDigits();
    UpdateDigits();
}

void ScoreUI::SetValue(int v) {
    value = std::max(v, 0);
    UpdateDigits();
}

std::string ScoreUI::Padded(int v) const {
    std::string text = std::to_string(std::max(v, 0));
    // Padding comes before the cut, and the cut keeps the leading digits: with minDigits 4 and
    // maxDigits 6, 42 gives "0042" and 1234567 gives "123456".
    if (int(text.size()) < minDigits) text.insert(0, size_t(minDigits) - text.size(), '0');
    if (int(text.size()) > maxDigits) text.resize(size_t(std::max(maxDigits, 0)));
    return text;
}

int ScoreUI::CurrentDigits() const { return int(std::to_string(value).size()); }

void ScoreUI::MakeDigitImages(int count) {
    SceneObject& self = Object();
    // Every child but the symbol's goes.
    for (int i = self.ChildCount(); i-- > 0;) {
        SceneObject* child = self.Child(i);
        if (symbol && child == &symbol->Object()) continue;
        self.GetScene().Destroy(child);
        // Detaching shortens the child list, so the loop runs from the last index down and the
        // indices still to come stay valid.
        child->SetParent(nullptr, false);
    }
    numbers.clear();
    for (int i = 0; i < count; ++i) {
        SceneObject* digit = self.GetScene().Create("digit" + std::to_string(i), &self);
        auto* img = digit->Add<UiImage>();
        img->SetEnabled(false);
        numbers.push_back(img);
    }
}

void ScoreUI::InitDigits() { MakeDigitImages(maxDigits); }

const Sprite* ScoreUI::DigitSprite(const std::vector<const Sprite*>& font, char c) {
    if (c < '0' || c > '9') return nullptr;
    const size_t d = size_t(c - '0');
    return d < font.size() ? font[d] : nullptr;
}

const std::vector<const Sprite*>* ScoreUI::FontFor(int n) const {
    if (spriteLists.empty()) return nullptr;
    int index = 0;
    if (n >= 1 && digitsStepDown >= 1) {
        // Rounds up to groups of digitsStepDown characters: with 3, lengths 1 to 3 use font 0 and
        // 4 to 6 use font 1. Longer texts stay on the last font.
        index = std::min(int(spriteLists.size()) - 1, (n + digitsStepDown - 1) / digitsStepDown - 1);
    }
    return &spriteLists[size_t(index)];
}

void ScoreUI::UpdateDigits() {
    if (maxDigits == 0) return;
    if (spriteLists.empty() || !visible) {
        for (UiImage* img : numbers) img->SetEnabled(false);
        return;
    }
    // Ends the single-picture mode, so SetColor reaches every digit image again.
    image = false;
    const std::string text = Padded(value);
    const std::vector<const Sprite*>& font = *FontFor(int(text.size()));
    if (sprites != font) sprites = font;
    digitScratch.clear();  // kept: a new count allocates nothing
    for (char c : text) digitScratch.push_back(DigitSprite(sprites, c));
    LayOut(digitScratch, 0);
}

void ScoreUI::LayOut(const std::vector<const Sprite*>& characters, float z) {
    const size_t n = std::min(characters.size(), numbers.size());
    float w = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        UiImage& img = *numbers[i];
        const Sprite* s = i < n ? characters[i] : nullptr;
        img.SetEnabled(s != nullptr);
        // A character without a sprite takes no width, but its tracking still counts.
        img.sprite = s;
        img.size = s ? Vec2(float(s->w), float(s->h)) : Vec2(0, 0);
        w += img.size.x;
    }
    if (n > 0) w += float(tracking) * float(n - 1);
    const float symbolWidth = symbol && symbol->sprite ? symbol->DrawnSize().x : 0;
    if (symbol) w += symbolWidth + float(tracking);
    float x = 0;
    // Two 10-wide digits with tracking 2 make w 22, so CENTER starts at -11 and puts them at -6
    // and 6. Only CENTER moves the symbol.
    switch (align) {
        case Align::LEFT: x = -rt.x / 2; break;
        case Align::RIGHT: x = rt.x / 2 - w; break;
        case Align::CENTER:
            x = -w / 2;
            if (symbol) {
                symbol->Object().SetLocalPosition(Vec3(x + symbolWidth / 2, 0, 0));
                x += symbolWidth + float(tracking);
            }
            break;
    }
    x += offset.x;
    for (size_t i = 0; i < n; ++i) {
        UiImage& img = *numbers[i];
        img.colour = color;
        // Positions are image centres, hence half a width before placing and half after.
        x += img.size.x / 2;
        img.Object().SetLocalPosition(Vec3(x, offset.y, z));
        if (i + 1 < n) x += img.size.x / 2 + float(tracking);
    }
}

// The picture borrows the first digit image and skips LayOut, so alignment and tracking do not
// apply to it.
void ScoreUI::SetImage(const Sprite* sprite) {
    image = true;
    for (size_t i = 0; i < numbers.size(); ++i) {
        UiImage& img = *numbers[i];
        img.SetEnabled(i == 0);
        if (i != 0) continue;
        img.sprite = sprite;
        img.size = sprite ? Vec2(float(sprite->w), float(sprite->h)) : Vec2(0, 0);
        img.colour = color;
        img.Object().SetLocalPosition(offset);
    }
}

void ScoreUI::SetVisible(bool on) {
    // UpdateDigits reads this flag too and keeps the images off while it is false.
    visible = on;
    if (symbol) symbol->SetEnabled(on);
    const int shown = CurrentDigits();
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i]->SetEnabled(on && int(i) < shown);
}

void ScoreUI::SetAlpha(float a) {
    Colour c = color;
    c.a = a;
    SetColor(c);
}

void ScoreUI::SetColor(Colour c) {
    color = c;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (image && i > 0) break;
        numbers[i]->colour = c;
    }
}
