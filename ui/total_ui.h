#pragma once
// TotalUI: a value and a total with a separator sign between them ("3/7"), drawn as
// ScoreUI draws one number. When the value has reached the total the second font and the
// total's separator are used.

#include "ui/score_ui.h"

class TotalUI : public ScoreUI {
public:
    static constexpr const char* KIND = "TotalUI";
    const char* KindName() const override { return KIND; }

    int Total() const { return total; }
    void SetTotal(int t);  // negative totals draw as 0

    void InitDigits() override;
    void UpdateDigits() override;
    int CurrentDigits() const override;
    void SetVisible(bool on) override;

    const Sprite* separator = nullptr;
    const Sprite* separatorTotal = nullptr;
    int TotalChars() const { return 2 * maxDigits + 1; }

private:
    int total = 0;
};
