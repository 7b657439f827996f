/*
 * Each update either presses the highlighted button or moves the highlight, with the press tried
 * first. A move scores the usable buttons by their local positions and highlights the best; when
 * none qualifies, the highlight stays where it is.
 */
#include "ui/pad_highlight.h"

#include "platform/input.h"
#include "platform/math_types.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/button_row.h"

namespace {

bool Usable(const UiButton* b) { return b && b->interactable && b->Object().ActiveInHierarchy(); }

Vec2 PlaceOf(const UiButton& b) {
    const Vec3 p = b.Object().LocalPosition();
    return Vec2(p.x, p.y);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

UiButton* PadHighlight::Highlighted() const {
    return highlighted >= 0 && highlighted < int(buttons.size()) ? buttons[size_t(highlighted)] : nullptr;
}

void PadHighlight::Highlight(int index) { MoveButtonHighlight(buttons, highlighted, index, GROWTH); }

void PadHighlight::Update() {
    tookPress = false;
    if (buttons.empty()) return;
    if (UiButton* b = Highlighted(); b && MenuPress()) {
        Input::ReleasePadButton(PadButton::A);
        tookPress = true;
        // The press counts as taken even when the highlighted button has become unusable; it is
        // then swallowed without a click.
        if (Usable(b)) b->Click();
        return;
    }
    const Vec2 way = MenuDirection(stickStep);
    if (way.x == 0 && way.y == 0) return;
    // From a highlighted button: the nearest usable one ahead that way. Before any: the
    // usable one furthest that way.
    const UiButton* from = Highlighted();
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < int(buttons.size()); ++i) {
        const UiButton* b = buttons[size_t(i)];
        if (!Usable(b) || b == from) continue;
        float score = 0;
        if (from) {
            const Vec2 d = PlaceOf(*b) - PlaceOf(*from);
            // Going right, way is (1, 0): an offset of (-3, 5) is behind and skipped, while (3, 4)
            // scores -25 and beats (6, 0) at -36.
            if (Dot(d, way) <= 0) continue;
            score = -Dot(d, d);
        } else {
            score = Dot(PlaceOf(*b), way);
        }
        // Scores can be negative, so the first candidate is accepted through best < 0; on a tie
        // the earlier button stays.
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0) Highlight(best);
}
