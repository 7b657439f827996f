#include "platform/ui_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

Vec2 UiImage::DrawnSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? Vec2(float(sprite->w), float(sprite->h)) : Vec2(0, 0);
}

void UiButton::AddClickListener(std::function<void()> listener) {
    listeners.push_back(std::move(listener));
}

void UiButton::RemoveAllListeners() { listeners.clear(); }

void UiButton::Click() {
    if (!interactable) return;
    // A listener may add or remove listeners; call the ones present now.
    const auto calls = listeners;
    for (const auto& call : calls) {
        if (call) call();
    }
}

UiButton::State UiButton::GetState() const {
    if (!interactable) return State::DISABLED;
    if (pressed) return State::PRESSED;
    if (hovered) return State::HIGHLIGHTED;
    return State::NORMAL;
}

const Sprite* UiButton::CurrentSprite() const {
    const Sprite* chosen = nullptr;
    switch (GetState()) {
        case State::DISABLED: chosen = disabledSprite; break;
        case State::PRESSED: chosen = pressedSprite; break;
        case State::HIGHLIGHTED: chosen = highlightedSprite; break;
        case State::NORMAL: break;
    }
    if (chosen) return chosen;
    return normalSprite ? normalSprite : sprite;
}

int TextLabel::GlyphIndex(char c) const {
    if (!font) return -1;
    int index = -1;
    if (glyphs.empty()) {
        index = int(static_cast<unsigned char>(c)) - int(static_cast<unsigned char>(firstChar));
    } else {
        size_t at = glyphs.find(c);
        if (at == std::string::npos && c >= 'A' && c <= 'Z') at = glyphs.find(char(c - 'A' + 'a'));
        index = at == std::string::npos ? -1 : int(at);
    }
    return index >= 0 && size_t(index) < font->frames.size() ? index : -1;
}

float TextLabel::Width() const {
    if (!font || font->frames.empty()) return 0;
    float width = 0;
    for (const char c : text) {
        const int index = GlyphIndex(c);
        // A character without a glyph advances like the first glyph.
        const Sprite* glyph = font->frames[size_t(std::max(index, 0))];
        width += float(glyph ? glyph->w : 0) + spacing;
    }
    return text.empty() ? 0 : width - spacing;
}

bool UiPointerArea::Contains(Vec2 pointer) const {
    if (!(size.x > 0 && size.y > 0)) return true;
    const Vec3 p = Object().Position();
    return std::abs(pointer.x - p.x) * 2 < size.x && std::abs(pointer.y - p.y) * 2 < size.y;
}
