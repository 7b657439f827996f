#pragma once
// A headless game over fixture chunks: the level scene with a game controller on its
// camera, frames run as the engine runs them (two physics steps, then the frame update),
// and scripted input directions by frame.

#include <map>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "platform/audio.h"
#include "game/game_controller.h"
#include "game/process_state.h"
#include "game/run_ledger.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "services/achievements.h"
#include "tests/world/level_scene.h"

class PlayerHarness : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
    }
    void TearDown() override {
        StopGame();
        LevelScene::TearDown();
    }
    void ResetProcess() override { ResetProcessState(); }
    // Chains the documents and starts a game (its first frame update runs).
    void StartGame(const std::vector<std::pair<std::string, std::string>>& docs) {
        Chain(docs);
        BeginController();
    }
    void BeginController() {
        SceneObject* o = scene->Create("gameController");
        gc = o->Add<GameController>();
        gc->cam = &camera;
        gc->readInput = [this] {
            const auto it = inputs.find(frame);
            return it == inputs.end() ? TileDir::NONE : it->second;
        };
        gc->popUpHolder = scene->Create("popUpHolder");
        frame = 0;
        Frame();
    }
    // Ends the game as a scene change would.
    void StopGame() {
        if (!gc) return;
        gc->player = nullptr;
        gc->map.reset();  // the level's objects go too, as in a scene change
        scene->FlushDestroyed();
        scene->Destroy(&gc->Object());
        if (gc->popUpHolder) scene->Destroy(gc->popUpHolder);
        scene->FlushDestroyed();
        gc = nullptr;
    }
    // Ends the game for the next case of a table: its chain, inputs, log and figures go.
    void NextCase() {
        StopGame();
        ChunkTables::Reset();
        inputs.clear();
        logLines.clear();
    }
    void Frame() {
        for (int i = 0; i < (Time::clock.timeScale > 0 ? 2 : 0); ++i) {
            scene->RunFixedUpdates();
            scene->Physics().Step(Time::FIXED_STEP);
        }
        scene->RunUpdates();
        SoundManager::Update();  // as the game's sound driver does, then the audio clock
        Audio().Advance(Time::FRAME_SECONDS);
        scene->FlushDestroyed();
        frame += 1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // One frame update with the key pressed, as the engine's input delivers it.
    void Press(Key key) {
        Input::BeginFrame();
        Input::SetKey(key, true);
        Frame();
        Input::BeginFrame();
        Input::SetKey(key, false);
    }
    Player& P() { return *gc->player; }
    float Y() { return P().Position().y; }

    // A flat chunk w wide, ground on row 5, the player start at column 2, with cells or
    // extra elements: by default a start without a pole ("PlayerGo"), where the character
    // walks at once; "Player" is a checkpoint pole, where it stands until the first direction.
    static std::string Level(int w, ChunkCells cells, int startColumn = 2, const std::string& start = "PlayerGo",
                             const std::string& extra = "") {
        cells.push_back({"entity", startColumn, 4, start});
        return Flat(w, cells, extra);
    }
    static std::string Level(int w, const std::string& extra = "", int startColumn = 2,
                             const std::string& start = "PlayerGo") {
        return Level(w, ChunkCells{}, startColumn, start, extra);
    }

    GameController* gc = nullptr;
    std::map<int, TileDir> inputs;  // frame update -> direction
    int frame = 0;
};
