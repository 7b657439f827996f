#include "game/game_controller.h"

#include <algorithm>
#include <cstdio>

#include "actors/actor.h"
#include "actors/checkpoint.h"
#include "actors/gem.h"
#include "actors/level_objects.h"
#include "actors/pipe.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/assists.h"
#include "actors/portal.h"
#include "actors/stop_pole.h"
#include "audio/sound_manager.h"
#include "game/banners.h"
#include "game/comfort_settings.h"
#include "game/input_bindings.h"
#include "game/game_link_impl.h"
#include "game/state_hash.h"
#include "gfx/camera_control.h"
#include "gfx/fps.h"
#include "gfx/recycler.h"
#include "gfx/sprite_text.h"
#include "level/map.h"
#include "level/tile.h"
#include "platform/camera.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "ui/game_ui.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"


GameController::GameController() : link(std::make_unique<GameLinkImpl>(*this)) {
    ledger.gemsChanged = [this](int) { UpdateScoreText(); };
}
GameController::~GameController() = default;

GameController* GameController::In(const Scene& scene) {
    for (int i = 0; i < scene.TopCount(); ++i) {
        if (auto* gc = scene.Top(i)->Get<GameController>()) return gc;
    }
    return nullptr;
}

void GameController::ResetStatics() { Map::origin.on = false; }

void GameController::Start() {
    // The options as stored now: the settings screen may have changed them.
    ComfortSettings::Load();
    pauseOnFocusLoss = ComfortSettings::PauseOnFocusLoss();
    LevelObjects::Register();
    // The level-testing modes show the start-up reading's first error as a reset would.
    if (Debugging() && gameUI) gameUI->ShowLevelError(LevelReload::FirstError(ChunkTables::Records()));
    timeTrial.Start(timeTrialOptions, ledger, timerText, timerPlate, ghostLook);
    progress.reached = [this](const Chunk& chunk) { timeTrial.Reached(chunk); };
    NewGame();
}

void GameController::OnDetach() {
    // The scene is being torn down: its objects go with it, so the map only forgets them.
    if (map) map->Abandon();
    map.reset();
    player = nullptr;
    progress = CheckpointProgress();
    // A panel left over until its own teardown must not call into this controller.
    if (PopUp::Active() && PopUp::Active()->listener == link.get()) PopUp::Active()->listener = nullptr;
    Behaviour::OnDetach();
}

void GameController::NewGame() {
    Log("new game");
    resetGate.NewGameStarted();
    // Between two games progress is written to disk (one transaction, nothing when
    // unchanged), so a killed process keeps every checkpoint it reached before.
    Prefs::Save();
    player = nullptr;
    progress.player = nullptr;
    map.reset();  // kills every tile, the player among them
    // What the old game left running under the level's anchor (one-shot animations, their
    // sprites) goes with it.
    Recycler::DestroyChildren(Tile::Anchor());
    // The pool starts empty with every game, as nothing of the old one is alive.
    Recycler::Init();
    // With no tile of the old level alive, a new reading of the level takes its place.
    levelReload.Take();
    if (gameUI) gameUI->ClearTutorials();
    UpdateScoreText();
    games += 1;
    paused = false;
    Time::clock.timeScale = 1;
    state = State::IDLE;
    frameCount = 0;
    endCount = 0;
    endGameAsked = false;
    camPan = CameraPanMove();
    camPanEndAction = nullptr;
    ledger.NewGame();
    camControl = std::make_unique<CameraControl>(cam);
    camControl->SetLevel(Map::origin.offset.x, float(ChunkTables::Records().width - 1) * Map::SCALE);
    if (debugInfo) debugInfo->Object().SetActive(false);
    // After a death in world B, world A's track takes over where B's was.
    if (const std::optional<float> position = SoundManager::PlaybackTime("trackB")) {
        SoundManager::PlayMusic("trackA", 0.2f, true, *position);
    } else {
        SoundManager::PlayMusic("trackA", 0, true);
    }
    startChunk = StartChunk(chosenStart);
    progress.checkpointChunk = startChunk;
    if (!startChunk) {
        if (!noPlayerStart) Log("no chunks in the chain: nothing to play");
        noPlayerStart = true;
        return;
    }
    timeTrial.NewGame(*startChunk);
    const Vec3 target = Tile::ScreenVec(startChunk->checkpoint + startChunk->GetPos());
    camControl->setTarget(target, CameraControl::DEFAULT_INTERPOLATION);
    camControl->SkipPan();
    map = std::make_unique<Map>(cam, startChunk, link.get());
    CameraStart();
    map->ChunkCheck();
    if (!player) {
        if (!noPlayerStart) {
            Log("no player start in chunk %s", startChunk->name.c_str());
            Log("missing player: the level has no start here");
        }
        noPlayerStart = true;
    } else {
        noPlayerStart = false;
        player->assists = Assists::PlayerRules();
        ledger.earnsAchievements = !player->assists.invincible;
        if (player->assists.invincible) ledger.assisted = true;
    }
    if (gameUI) gameUI->ShowNoPlayer(noPlayerStart ? startChunk->name : "");
}

void GameController::UnlockCheckpoint(Checkpoint& c) {
    if (PopUp::Active()) PopUp::Active()->Close(true);
    // The banner is the timer's: it shows the stretch's time, or only the new checkpoint.
    if (c.chunk) timeTrial.CheckpointUnlocked(*c.chunk);
    c.Unlock();
    SoundManager::ResumeMusic(0);
    SoundManager::OnFocus(true);
    state = State::IDLE;
    Prefs::Save();  // a checkpoint just unlocked is not lost with the process
}

void GameController::CheckpointSelect() {
    PopUp::CreatePopUp(PopUp::ID::CHECKPOINT_SELECT, popUpHolder, true, link.get());
}

void GameController::OpenCheckpointPrompt() {
    if (gameUI && gameUI->trailerMode) return;  // after the end no revive panel comes up
    PopUp::CreatePopUp(PopUp::ID::REVIVE, popUpHolder, true, link.get());
    state = State::CHECKPOINT_PROMPT;
    Prefs::Save();  // the checkpoint just chosen is the one the next process starts at
}

void GameController::Reset(bool afterDeath) {
    if (!resetGate.Ask(state == State::ENDING)) return;
    Log("RESET");
    Time::clock.timeScale = 0;
    // The map owns its animations and its tiles point at them: they run on behind the
    // curtain and go with the map.
    if (map) map->Reset();
    // A pan ending behind the curtain moves nothing of the old game.
    camPanEndAction = nullptr;
    // An edited level is read now and played from the new game on.
    ReadLevelAgain();
    // The curtain outlives the scene: a controller gone before it covers starts nothing.
    std::weak_ptr<GameController*> self = alive;
    TransitionCanvas::ToMethod(
        [self] {
            if (auto gc = self.lock()) (*gc)->NewGame();
        },
        afterDeath ? TransitionCanvas::Mode::FLASH : TransitionCanvas::Mode::SLIDE, "NewGame");
}

void GameController::QuitGame() {
    if (TransitionCanvas::Current()) return;
    Time::clock.timeScale = 1;
    LeaveTo(TITLE_SCENE);
}

void GameController::LeaveTo(const std::string& scene) {
    std::weak_ptr<GameController*> self = alive;
    TransitionCanvas::ToScene(
        scene,
        [self] {
            if (auto gc = self.lock()) (*gc)->NewGame();
        },
        TransitionCanvas::Mode::SLIDE);
}

void GameController::ReadLevelAgain() {
    if (!Debugging()) return;
    levelReload.Read();
    if (gameUI) gameUI->ShowLevelError(levelReload.Error());
}

void GameController::UpdateScoreText() {
    if (gameUI) gameUI->ShowGems(RunLedger::Gems());
}

void GameController::HideUI() {
    if (gameUI) gameUI->HideUI();
    if (debugInfo) debugInfo->Object().SetActive(false);
}

void GameController::GameOver() {
    endCount = DEATH_DELAY;
    ledger.Count(RunEvent::DEATH);
}

bool GameController::Debugging() { return ChunkTables::Records().source.mode != LevelSource::Mode::SHIPPED; }

void GameController::Update() {
    if (readSwipes) readSwipes();
    if (Input::FocusLost()) FocusLost();
    else if (Input::FocusGained()) FocusGained();
    using Action = InputBindings::Action;
    if (InputBindings::Pressed(Action::RESTART)) {
        RestartKey();
        return;
    }
    if (Input::GetKeyDown(TimeTrial::GUIDE_KEY) && !TransitionCanvas::Current() && state != State::ENDING) {
        // Show me the way: a new game at the checkpoint, played by the guide.
        if (paused) {
            if (PopUp::Active()) PopUp::Active()->Close(true);
            UnPauseGame();
        }
        timeTrial.AskGuide();
        Reset();
        return;
    }
    if (Input::GetKeyDown(Key::F3) && debugInfo) debugInfo->Object().SetActive(!debugInfo->Object().ActiveSelf());
    if (InputBindings::Pressed(Action::EFFECTS)) {
        SoundManager::ToggleSFX();
    } else if ((InputBindings::Pressed(Action::PAUSE) || Input::GetKeyDown(Key::ESCAPE)) &&
               !TransitionCanvas::Current()) {
        PauseKey();
        return;
    }
    Loop();
}

void GameController::Loop() {
    if (!paused) {
        if (!player && !noPlayerStart) {
            NewGame();
            return;
        }
        if (player && player->active) {
            // Under a panel the keys belong to the panel: no stale direction either.
            if (!PopUp::Active()) player->LoadInput();
            else player->dir = TileDir::NONE;
        }
        if (map) map->ChunkCheck();
        if (state == State::CHECKPOINT_PROMPT && player) {
            // A panel that went over the prompt (pause, browser) took it away: once that
            // panel has gone, the prompt is back while the character waits.
            if (!PopUp::Active()) OpenCheckpointPrompt();
            // The next direction dismisses the prompt; the game runs on under it.
            player->LoadInput();
            if (player->dir != TileDir::NONE) {
                if (PopUp::Active()) PopUp::Active()->ClickClosingButton();
                state = State::IDLE;
            }
        }
        // A pan that arrives this frame runs its end action; the game waits one more frame.
        const bool panning = state == State::CAMERA_PAN;
        if (panning) StepCameraPan();
        if (!panning && state != State::CAMERA_PAN && state != State::ENDING && player) {
            if (player->active) {
                player->Main();
                player->ReleasePlatformEffectors();
            } else if (--endCount == 0) {
                Reset(true);
                return;
            }
            RunActors();
            timeTrial.Frame(player, TransitionCanvas::Current() != nullptr);
        }
        UpdateGfx();
        frameCount += 1;
        if (endGameAsked) EndGame();
    }
    SoundManager::PlayQueue();
    UpdateDebugLine();
}

void GameController::UpdateDebugLine() {
    // The debug line is written only while it shows; the string keeps its capacity, so a
    // shown line costs no allocation either once it has reached its length.
    if (debugInfo && debugInfo->Object().ActiveInHierarchy()) {
        // The counter's rate, "--" until it has measured a whole second.
        char fps[16] = "--";
        const FPS* counter = FPS::In(Object().GetScene());
        if (counter && counter->Measured()) std::snprintf(fps, sizeof fps, "%d", counter->Value());
        char line[96];
        std::snprintf(line, sizeof line, "fps:%s, w:%d h:%d, tiles:%dx%d", fps, int(CameraControl::View().screenWidth),
                      int(CameraControl::View().screenHeight), int(CameraControl::View().width / 16),
                      int(CameraControl::View().height / 16));
        // Laid out again only when it changed; the glyphs come from the text's own pool.
        if (debugInfo->text != line) debugInfo->SetText(line);
        // Along the view's lower-left corner, which moves when the window is resized.
        debugInfo->Object().SetLocalPosition(
            Vec3(DEBUG_LINE_INSET.x - CameraControl::View().halfWidth, DEBUG_LINE_INSET.y - CameraControl::View().halfHeight, 0));
    }
}

void GameController::RunActors() {
    if (!map) return;
    // Last to first: an actor added during the walk runs from the next update; one that
    // went inactive (or was killed: its entry is null) leaves the list without running.
    std::vector<Tile*>& actors = map->actors;
    for (size_t i = actors.size(); i-- > 0;) {
        Tile* t = actors[i];
        if (t && t->active) static_cast<Actor*>(t)->Main();
        else actors.erase(actors.begin() + std::ptrdiff_t(i));
    }
}

void GameController::HashState(StateHash& hash) const {
    if (!map) return;
    for (const Tile* t : map->allTiles) {
        hash.AddString(t->name);
        hash.AddCell(t->pos);
        hash.AddWorld(t->world);
        hash.AddPosition(t->transform ? t->transform->LocalPosition() : Vec3(0, 0, 0));
    }
    if (player) {
        hash.AddString(Player::StateName(player->state));
        hash.AddInt(player->active ? 1 : 0);
        hash.AddVelocity(player->Velocity());
    }
}
