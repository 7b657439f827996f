#pragma once
// ButtonRow: a screen's buttons worked from keys and a pad as well as the pointer. Left /
// Right (or Up / Down, W A S D), the d-pad or the left stick move a highlight along the
// buttons (the highlighted one drawn larger), the first move starting from the default
// button; Return, Space or pad A press it, a press without a move pressing the default.

#include <vector>

#include "platform/math_types.h"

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

// This frame's menu direction as a unit step on the view (y up), zero for none: the arrow
// keys, W A S D, the d-pad, or the left stick once it leaves the dead zone or turns (its
// last direction kept in stickStep).
Vec2 MenuDirection(int& stickStep);

// -1 towards the previous button, 1 towards the next, 0 for none: Left / Up or Right /
// Down of MenuDirection.
int HighlightStep(int& stickStep);

// Return, Space or pad A pressed this frame: the highlighted button is pressed.
bool MenuPress();

// Moves a highlight along buttons from highlighted to index (-1: none): the old one back
// to its size, the new one drawn larger by growth; null entries and -1 are skipped.
void MoveButtonHighlight(const std::vector<UiButton*>& buttons, int& highlighted, int index, float growth);
