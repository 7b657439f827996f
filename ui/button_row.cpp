/*
 * Turns one frame's keys, d-pad and stick into single menu steps and applies them to a row of
 * buttons. MenuDirection finds a direction, HighlightStep folds it to -1, 0 or 1, and
 * ButtonRow::Update moves the highlight by it unless a press is handled first. The stick's last
 * direction and the highlighted index live with the caller between frames, so the same variables
 * must be passed in each time.
 */
#include "ui/button_row.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

Vec2 MenuDirection(int& stickStep) {
    const auto down = [](Key a, Key b, PadButton pad) {
        return Input::GetKeyDown(a) || Input::GetKeyDown(b) || Input::GetPadButtonDown(pad);
    };
    if (down(Key::LEFT, Key::A, PadButton::DPAD_LEFT)) return Vec2(-1, 0);
    if (down(Key::RIGHT, Key::D, PadButton::DPAD_RIGHT)) return Vec2(1, 0);
    if (down(Key::UP, Key::W, PadButton::DPAD_UP)) return Vec2(0, 1);
    if (down(Key::DOWN, Key::S, PadButton::DPAD_DOWN)) return Vec2(0, -1);
    // The stick by its larger axis: 1 left, 2 right, 3 up, 4 down, 0 in the dead zone.
    const Vec2 stick = Input::PadStick();
    int now = 0;
    if (stick.x != 0 || stick.y != 0) {
        if (std::abs(stick.x) >= std::abs(stick.y)) now = stick.x < 0 ? 1 : 2;
        else now = stick.y > 0 ? 3 : 4;
    }
    // A held stick steps once: pushed right, now is 2 against a stored 0 and gives step 2; the
    // next frame 2 equals 2 and gives 0. A key press returns earlier and leaves stickStep as it
    // was.
    const int step = now != stickStep ? now : 0;
    stickStep = now;
    static const Vec2 STEPS[] = {{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    return STEPS[step];
}

int HighlightStep(int& stickStep) {
    const Vec2 d = MenuDirection(stickStep);
    if (d.x < 0 || d.y > 0) return -1;
    if (d.x > 0 || d.y < 0) return 1;
    return 0;
}

bool MenuPress() {
    return Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE) || Input::GetPadButtonDown(PadButton::A);
}

void MoveButtonHighlight(const std::vector<UiButton*>& buttons, int& highlighted, int index, float growth) {
    if (index == highlighted) return;
    const auto grow = [&buttons](int i, float factor) {
        if (i < 0 || i >= int(buttons.size()) || !buttons[size_t(i)]) return;
        SceneObject& o = buttons[size_t(i)]->Object();
        const Vec3 s = o.LocalScale();
        o.SetLocalScale(Vec3(s.x * factor, s.y * factor, s.z));
    };
    // Scales are multiplied, not set, so each button returns to the size its layout gave it.
    // Growth must be non-zero and the same from call to call.
    grow(highlighted, 1 / growth);
    highlighted = index;
    grow(highlighted, growth);
}

void ButtonRow::Highlight(int index) { MoveButtonHighlight(buttons, highlighted, index, HIGHLIGHT_GROWTH); }

bool ButtonRow::Update() {
    if (buttons.empty()) return false;
    const int last = int(buttons.size()) - 1;
    if (MenuPress()) {
        const int chosen = highlighted >= 0 ? highlighted : std::clamp(defaultButton, 0, last);
        UiButton* button = buttons[size_t(chosen)];
        if (!button || !button->interactable) return false;
        button->Click();
        return true;
    }
    const int step = HighlightStep(stickStep);
    if (step == 0) return false;
    // With three buttons, default 1 and no highlight yet, a step right lands on 2; another is
    // clamped to 2 and changes nothing.
    const int from = highlighted < 0 ? std::clamp(defaultButton, 0, last) : highlighted;
    int next = std::clamp(from + step, 0, last);
    // Skip missing buttons in the direction of the move.
    while (next >= 0 && next <= last && !buttons[size_t(next)]) next += step != 0 ? step : 1;
    if (next >= 0 && next <= last) Highlight(next);
    return false;
}
