/*
 * Works out the size and picture to draw, runs click listeners and tests whether a pointer is over
 * an area. A button's state is derived from its flags on each call, so changing interactable shows
 * at once.
 */
#include "platform/ui_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

Vec2 UiImage::DrawnSize() const {
    // Both sides must be positive; a size of 10 by 0 uses the sprite's size for both.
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
        // Calling an empty std::function would throw.
        if (call) call();
    }
}

UiButton::State UiButton::GetState() const {
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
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

bool UiPointerArea::Contains(Vec2 pointer) const {
    if (!(size.x > 0 && size.y > 0)) return true;
    const Vec3 p = Object().Position();
    // Doubling the distance compares it with the full size: width 16 at x 0 covers -8 to 8, edges
    // excluded.
    return std::abs(pointer.x - p.x) * 2 < size.x && std::abs(pointer.y - p.y) * 2 < size.y;
}
