/*
 * Hands the reset to the level layer first and then to the static reset of each game, service and
 * UI class in turn; it holds no state itself, so a class that gains statics needs its own call
 * here.
 */
#include "game/process_state.h"

#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/player_input.h"
#include "game/run_ledger.h"
#include "level/level_setup.h"
#include "game/comfort_settings.h"
#include "game/input_bindings.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "ui/exit_confirm_panel.h"
#include "ui/pop_up.h"
#include "ui/swipe_plate.h"
#include "ui/movie_ui.h"
#include "ui/settings_ui.h"
#include "ui/title_ui.h"
#include "ui/transition_canvas.h"

void ResetProcessState() {
    ResetLevelProcessState();
    Achievements::Reset();
    GameServices::Reset();
    InputBindings::Reset();
    ComfortSettings::Reset();
    PopUp::Reset();
    ExitConfirmPanel::Reset();
    SwipePlate::Reset();
    TransitionCanvas::Reset();
    TitleUI::Reset();
    MovieUI::Reset();
    SettingsUI::Reset();
    GameController::ResetStatics();
    RunLedger::ResetStatics();
    InitGame::Reset();
    // Also drops the swipe reader, which must be set again before swipes steer.
    PlayerInput::Reset();
}
