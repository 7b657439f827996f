// The game controller's ending: the end cannon's hand-over and the way out to the ending
// movie.

#include "game/game_controller.h"
#include "gfx/camera_control.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "ui/movie_ui.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

void GameController::StartEnding(Vec3 target) {
    state = State::ENDING;
    if (camControl) camControl->setTarget(target, CameraControl::REVIVE_INTERPOLATION);
    ledger.Count(RunEvent::ENDING);
    timeTrial.Ended();
}

void GameController::EndGame() {
    endGameAsked = false;
    if (TransitionCanvas::Current()) return;
    Time::clock.timeScale = 1;
    MovieUI::SetSegue(MovieUI::TITLE_SCENE);
    // Without the ending movie in this build the game starts again from the first
    // checkpoint, behind the same curtain.
    std::weak_ptr<GameController*> self = alive;
    TransitionCanvas::ToScene(
        MovieUI::ENDING_SCENE,
        [self] {
            auto gc = self.lock();
            if (!gc) return;
            Log("the end: no ending scene, a new game at the first checkpoint");
            const auto& chain = ChunkTables::Records().chunkList;
            if (!chain.empty() && chain.front()) Prefs::SetString(StoredKeys::CHECKPOINT, chain.front()->name);
            (*gc)->NewGame();
        },
        TransitionCanvas::Mode::SLIDE);
}
