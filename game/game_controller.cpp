#include "game/game_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/actor.h"
#include "actors/checkpoint.h"
#include "actors/game_link.h"
#include "actors/gem.h"
#include "actors/path_followers.h"
#include "actors/hazards.h"
#include "actors/pipe.h"
#include "actors/mechanisms.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "actors/portal.h"
#include "actors/stop_pole.h"
#include "audio/sound_manager.h"
#include "game/banners.h"
#include "game/comfort_settings.h"
#include "game/gem_counts.h"
#include "game/init_game.h"
#include "game/input_bindings.h"
#include "game/run_figures.h"
#include "game/state_hash.h"
#include "game/stored_progress.h"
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
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "ui/game_ui.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "ui/score_ui.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

GameController::Shared GameController::shared;
// What the level and its objects ask of this controller. Owned by the controller and
// handed to each of its maps, which die first.
class GameController::Link : public GameLink, public PopUpListener {
public:
    explicit Link(GameController& gc) : gc(gc) {}

    void UnPause() override { gc.UnPauseGame(); }
    void Quit() override { gc.QuitGame(); }
    // A restart asked from a panel takes the panel away with the old game.
    void Restart() override {
        if (PopUp::Active()) PopUp::Active()->Close(false);
        gc.Reset(true);
    }
    int CheckpointIndex() const override {
        const Chunk* c = CheckpointProgress::StoredCheckpoint();
        return c ? std::max(c->index, 0) : 0;
    }
    void CheckpointSelect() override { gc.CheckpointSelect(); }
    void PauseWithoutPanel() override { gc.PauseGame(false); }
    std::vector<CheckpointCard> Checkpoints() const override { return gc.CheckpointCards(); }
    std::string CurrentCheckpoint() const override {
        return gc.progress.checkpointChunk ? gc.progress.checkpointChunk->name : std::string();
    }
    void PlayFrom(const std::string& chunkName) override {
        if (!gc.ChooseCheckpoint(chunkName)) return;
        Restart();
    }
    void Share(const std::string& message) override { GameServices::SocialShare("generic", message); }
    std::string WebPageLink() const override { return GameServices::WebPageUrl(); }
    void OpenMoreQuillet() override { GameServices::OpenMoreQuillet(); }

    void PlayerStart(Tile& checkpoint) override { gc.PlayerStart(&checkpoint); }
    // Flaps open when the character leaves their sensor on the far side.
    bool PlayerPosition(Vec3& localPosition) const override {
        if (!gc.player || !gc.player->transform) return false;
        localPosition = gc.player->transform->LocalPosition();
        return true;
    }
    void PushUp() override { if (gc.camControl) gc.camControl->PushUp(); }
    void PushDown() override { if (gc.camControl) gc.camControl->PushDown(); }
    void PushClear() override { if (gc.camControl) gc.camControl->PushClear(); }

    TileDir ReadInput() override { return gc.readInput ? gc.readInput() : TileDir::NONE; }
    int FrameCount() const override { return gc.frameCount; }
    void Shake(float x, float y) override { if (gc.camControl) gc.camControl->Shake(x, y); }
    void PlayerDied() override { gc.GameOver(); }
    bool Idle() const override { return gc.state == State::IDLE; }
    void ProtectPhysics() override { shared.protectPhysicsUpdate = true; }
    bool UnlockCheckpoint(Checkpoint& c) override {
        gc.checkpointToUnlock = &c;
        gc.UnlockCheckpoint();
        return true;
    }
    void OpenPrompt() override { gc.OpenCheckpointPrompt(); }
    CheckpointProgress* Progress() override { return &gc.progress; }
    Player* ThePlayer() const override { return gc.player; }
    bool OnScreen(Vec3 v, float border) const override { return gc.OnScreen(v, border); }
    void AchievementKill(const std::string& id) override { gc.AchievementKill(id); }
    bool Debugging() const override { return GameController::Debugging(); }
    int Gems() const override { return shared.gems.n(); }
    void TakeGem() override {
        SetGems(GemCounts::Plus(shared.gems.n(), 1));
        RunFigures::gemsTaken += 1;
        if (!GameController::Debugging()) TrackGameEvents("Gems");
    }
    void CameraPan(Vec3 target, int frames, std::function<void()> action, TileDir facing, TileWorld world) override {
        gc.CameraPan(target, frames, std::move(action), facing, world);
    }
    void TeleportCamera() override {
        if (gc.camControl) gc.camControl->currentInterpolation = CameraControl::TELEPORT_INTERPOLATION;
    }
    void PipeJourneyEnded() override { RunFigures::pipes += 1; }
    void Teleported() override { RunFigures::teleports += 1; }
    void Tutorial(int n) override {
        if (gc.gameUI) gc.gameUI->InitTutorial(n);
    }
    void KillTutorial() override {
        if (gc.gameUI) gc.gameUI->KillTutorial();
    }
    void HideUI() override { gc.HideUI(); }
    void StartEnding(Vec3 target) override { gc.StartEnding(target); }
    void EndGame() override { gc.endGameAsked = true; }
    void SpringBoost() override { RunFigures::springs += 1; }

private:
    GameController& gc;
};

GameController::GameController() : link(std::make_unique<Link>(*this)) {}
GameController::~GameController() = default;

void GameController::InitScores() {
    CheckStoredDataVersion();
    shared.gems.SetN(GemCounts::Stored(StoredKeys::GEMS));
    shared.totalGems.SetN(GemCounts::Stored(StoredKeys::TOTAL_GEMS));
    // The local leaderboard's figure is the lifetime gem count.
    GameServices::SubmitScore(InitGame::leaderboardId(), shared.totalGems.n());
}

void GameController::SetGems(int value) {
    if (value > shared.gems.n()) {
        shared.totalGems.SetN(GemCounts::Plus(shared.totalGems.n(), int64_t(value) - shared.gems.n()));
        Prefs::SetInt(StoredKeys::TOTAL_GEMS, shared.totalGems.n());
        GameServices::SubmitScore(InitGame::leaderboardId(), shared.totalGems.n());
        if (shared.totalGems.n() == ChunkTables::Records().totalGems) Achievements::Unlock(Achievements::ID::ALL_GEMS);
        else if (shared.totalGems.n() >= GEMS_50_COUNT) Achievements::Unlock(Achievements::ID::GEMS_50);
        else if (shared.totalGems.n() >= GEMS_25_COUNT) Achievements::Unlock(Achievements::ID::GEMS_25);
    }
    shared.gems.SetN(value);
    Prefs::SetInt(StoredKeys::GEMS, value);
}

GameController* GameController::In(const Scene& scene) {
    for (int i = 0; i < scene.TopCount(); ++i) {
        if (auto* gc = scene.Top(i)->Get<GameController>()) return gc;
    }
    return nullptr;
}

void GameController::ResetStatics() {
    shared.protectPhysicsUpdate = false;
    shared.gems.SetN(0);
    shared.totalGems.SetN(0);
}

void GameController::Start() {
    // The options as stored now: the settings screen may have changed them.
    ComfortSettings::Load();
    pauseOnFocusLoss = ComfortSettings::PauseOnFocusLoss();
    Checkpoint::Register();
    PathFollowers::Register();
    Hazards::Register();
    Pipe::Register();
    Portal::Register();
    // The level-testing modes show the start-up reading's first error as a reset would.
    if (Debugging() && gameUI) gameUI->ShowLevelError(LevelReload::FirstError(ChunkTables::Records()));
    Mechanisms::Register();
    timeTrial.Start(timeTrialOptions, timerText, timerPlate);
    progress.reached = [this](const Chunk& chunk) { timeTrial.Reached(chunk, checkpointToUnlock != nullptr); };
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
    checkpointToUnlock = nullptr;
    camPan = CameraPanMove();
    camPanEndAction = nullptr;
    crossingsCounted = 0;
    Gem::ForgetTempCollected();
    tallies = Achievements::Session({Achievements::BATS, Achievements::SHOOTERS, Achievements::RUNNERS, Achievements::SWAP});
    camControl = std::make_unique<CameraControl>(cam);
    camControl->SetLevel(Map::physOffset.x, float(ChunkTables::Records().width - 1) * Map::SCALE);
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
    }
    if (gameUI) gameUI->ShowNoPlayer(noPlayerStart ? startChunk->name : "");
}

void GameController::UnlockCheckpoint() {
    if (PopUp::Active()) PopUp::Active()->Close(true);
    if (checkpointToUnlock) checkpointToUnlock->Unlock();
    checkpointToUnlock = nullptr;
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

void GameController::Reset(bool, bool afterDeath) {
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
    if (gameUI) gameUI->ShowGems(shared.gems.n());
}

void GameController::HideUI() {
    if (gameUI) gameUI->HideUI();
    if (debugInfo) debugInfo->Object().SetActive(false);
}

void GameController::RestartKey() {
    // A panel that waits for the player owns the keys: R is its restart button, or nothing
    // when it has none. The checkpoint prompt lets the game run under it, and a closing
    // panel has already let it go: R restarts as usual there.
    PopUp* panel = PopUp::Active();
    if (panel && panel->id != PopUp::ID::REVIVE && panel->state != PopUp::State::CLOSING) {
        panel->ClickButton("RestartButton");
        return;
    }
    Reset(false);
}

void GameController::GameOver() {
    endCount = DEATH_DELAY;
    deaths += 1;
    RunFigures::deaths += 1;
    TrackGameEvents("Death");
}

bool GameController::OnScreen(float x, float y, float border) const {
    if (!cam) return false;
    const Vec2 c = cam->position;
    const float w = CameraControl::View().halfWidth + border, h = CameraControl::View().halfHeight + border;
    return x >= c.x - w && x < c.x + w && y >= c.y - h && y < c.y + h;
}

bool GameController::Debugging() { return ChunkTables::Records().source.mode != LevelSource::Mode::SHIPPED; }

void GameController::AchievementKill(const std::string& id) {
    RunFigures::CountKill(id);
    struct Kind {
        const char* part;
        const char* tally;
        Achievements::ID achievement;
    };
    // In this order: an id naming two kinds counts for the first.
    static const Kind KINDS[] = {{"Runner", Achievements::RUNNERS, Achievements::ID::RUNNERS},
                                 {"Bat", Achievements::BATS, Achievements::ID::BATS},
                                 {"Shooter", Achievements::SHOOTERS, Achievements::ID::SHOOTERS}};
    for (const Kind& k : KINDS) {
        if (id.find(k.part) == std::string::npos) continue;
        if (tallies.Track(k.tally) == KILL_ACHIEVEMENT_COUNT) Achievements::Unlock(k.achievement);
        return;
    }
}

void GameController::CountCrossings() {
    for (; crossingsCounted < player->crossings; ++crossingsCounted) {
        if (tallies.Track(Achievements::SWAP) == SWAP_ACHIEVEMENT_COUNT) {
            Achievements::Unlock(Achievements::ID::SWAP);
        }
    }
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

void GameController::Update() {
    if (readSwipes) readSwipes();
    if (Input::FocusLost()) FocusLost();
    else if (Input::FocusGained()) FocusGained();
    using Action = InputBindings::Action;
    if (InputBindings::Pressed(Action::RESTART)) {
        RestartKey();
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
                CountCrossings();
                player->ReleasePlatformEffectors();
            } else if (--endCount == 0) {
                Reset(false, true);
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
    if (gameUI && gameUI->gemScoreUI && gameUI->gemScoreUI->Value() != shared.gems.n()) UpdateScoreText();
    // The debug line is written only while it shows; the string keeps its capacity, so a
    // shown line costs no allocation either once it has reached its length.
    if (debugInfo && debugInfo->Object().ActiveInHierarchy()) {
        // The counter's rate, "--" until it has measured a whole second.
        char fps[16] = "--";
        if (FPS::Measured()) std::snprintf(fps, sizeof fps, "%d", FPS::value);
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

CameraFollowInput GameController::FollowInput() const {
    CameraFollowInput in;
    in.playerPosition = player->Position();
    in.facingRight = player->facing == TileDir::RIGHT;
    in.turnCamClamp = player->turnCamClamp;
    in.onFloor = player->stats->onFloor > 0;
    in.turnStop = player->stats->turnStop;
    in.state = player->state == Player::State::IDLE  ? CameraFollowInput::State::IDLE
               : player->state == Player::State::SWAP ? CameraFollowInput::State::SWAP
                                                      : CameraFollowInput::State::OTHER;
    in.verticalVelocity = player->Velocity().y;
    in.worldScale = player->GetWorld() == TileWorld::B ? -1 : 1;
    in.cameraWalk = player->stats->cameraWalk;
    in.cameraJump = player->stats->cameraJump;
    in.cameraFall = player->stats->cameraFall;
    in.cameraSwap = player->stats->cameraSwap;
    in.cameraAdjustSpeed = player->stats->cameraAdjustSpeed;
    in.ending = state == State::ENDING;
    if (gameUI) in.tutorialShowing = gameUI->TutorialShowing(in.tutorialOffset);
    return in;
}

void GameController::CameraStart() {
    if (!camControl || !player) return;
    // A push area under the start point counts from the first update.
    player->UpdateAreaSwitch();
    camControl->Start(FollowInput(), player->stats->cameraLook);
}

void GameController::UpdateGfx() {
    if (!map) return;
    map->StepAnims();
    // A pan moves the camera itself.
    if (!camControl) return;
    if (state == State::CAMERA_PAN) {
        // Only the interpolation eases back; the pan places the camera.
        if (player && player->active) {
            CameraFollowInput in = FollowInput();
            in.cameraPan = true;
            camControl->Follow(in, player->stats->cameraLook);
        }
        return;
    }
    // One smoothing and one shake step per update: the follow rule ends with it; without a
    // live character the camera settles where it was heading.
    if (player && player->active) camControl->Follow(FollowInput(), player->stats->cameraLook);
    else camControl->Main();
}

void GameController::FixedUpdate() { OriginShift(); }

void GameController::OriginShift() {
    if (!shared.protectPhysicsUpdate || state != State::IDLE || !player || !player->active ||
        player->state != Player::State::IDLE || !cam || !camControl)
        return;
    const Vec2 c = cam->position;
    // Whole multiples of the distance, in one step: a game that starts far out on a long
    // level is brought back at once instead of 800 units a step, with the physics meanwhile
    // running where floats are coarse. Within 1600 units this is the single 800 step.
    const auto step = [](float v) {
        return std::fabs(v) > PROTECT_PHYS_DIST ? -PROTECT_PHYS_DIST * std::trunc(v / PROTECT_PHYS_DIST) : 0.f;
    };
    const Vec3 d(step(c.x), step(c.y), 0);
    if (d.x == 0 && d.y == 0) return;
    if (SceneObject* anchor = Tile::Anchor()) {
        for (int i = 0; i < anchor->ChildCount(); ++i) {
            SceneObject* o = anchor->Child(i);
            o->SetLocalPosition(o->LocalPosition() + d);
        }
    }
    player->startMove += d;
    player->endMove += d;
    camControl->Shift(d);
    Map::ProtectPhys(d);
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
