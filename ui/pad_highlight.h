#pragma once
// PadHighlight: a screen's buttons for the pad. The d-pad or the stick moves a highlight
// along them (the highlighted button is drawn larger), A presses the highlighted one and
// takes that press, so the screen under it does not see it. Nothing is highlighted before
// the first move, so until then A keeps the screen's own meaning (the title's start).
// Add it after the screen's own behaviour: the scene runs later behaviours first, so it
// takes its A before the screen sees it.

#include <vector>

#include "platform/behaviour.h"

class UiButton;

class PadHighlight : public Behaviour {
public:
    static constexpr const char* KIND = "PadHighlight";
    const char* KindName() const override { return KIND; }
    static constexpr float GROWTH = 1.25f;

    // Set before the first update: the buttons in the order the highlight walks them
    // (null entries are skipped).
    std::vector<UiButton*> buttons;

    void Update() override;
    UiButton* Highlighted() const;  // null: none yet

private:
    void Highlight(int index);
    int highlighted = -1;
    int stickStep = 0;  // the stick's last step, so a held stick moves once
};
