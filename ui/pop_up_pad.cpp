// A panel driven by a game pad or the keys: the highlight moves along its buttons (d-pad,
// stick, arrow keys or W A S D), A or Return presses, B goes back.
#include "ui/pop_up.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/button_row.h"

namespace {

void CollectButtons(SceneObject& parent, std::vector<UiButton*>& out) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = *parent.Child(i);
        if (auto* button = child.Get<UiButton>()) out.push_back(button);
        CollectButtons(child, out);
    }
}

}  // namespace

void PopUp::CollectPadButtons() {
    padButtons.clear();
    CollectButtons(Object(), padButtons);
    // Reading order: rows from the top, each from the left.
    std::stable_sort(padButtons.begin(), padButtons.end(), [](UiButton* a, UiButton* b) {
        const Vec3 p = a->Object().LocalPosition(), q = b->Object().LocalPosition();
        return p.y != q.y ? p.y > q.y : p.x < q.x;
    });
}

void PopUp::Highlight(int index) { MoveButtonHighlight(padButtons, highlighted, index, HIGHLIGHT_GROWTH); }

void PopUp::CheckPad() {
    if (padButtons.empty() || state != State::OPEN) return;
    // A and B are directions in the game too: the press that works the panel is taken.
    if (Input::GetPadButtonDown(PadButton::B)) {
        Input::ReleasePadButton(PadButton::B);
        ClickClosingButton();
        return;
    }
    const int closing = [this] {
        for (size_t i = 0; i < padButtons.size(); ++i) {
            if (closingButton && &padButtons[i]->Object() == &closingButton->Object()) return int(i);
        }
        return 0;
    }();
    // Space stays the panel's closing key (CheckKeys), as the panel says.
    if (Input::GetPadButtonDown(PadButton::A) || Input::GetKeyDown(Key::RETURN)) {
        Input::ReleasePadButton(PadButton::A);
        const int chosen = highlighted >= 0 ? highlighted : closing;
        UiButton* button = padButtons[size_t(chosen)];
        if (button->interactable) button->Click();
        return;
    }
    const int step = HighlightStep(stickStep);
    if (step == 0) return;
    // The first move starts from the closing button, so it moves as every later one does.
    const int from = highlighted < 0 ? closing : highlighted;
    Highlight(std::clamp(from + step, 0, int(padButtons.size()) - 1));
}
