// The game controller's pause: the pause key and the restart key, pausing with or without
// the pause panel, and resuming.
#include "game/game_controller.h"
#include "game/game_link_impl.h"

#include "platform/game_time.h"
#include "platform/log.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"

void GameController::RestartKey() {
    // A panel that waits for the player owns the keys: R is its restart button, or nothing
    // when it has none. The checkpoint prompt lets the game run under it, and a closing
    // panel has already let it go: R restarts as usual there.
    PopUp* panel = PopUp::Active();
    if (panel && panel->id != PopUp::ID::REVIVE && panel->state != PopUp::State::CLOSING) {
        panel->ClickButton("RestartButton");
        return;
    }
    if (onRestart) {
        onRestart();
        return;
    }
    Reset();
}

void GameController::PauseGame(bool popup) {
    // The ending runs on to its movie with the HUD hidden: nothing pauses it.
    if (TransitionCanvas::Current() || state == State::ENDING) return;
    // Only the checkpoint prompt may be under the pause panel.
    if (PopUp::Active() && PopUp::Active()->id != PopUp::ID::REVIVE) return;
    Log("PAUSING GAME");
    paused = true;
    Time::clock.timeScale = 0;
    if (popup) PopUp::CreatePopUp(PopUp::ID::PAUSE, popUpHolder, true, link.get());
}

void GameController::UnPauseGame() {
    if (TransitionCanvas::Current()) return;
    Log("UNPAUSE");
    paused = false;
    Time::clock.timeScale = 1;
    ResumeAfterFocusLoss();
}

void GameController::PauseKey() {
    if (TransitionCanvas::Current()) return;  // a curtain is changing the screen
    if (!paused) {
        PauseGame(true);
    } else if (PopUp* back = PopUp::Active(); back && back->state == PopUp::State::OPEN && back->closingAction) {
        back->ClickClosingButton();  // the browser and the maker's panel go back to the pause panel
    } else if (PopUp* open = PopUp::Active(); open && open->state == PopUp::State::OPEN) {
        open->Close(true);
        UnPauseGame();
    }
}
