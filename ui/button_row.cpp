/*
 * Turns key, pad and stick input into either a click or a move of one highlight along a list of
 * buttons. Update looks for a press first and asks HighlightStep for a move when there is none, so
 * one call does one or the other. The highlight is nothing but the scale of the button's object,
 * multiplied on arrival and divided on leaving, so the stored index must stay that of the button
 * last enlarged.
 */
#include "ui/button_row.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

int HighlightStep(int& stickStep) {
    if (Input::GetKeyDown(Key::LEFT) || Input::GetKeyDown(Key::UP) || Input::GetPadButtonDown(PadButton::DPAD_LEFT) ||
        Input::GetPadButtonDown(PadButton::DPAD_UP)) {
        return -1;
    }
    if (Input::GetKeyDown(Key::RIGHT) || Input::GetKeyDown(Key::DOWN) ||
        Input::GetPadButtonDown(PadButton::DPAD_RIGHT) || Input::GetPadButtonDown(PadButton::DPAD_DOWN)) {
        return 1;
    }
    const Vec2 stick = Input::PadStick();
    // Sideways left or up is tested first, so a stick held left and down at (-0.5, -0.5) gives -1.
    const int now = (stick.x < 0 || stick.y > 0) ? -1 : (stick.x > 0 || stick.y < 0) ? 1 : 0;
    // A held stick steps once: while it stays right, now and stickStep are both 1 and the step is
    // 0. Swinging straight over to the left gives -1 at once.
    const int step = now != stickStep ? now : 0;
    stickStep = now;
    return step;
}

void MoveButtonHighlight(const std::vector<UiButton*>& buttons, int& highlighted, int index, float growth) {
    if (index == highlighted) return;
    const auto grow = [&buttons](int i, float factor) {
        if (i < 0 || i >= int(buttons.size()) || !buttons[size_t(i)]) return;
        SceneObject& o = buttons[size_t(i)]->Object();
        const Vec3 s = o.LocalScale();
        o.SetLocalScale(Vec3(s.x * factor, s.y * factor, s.z));
    };
    // Must run before highlighted is overwritten, as it needs the old index. A factor of 1 / 1.2
    // takes back an earlier growth of 1.2.
    grow(highlighted, 1 / growth);
    highlighted = index;
    grow(highlighted, growth);
}

void ButtonRow::Highlight(int index) { MoveButtonHighlight(buttons, highlighted, index, HIGHLIGHT_GROWTH); }

bool ButtonRow::Update() {
    if (buttons.empty()) return false;
    const int last = int(buttons.size()) - 1;
    if (Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE) || Input::GetPadButtonDown(PadButton::A)) {
        // Before the first move highlighted is -1 and the default counts, clamped to the row: a
        // default of 5 with two buttons presses button 1.
        const int chosen = highlighted >= 0 ? highlighted : std::clamp(defaultButton, 0, last);
        UiButton* button = buttons[size_t(chosen)];
        if (!button || !button->interactable) return false;
        button->Click();
        return true;
    }
    const int step = HighlightStep(stickStep);
    if (step == 0) return false;
    // The first move lands on the default button instead of stepping away from it. Later moves
    // stop at the ends: from button 2 of three, a step of 1 gives 2 again.
    int next = highlighted < 0 ? std::clamp(defaultButton, 0, last) : std::clamp(highlighted + step, 0, last);
    // Skip missing buttons in the direction of the move.
    while (next >= 0 && next <= last && !buttons[size_t(next)]) next += step != 0 ? step : 1;
    // When the skipping has run off the row, the highlight stays where it was.
    if (next >= 0 && next <= last) Highlight(next);
    return false;
}
