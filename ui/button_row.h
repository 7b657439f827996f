#pragma once
// ButtonRow: a screen's buttons worked from keys and a pad as well as the pointer. Left /
// Right (or Up / Down), the d-pad or the left stick move a highlight along the buttons
// (the highlighted one drawn larger); Return, Space or pad A press it, the first press
// without a move pressing the default button.

#include <vector>

class UiButton;

class ButtonRow {
public:
    static constexpr float HIGHLIGHT_GROWTH = 1.2f;

    std::vector<UiButton*> buttons;  // in order along the row; null entries are skipped
    int defaultButton = 0;

    // Reads this frame's keys and pad; true when it pressed a button.
    bool Update();
    void Highlight(int index);  // -1: none
    int Highlighted() const { return highlighted; }

private:
    int highlighted = -1;
    int stickStep = 0;
};

// -1 towards the previous button, 1 towards the next, 0 for none: Left / Up or Right /
// Down on the keys or the d-pad, or the left stick once it leaves the dead zone (its last
// direction kept in stickStep).
int HighlightStep(int& stickStep);

// Moves a highlight along buttons from highlighted to index (-1: none): the old one back
// to its size, the new one drawn larger by growth; null entries and -1 are skipped.
void MoveButtonHighlight(const std::vector<UiButton*>& buttons, int& highlighted, int index, float growth);
