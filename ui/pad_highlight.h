#pragma once
// PadHighlight: a screen's corner buttons for the keys and the pad. The arrow keys, W A S D,
// the d-pad or the stick move a highlight to the nearest usable button that way (the
// highlighted one drawn larger; the first move lights the button furthest that way, so on
// the title Up or Right reach the settings in the top right corner and Down or Left the
// achievements in the bottom left). Return, Space or A press the highlighted one and are
// taken, so the screen under it does not see them. Nothing is highlighted before the
// first move, so until then those keys keep the screen's own meaning (the title's start).
// Add it after the screen's own behaviour: the scene runs later behaviours first, so it
// takes its press before the screen sees it.

#include <vector>

#include "platform/behaviour.h"

class UiButton;

class PadHighlight : public Behaviour {
public:
    static constexpr const char* KIND = "PadHighlight";
    const char* KindName() const override { return KIND; }
    static constexpr float GROWTH = 1.25f;

    // Set before the first update: the buttons it may highlight (null entries are skipped).
    std::vector<UiButton*> buttons;

    void Update() override;
    UiButton* Highlighted() const;  // null: none yet
    // A press of this frame went to the highlighted button (the screen ignores it).
    bool TookPress() const { return tookPress; }

private:
    void Highlight(int index);
    int highlighted = -1;
    int stickStep = 0;  // the stick's last direction, so a held stick moves once
    bool tookPress = false;
};
