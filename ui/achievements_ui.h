#pragma once
// AchievementsUI: the achievements screen. Each achievement is a row on its plate: its
// medal (grey with a padlock while locked), its name and what unlocks it, two columns of
// four. Below them the leaderboard button with the local best beside it, and the back
// button; back (also Escape, Backspace or pad B) returns to the title. Keys and the pad
// work the two buttons through a ButtonRow (back first).

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "ui/button_row.h"

class SceneObject;
class SpriteText;
class UiButton;
class UiImage;

class AchievementsUI : public Behaviour {
public:
    static constexpr const char* KIND = "AchievementsUI";
    const char* KindName() const override { return KIND; }

    static constexpr const char* SCENE = "Achievements";
    static constexpr const char* TITLE_SCENE = "Title";
    static constexpr float ROW_SPACING = 38;
    static constexpr float COLUMN_X = 104;
    static constexpr float FIRST_ROW_Y = 66;
    static constexpr float BUTTON_INSET = 5;
    static constexpr float BEST_GAP = 6;  // between the best and its button
    // The screen's width as laid out; a narrower view draws it smaller to fit.
    static constexpr float DESIGN_WIDTH = 420;

    struct Entry {
        std::string medal;  // the unlocked picture; + "Locked" when locked
        std::string title;
        std::string how;
        bool unlocked = false;
    };

    // Set before Start by the scene's builder (null: none).
    std::vector<Entry> entries;
    std::string bestText;  // the local best, beside the leaderboard button
    UiButton* backButton = nullptr;
    UiButton* leaderboardButton = nullptr;
    UiImage* backdrop = nullptr;
    SpriteText* bestLine = nullptr;

    void Start() override;
    void Update() override;

    // Unless a curtain runs: back to the title.
    void OnPressBack();
    // The rows made at Start, one object per entry ("Row0".."Row7").
    SceneObject* Row(int index) const;
    const ButtonRow& Buttons() const { return buttonRow; }

private:
    void BuildRow(int index, const Entry& entry);
    void Layout();
    SceneObject* rows = nullptr;
    ButtonRow buttonRow;
    float laidOutWidth = 0, laidOutHeight = 0;
};
