#pragma once
// GameUI: the in-game interface over the view. The pause button in the top right corner
// (a click pauses as the P key does), the gem counter in the top left corner, the holder
// of the tutorial hint that the hint areas call up (at most one on screen), and a line for
// the level's reading errors in the level-testing modes. HideUI puts it in trailer mode
// at the end: no pause button, no counter, no revive panel.
// Knows nothing of the game: the owner hands it what a pause click does and what the
// character is doing when a hint shows.

#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "ui/tutorial.h"

class Lib;
class ScoreUI;
class SpriteText;
class UiButton;

class GameUI : public Behaviour {
public:
    static constexpr const char* KIND = "GameUI";
    const char* KindName() const override { return KIND; }

    static constexpr float PAUSE_BUTTON_INSET = 5;
    static constexpr float GEM_COUNTER_INSET = 10;
    static constexpr int TUTORIALS = TutorialHint::COUNT;
    static constexpr float ERROR_LINE_INSET = 4;  // from the view's bottom edge

    // Makes the button, the counter and the hint holder under this object from the
    // catalogue's pictures.
    void Build(const Lib& lib);
    // The line of level reading errors under parent, which lies over the panels.
    void BuildErrorLine(SceneObject& parent);
    // Keeps every piece at its corner of the view (which a resized window moves).
    void Update() override;

    // Shows hint i (0 to 5) in place of any other; a number outside them shows nothing.
    void InitTutorial(int i);
    void KillTutorial();
    // A new game: whatever hint is under the holder goes at once.
    void ClearTutorials();
    void HideUI();
    // The gem counter shows value.
    void ShowGems(int value);
    // A level reading error ("FILE:LINE: error: ..."), or none for an empty text.
    void ShowLevelError(const std::string& text);
    const std::string& LevelError() const { return levelError; }
    // The small mark beside the gem counter of an assist that earns nothing ("invincible");
    // an empty text takes it away.
    void ShowAssistMark(const std::string& text);
    // The notice of a game without a character: "no player start in chunk NAME" across
    // the middle of the view; an empty name takes it away.
    void ShowNoPlayer(const std::string& chunkName);

    std::function<void()> onPause;               // the pause button's action
    std::function<HintContext()> hintContext;    // where the character is when a hint shows
    // Whether a hint is on screen (not leaving), and then its camera look offset.
    bool TutorialShowing(Vec2& cameraOffset) const;
    // Per hint: the camera look offset (view sizes) while it shows, and its place (view
    // sizes). The camera rises a little under a hint, so the hint's panel at the top of
    // the view covers sky rather than the character's way.
    Vec2 tutorialOffsets[TUTORIALS]{{0, 0.05f}, {0, 0.05f}, {0, 0.05f}, {0, 0.05f}, {0, 0.05f}, {0, 0.05f}};
    Vec2 tutorialSpriteOffsets[TUTORIALS]{{0, 0.3f}, {0, 0.3f}, {0, 0.3f}, {0, 0.3f}, {0, 0.3f}, {0, 0.3f}};

    UiButton* cogButton = nullptr;
    ScoreUI* gemScoreUI = nullptr;
    // The dark plate behind the gem counter, as wide as the icon and digits it holds, so
    // the count reads over any part of the level.
    UiImage* gemPlate = nullptr;
    static constexpr float GEM_PLATE_PADDING = 3;
    SceneObject* tutorialHolder = nullptr;
    SpriteText* errorLine = nullptr;
    SceneObject* noPlayer = nullptr;  // the missing-player notice, hidden while a character plays
    SpriteText* assistMark = nullptr;  // on a plate of its own; hidden when no assist is on
    static constexpr float ASSIST_MARK_GAP = 4;  // beside the gem plate
    TutorialHint* tutorialAnim = nullptr;
    int tutorialN = -1;
    bool trailerMode = false;

private:
    void Place();
    void FitGemPlate();
    const Lib* lib = nullptr;
    std::string levelError;
};
