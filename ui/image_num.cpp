/*
 * Draws a number as a row of digit images. Create makes the images and ends with SetValue, which
 * pads the number and gives each image its sprite and place. Set digits and numberSprites before
 * Create.
 */
#include "ui/image_num.h"

#include <algorithm>
#include <string>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

void ImageNum::Create() {
    SceneObject& self = Object();
    // Detaches old images from the last to the first, so the remaining indices stay valid and a
    // repeated Create starts from an empty object.
    for (int i = self.ChildCount(); i-- > 0;) {
        SceneObject* child = self.Child(i);
        self.GetScene().Destroy(child);
        child->SetParent(nullptr, false);
    }
    numbers.clear();
    for (int i = 0; i < std::max(digits, 0); ++i) {
        numbers.push_back(self.GetScene().Create("digit", &self)->Add<UiImage>());
        numbers.back()->SetEnabled(false);
    }
    SetValue(value);
}

int ImageNum::CurrentDigits() const { return int(std::to_string(value).size()); }

void ImageNum::SetValue(int v) {
    value = std::max(v, 0);
    // The value is stored even when nothing is drawn. The second test covers a call before Create,
    // or after digits was changed without it.
    if (digits != DRAWN_DIGITS || int(numbers.size()) != digits) return;
    std::string text = std::to_string(value);
    // 42 becomes 0000000042.
    if (int(text.size()) < digits) text.insert(0, size_t(digits) - text.size(), '0');
    for (int i = 0; i < digits; ++i) {
        UiImage& img = *numbers[size_t(i)];
        const char c = i < int(text.size()) ? text[size_t(i)] : ' ';
        const size_t d = size_t(c - '0');
        const Sprite* s = c >= '0' && c <= '9' && d < numberSprites.size() ? numberSprites[d] : nullptr;
        img.sprite = s;
        img.size = s ? Vec2(float(s->w), float(s->h)) : Vec2(0, 0);
        img.SetEnabled(s != nullptr);
        // With ten digits the first lies at -10 * 18 * 0.25 = -45, the second at -27 and the last
        // at 117.
        img.Object().SetLocalPosition(
            Vec3(-float(digits) * float(CHARACTER_WIDTH) * 0.25f + float(i) * float(CHARACTER_WIDTH), 0, 0));
    }
}

void ImageNum::SetVisible(bool on) {
    for (UiImage* img : numbers) img->SetEnabled(on);
}
