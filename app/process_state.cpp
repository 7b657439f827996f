#include "app/process_state.h"

#include "app/replay_run.h"
#include "audio/sound_manager.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/player_input.h"
#include "game/run_figures.h"
#include "game/state_hash.h"
#include "gfx/camera_control.h"
#include "gfx/gfx.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/preference_store.h"
#include "services/achievements.h"
#include "ui/pop_up.h"
#include "ui/swipe_plate.h"
#include "util/rng.h"
#include "world/level_setup.h"

void ResetProcessState() {
    Engine::ResetStatics();
    DataFolder::Reset();
    Prefs::Reset();
    Rng::Reset();
    ResetLevelStatics();
    SoundManager::Reset();
    CameraControl::Reset();
    Gfx::Reset();
    GfxView::Reset();
    GameController::ResetStatics();
    InitGame::Reset();
    PlayerInput::Reset();
    RunFigures::Reset();
    StateHash::Reset();
    PopUp::Reset();
    SwipePlate::Reset();
    Achievements::Reset();
    ResetRun();
}
