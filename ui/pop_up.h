#pragma once
// PopUp: a modal panel over the game screen (pause, checkpoint stop), built from a
// catalogue template, wired to its actions by the names of its child buttons, and moved on
// and off the screen by an eased move with an optional full-screen tint that fades with
// it. It runs in frame updates, so it keeps moving while the game is paused. At most one
// pop-up is the active one; the game controller looks at it to know that a panel is up.
//
// A template's root carries a Tuning part with the pop-up's settings:
//   <Tuning transit="SLIDE" closingButton="ResumeButton"/>
// transit: SLIDE, EXPAND, SLIDE_UP or SLIDE_DOWN (SLIDE when missing); closingButton: the
// path of the child button that closes the panel (none when missing). That button closes
// the panel with unpausing and plays the button sound. width (optional): the panel's width
// as laid out; in a narrower view the panel is drawn smaller to fit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/ease_gfx.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "ui/checkpoint_browser.h"
#include "ui/overlays.h"

class SceneObject;
class Template;
class UiButton;
class UiImage;

// What a pop-up asks of the game that opened it: the opener implements it (the game
// controller's link) and hands it to CreatePopUp, which hands it to the panel's buttons.
// It must outlive the panels it opened. Every call has a do-nothing default.
class PopUpListener {
public:
    virtual ~PopUpListener() = default;
    virtual void UnPause() {}                          // the controller's UnPauseGame
    virtual void Restart() {}                          // the controller's Reset
    virtual void Quit() {}                             // QuitGame
    virtual void CheckpointSelect() {}                 // the checkpoint browser
    virtual void Share(const std::string& /*message*/) {}  // the platform's share
    virtual int CheckpointIndex() const { return 0; }  // chunk-list index of the stored checkpoint
    virtual std::string WebPageLink() const { return ""; }  // ends the share message
    virtual void PauseWithoutPanel() {}                // PauseGame(false), before the browser opens
    // The checkpoint browser's cards (the chain's checkpoints) and the current checkpoint's chunk.
    virtual std::vector<CheckpointCard> Checkpoints() const { return {}; }
    virtual std::string CurrentCheckpoint() const { return ""; }
    // Makes the checkpoint of that chunk the current one and restarts the game there.
    virtual void PlayFrom(const std::string& /*chunkName*/) {}
    virtual void OpenMoreQuillet() {}                  // the maker's page of its games
};

class PopUp : public Behaviour {
public:
    enum class ID { NONE = 0, PAUSE = 1, CHECKPOINT_SELECT = 3, REVIVE = 4, MORE_QUILLET = 5 };
    enum class State { IDLE = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };
    enum class Transit { SLIDE = 0, EXPAND = 1, SLIDE_UP = 2, SLIDE_DOWN = 3 };

    static constexpr int SLIDE_FRAMES = 10;
    static constexpr int MOVE_FRAMES = 5;  // EXPAND, SLIDE_UP, SLIDE_DOWN
    // The tint's alpha once the panel is open: the full strength, the paused game hidden.
    static constexpr float TINT_ALPHA = 1.0f;

    static PopUp* Active() { return Overlays::shared.panel; }  // the active pop-up; null: none

    // Builds the pop-up of id under parent (null: none, logged), places and
    // opens it and returns it. With isActivePopUp, an active pop-up of the same id is
    // reopened (if closing) and returned instead, and one of another id is closed without
    // unpausing. An id without a template gives null and one log line, and leaves the active
    // pop-up as it was. The panel and its buttons call listener (null: nothing).
    static PopUp* CreatePopUp(ID id, SceneObject* parentTransform, bool isActivePopUp,
                              PopUpListener* listener = nullptr);
    // The same from a given template (a panel the catalogue does not name; tests).
    static PopUp* CreatePopUp(ID id, SceneObject* parentTransform, const Template& source,
                              bool isActivePopUp, PopUpListener* listener = nullptr);
    // The catalogue's template name of an id ("popUpPause"); empty for an id without one.
    static std::string TemplateName(ID id);
    // The scene object name of an id ("pause", "revive").
    static std::string ObjectName(ID id);

    void Open();               // starts the entering move (state OPENING)
    void Close(bool unpause);  // starts the leaving move (state CLOSING); may unpause first
    void SetPos();             // the three positions; puts the pop-up before the screen
    // As if the closing button were pressed: its button is clicked; a panel without one
    // closes with unpausing. Nothing while IDLE or CLOSING.
    void ClickClosingButton();
    // Clicks the child button of that name as a tap would, while the panel is opening or
    // open. False when it is not up or has no such button.
    bool ClickButton(const std::string& name);
    void CheckKeys();  // Space: close (or, while opening, close right after opening)
    // A game pad or the keys drive the pause panel and the maker's panel alone: the d-pad,
    // the left stick, the arrow keys or W A S D move the highlight along the panel's
    // buttons (drawn larger; the first move starts from the closing button), A or Return
    // presses the highlighted one (the closing button before any move); B goes back as the
    // closing button does. Once open.
    void CheckPad();
    static constexpr float HIGHLIGHT_GROWTH = 1.2f;  // the highlighted button's size
    // The panel's buttons in reading order, and the highlighted one (-1: none yet).
    std::vector<UiButton*> padButtons;
    int highlighted = -1;

    // Button wiring on a child of parent by its name, calling listener (null: nothing);
    // nothing when there is no such child.
    static void SetupBackButton(SceneObject* parent, PopUpListener* listener);              // "BackButton"
    static void SetupRestartButton(SceneObject* parent, PopUpListener* listener);           // "RestartButton"
    static void SetupSelectCheckpointButton(SceneObject* parent, PopUpListener* listener);  // "SelectCheckpointButton"
    static void SetupShareButton(SceneObject* parent, PopUpListener* listener);             // "ShareButton"
    static void SetupQuilletButton(SceneObject* parent, PopUpListener* listener);           // "QuilletButton"
    // The progress text that the share button sends.
    static std::string ShareMessage(const PopUpListener* listener);
    static void OnPressShare(PopUpListener* listener);

    static void Reset();  // no active pop-up, for tests

    void Update() override;

    // The move's progress, 0 at its start and 1 at its end.
    float MoveProgress() const;

    ID id = ID::NONE;
    PopUpListener* listener = nullptr;  // the opener's
    Transit transit = Transit::SLIDE;
    UiImage* closingButton = nullptr;
    // What the closing button does; unset: Close(true). The browser and the more-games
    // panel go back to the pause panel instead.
    std::function<void()> closingAction;
    State state = State::IDLE;
    UiImage* tint = nullptr;
    std::unique_ptr<EaseGfx> gfx;
    Vec3 openPos{0, 0, 0}, leftPos{0, 0, 0}, rightPos{0, 0, 0};
    UiImage* panel = nullptr;       // "Panel" of a SLIDE_UP pop-up
    SceneObject* anchor = nullptr;  // "Panel" of a SLIDE_DOWN pop-up
    bool queueClose = false;

protected:
    void OnDetach() override;

private:
    void ReadSettings();
    void SetupClosingButton();
    void CollectPadButtons();
    void Highlight(int index);
    int stickStep = 0;  // the stick's last direction along the buttons: -1, 0 or 1
    void SetTintAlpha(float alpha);
    void StartMove(bool opening);
    void Finish();
};
