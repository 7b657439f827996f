/*
 * Turns a value and its total into one row of characters, value digits, separator, total digits,
 * and hands that row to the layout inherited from ScoreUI.
 */
#include "ui/total_ui.h"

#include <algorithm>

#include "platform/ui_parts.h"

void TotalUI::SetTotal(int t) {
    total = std::max(t, 0);
    UpdateDigits();
}

void TotalUI::InitDigits() { MakeDigitImages(TotalChars()); }

int TotalUI::CurrentDigits() const {
    // The 1 is the separator: 3 of 12 gives 1 + 2 + 1 = 4.
    return int(std::to_string(value).size() + std::to_string(total).size()) + 1;
}

void TotalUI::UpdateDigits() {
    if (maxDigits == 0) return;
    if (spriteLists.empty() || !visible) {
        for (UiImage* img : numbers) img->SetEnabled(false);
        return;
    }
    image = false;
    const std::string v = Padded(value), t = Padded(total);
    // Equality alone counts as complete, so 8 of 7 keeps the first font and the plain separator.
    const bool complete = value == total;
    // A single font serves both states.
    sprites = spriteLists[complete && spriteLists.size() > 1 ? 1 : 0];
    std::vector<const Sprite*> characters;
    for (char c : v) characters.push_back(DigitSprite(sprites, c));
    characters.push_back(complete ? separatorTotal : separator);
    for (char c : t) characters.push_back(DigitSprite(sprites, c));
    LayOut(characters, offset.z);
}

void TotalUI::SetVisible(bool on) {
    visible = on;
    if (symbol) symbol->SetEnabled(on);
    const int shown = CurrentDigits();
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i]->SetEnabled(on && int(i) < shown);
}
