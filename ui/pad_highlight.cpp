/*
 * Walks a highlight along a list of buttons by pad and clicks the highlighted one. Update handles
 * A first, then turns d-pad or stick into one step and looks for the next usable button, wrapping
 * at the ends.
 */
#include "ui/pad_highlight.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/math_types.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

// -1 back, 1 on, 0 none: a d-pad press, or the stick as it leaves the dead zone.
int PadStep(int& stickStep) {
    if (Input::GetPadButtonDown(PadButton::DPAD_LEFT) || Input::GetPadButtonDown(PadButton::DPAD_UP)) return -1;
    if (Input::GetPadButtonDown(PadButton::DPAD_RIGHT) || Input::GetPadButtonDown(PadButton::DPAD_DOWN)) return 1;
    const Vec2 stick = Input::PadStick();
    // Left or up counts as back and is tested first, so a stick held right and up also steps back.
    const int now = (stick.x < 0 || stick.y > 0) ? -1 : (stick.x > 0 || stick.y < 0) ? 1 : 0;
    const int step = now != stickStep ? now : 0;
    stickStep = now;
    return step;
}

bool Usable(const UiButton* b) { return b && b->interactable && b->Object().ActiveInHierarchy(); }

}  // namespace

UiButton* PadHighlight::Highlighted() const {
    return highlighted >= 0 && highlighted < int(buttons.size()) ? buttons[size_t(highlighted)] : nullptr;
}

void PadHighlight::Highlight(int index) {
    const auto grow = [](UiButton* b, float factor) {
        if (!b) return;
        const Vec3 s = b->Object().LocalScale();
        b->Object().SetLocalScale(Vec3(s.x * factor, s.y * factor, s.z));
    };
    // Undoes the old button's growth by its inverse, 1 / 1.25 = 0.8, before index changes which
    // button Highlighted returns.
    grow(Highlighted(), 1 / GROWTH);
    highlighted = index;
    grow(Highlighted(), GROWTH);
}

void PadHighlight::Update() {
    const int n = int(buttons.size());
    if (n == 0) return;
    if (UiButton* b = Highlighted(); b && Input::GetPadButtonDown(PadButton::A)) {
        Input::ReleasePadButton(PadButton::A);
        if (Usable(b)) b->Click();
        return;
    }
    const int step = PadStep(stickStep);
    if (step == 0) return;
    // The next usable button that way (the first move starts at the first or last).
    int i = highlighted < 0 ? (step > 0 ? -1 : n) : highlighted;
    for (int tried = 0; tried < n; ++tried) {
        // The second + n is needed because % keeps the sign in C++: with 3 buttons, a step back
        // from 0 gives (-1 + 3) % 3 = 2. After n tries the search is back where it began, and with
        // no usable button the highlight stays put.
        i = ((i + step) % n + n) % n;
        if (Usable(buttons[size_t(i)])) {
            Highlight(i);
            return;
        }
    }
}
