// The game controller's answer to the window's focus: a game in the background stops, with
// its panel up and its sound silent, and waits for the player.
#include "game/game_controller.h"

#include "audio/sound_manager.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "ui/pop_up.h"

void GameController::FocusLost() {
    if (!pauseOnFocusLoss) return;
    Log("the window lost the focus: pausing");
    if (!paused && PopUp::Active() && PopUp::Active()->id == PopUp::ID::PAUSE) {
        // The pause panel is still sliding away (PauseGame waits for it): it comes back.
        paused = true;
        Time::clock.timeScale = 0;
        PopUp::CreatePopUp(PopUp::ID::PAUSE, popUpHolder, true);
    } else if (!paused) {
        PauseGame(true);
    }
    if (!SoundManager::CurrentMusic().empty()) {
        SoundManager::PauseMusic(0);
        musicPausedByFocus = true;
    }
    SoundManager::OnPause(true);
    SoundManager::OnFocus(false);
    silencedByFocus = true;
}

void GameController::FocusGained() {
    // The panel's sounds are heard again; the music waits for the game to resume.
    SoundManager::OnFocus(true);
}

void GameController::ResumeAfterFocusLoss() {
    // Resuming needs the window in front: its volume is back even if no focus event came.
    if (silencedByFocus) SoundManager::OnFocus(true);
    silencedByFocus = false;
    if (musicPausedByFocus) SoundManager::ResumeMusic(0);
    musicPausedByFocus = false;
}
