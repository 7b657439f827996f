#pragma once
// GameController: the conductor of the game scene. Owns one game at a time (the map, the
// player, the camera controller), starts a new game at the stored checkpoint chunk, runs
// the game once per frame update in a fixed order, pauses and resumes (P / Escape), resets
// (R, and after a death), toggles the sound effects (0) and moves the world origin back
// once the camera has travelled far. Its run ledger counts what the run does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/checkpoint_progress.h"
#include "game/camera_pan.h"
#include "game/level_reload.h"
#include "game/reset_gate.h"
#include "game/run_ledger.h"
#include "game/time_trial.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "ui/checkpoint_browser.h"
#include "world/tile_dir.h"

class Camera;
class CameraControl;
struct CameraFollowInput;
class Checkpoint;
class Chunk;
class GameLinkImpl;
class GameUI;
class Map;
class Player;
class Scene;
class SceneObject;
class StateHash;
class SpriteRenderer;
class SpriteText;
class Tile;
class UiImage;

class GameController : public Behaviour {
public:
    static constexpr const char* KIND = "GameController";
    const char* KindName() const override { return KIND; }

    enum class State { IDLE = 0, CONTINUE_PROMPT = 1, CHECKPOINT_PROMPT = 2, CAMERA_PAN = 3, ENDING = 4 };

    static constexpr int DEATH_DELAY = 45;
    static constexpr float PROTECT_PHYS_DIST = 800;

    // The controller of scene (on one of its top objects); null: the scene has none.
    static GameController* In(const Scene& scene);

    // The origin shift's switch back off (it is the map's: MapStatics::origin).
    static void ResetStatics();

    GameController();
    ~GameController() override;

    // Set before Start: the camera the game follows, and the parent of the in-game pop-ups
    // (at the view's centre; null: the top of the scene).
    Camera* cam = nullptr;
    SceneObject* popUpHolder = nullptr;
    SpriteText* debugInfo = nullptr;  // the debug line along the bottom edge; F3 shows it
    GameUI* gameUI = nullptr;  // the HUD (pause button, gem counter, hints); null: none
    static constexpr Vec2 DEBUG_LINE_INSET{4, 6};  // from the view's lower-left corner, units
    // Set before Start by the scene's owner, each called only while this controller runs:
    // the touch/mouse swipe of this frame (the swipe plate) and the input direction of each
    // frame update (keys, pad, swipe or replay). Unset: none.
    std::function<void()> readSwipes;
    std::function<TileDir()> readInput;
    // The timer, splits and bests (time_trial.h), with what the run asked of them and the
    // timer's text on the interface (set before Start; null: none).
    TimeTrial timeTrial;
    TimeTrial::Options timeTrialOptions;
    SpriteText* timerText = nullptr;
    UiImage* timerPlate = nullptr;
    SpriteRenderer* ghostLook = nullptr;  // the best run's ghost, drawn by the timer
    // When set, the restart key calls it instead of restarting (play started from the
    // level editor goes back there).
    std::function<void()> onRestart;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDetach() override;

    void NewGame();
    // The gem counter shows the gem count: at every new game, and whenever the ledger's
    // count changes.
    void UpdateScoreText();
    // The end is reached: the HUD in trailer mode, the debug line off, no revive panel.
    void HideUI();
    // The P key and the pause button: pauses with the pause panel, or closes an open panel
    // and resumes.
    void PauseKey();
    // The level-testing modes' reading of the documents at every reset.
    LevelReload levelReload;
    // Behind a sliding curtain: the level's animations stop, the map resets, and the new
    // game starts once the curtain covers the screen; after a death the quick curtain (a
    // flash), so control comes back soon after the countdown. Dropped while another reset
    // is on its way, a curtain runs or the ending has begun.
    void Reset(bool afterDeath = false);
    ResetGate resetGate;
    // To the title behind a curtain (nothing while one runs); a new game when the title
    // cannot be loaded.
    void QuitGame();
    static constexpr const char* TITLE_SCENE = "Title";

    void Loop();
    void PauseGame(bool popup);
    void UnPauseGame();
    // The window lost the focus or was minimised: with pauseOnFocusLoss the game pauses with
    // the pause panel and the sound stops (the music until the game resumes, which it never
    // does by itself). pauseOnFocusLoss is the stored setting, read at the scene's start.
    void FocusLost();
    void FocusGained();
    bool pauseOnFocusLoss = true;
    void GameOver();
    // The end cannon fired: ENDING, the camera heading for target (under the level's
    // anchor), the run's figures told, the ending's achievement unlocked.
    void StartEnding(Vec3 target);
    // Leaves for the ending movie ("Movie2", after it the title) behind a sliding curtain
    // (nothing while one runs); without that scene, logs and starts a new game at the first
    // checkpoint. Asked during a frame update, it waits for the update's end.
    void EndGame();
    bool endGameAsked = false;
    void AskEndGame() { endGameAsked = true; }
    // True when (x, y) lies in the camera's view widened by border on every side (the
    // lower edges inside, the upper ones outside).
    bool OnScreen(float x, float y, float border) const;
    bool OnScreen(Vec3 v, float border) const { return OnScreen(v.x, v.y, border); }
    // A moment of the game ("Main", "Death", "Gems") as its analytics screen view; other
    // ids send nothing. GameEventText is the text sent, empty for those.
    static void TrackGameEvents(const std::string& id);
    static std::string GameEventText(const std::string& id);
    // The level-testing modes (--levels, --test-level): what a game takes is kept only
    // until the next game, and a reset reads the chunk documents again.
    static bool Debugging();
    // The run's figures and the answers to its moments; a new game starts its per-game
    // achievement tallies again.
    RunLedger ledger;
    // The locked checkpoint c just reached is unlocked and current; play goes on.
    void UnlockCheckpoint(Checkpoint& c);
    // The character stopped at an unlocked checkpoint: the prompt is up until the next
    // direction.
    void OpenCheckpointPrompt();
    // The checkpoint browser over the paused game (game/checkpoint_select.cpp); its cards,
    // every checkpoint unlocked in the level-testing folder mode; and its choice, which
    // becomes the current and stored checkpoint (false, logged: no checkpoint chunk of the
    // chain, or a locked one).
    void CheckpointSelect();
    std::vector<CheckpointCard> CheckpointCards() const;
    bool ChooseCheckpoint(const std::string& chunkName);
    // The checkpoint chunk the next game starts at: the stored one when it is in the chain;
    // in the level-testing modes the first chunk, or the one chosen (by name) in the browser.
    static Chunk* StartChunk(const std::string& chosen = "");
    std::string chosenStart;  // level testing: the browser's choice, played from at every game
    // Moves the level, the player's move points, the camera and the origin offset by (dx, dy)
    // when the camera is beyond the distance on an axis.
    void OriginShift();
    // Feeds every live tile (name, cell, world, position) and the player (state, life,
    // velocity) to hash, in the map's order.
    void HashState(StateHash& hash) const;

    bool paused = false;
    State state = State::IDLE;
    // The game's link, handed to the map and through it to every tile, and the checkpoint
    // progress: declared before the map, so they outlive it.
    std::unique_ptr<GameLinkImpl> link;
    CheckpointProgress progress;
    std::unique_ptr<Map> map;
    Player* player = nullptr;
    int frameCount = 0;
    int endCount = 0;
    std::unique_ptr<CameraControl> camControl;
    CameraControl* CamControl() const { return camControl.get(); }
    // The map made the character at checkpoint (its player start).
    void PlayerStart(Tile* checkpoint);
    bool noPlayerStart = false;  // the start chunk has no player cell (reported once)
    int games = 0;  // games this controller started (figures for benchmarks)
    // The camera pan (camera_pan.cpp): the camera eases over frames to target plus the
    // look-ahead for facing and world, the controller waits in CAMERA_PAN, then action runs.
    void CameraPan(Vec3 target, int frames, std::function<void()> action, TileDir facing, TileWorld world);
    CameraPanMove camPan;
    std::function<void()> camPanEndAction;

private:
    // One frame of the pan; when it has arrived, back to IDLE and the end action.
    void StepCameraPan();
    void LeaveTo(const std::string& scene);
    // Watched by the curtains this controller starts: gone with the controller.
    std::shared_ptr<GameController*> alive = std::make_shared<GameController*>(this);
    void UpdateGfx();
    // Every live actor's step, last to first; inactive ones leave the list.
    void RunActors();
    // The camera start of a new game: at the start point's look-ahead at once.
    void CameraStart();
    // The R key: a restart at the checkpoint, or the restart button of the panel that is up.
    void RestartKey();
    CameraFollowInput FollowInput() const;
    // The sound a focus loss stopped comes back as the game resumes.
    void ResumeAfterFocusLoss();
    bool silencedByFocus = false;
    bool musicPausedByFocus = false;
    // The debug line's text and place, while it shows.
    void UpdateDebugLine();
    Chunk* startChunk = nullptr;
    // A reset's step that reads the level again in the level-testing modes.
    void ReadLevelAgain();
};
