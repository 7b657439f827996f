// The game scene left and entered again many times in one process, as the front end does
// on every quit to the title: each entry plays the same stretch of the solution replay
// and ends in the same state, and nothing of an old game is left behind (the sanitizers
// report any use of a freed tile).

#include <gtest/gtest.h>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "app/game_scene.h"
#include "app/physics_demo.h"
#include "app/run_stats.h"
#include "game/game_controller.h"
#include "game/player_input.h"
#include "game/replay_file.h"
#include "gfx/recycler.h"
#include "level/map.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/preference_store.h"
#include "platform/sorting_layers.h"
#include "tests/app/headless_engine.h"
#include "util/rng.h"

namespace {

constexpr int CYCLES = 50;
constexpr int FRAMES_PER_ENTRY = 300;

int CountObjects(const SceneObject& o) {
    int n = 1;
    for (int i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.Child(i));
    return n;
}

class SceneReentryTest : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        options.seed.reset();
        ASSERT_NO_FATAL_FAILURE(Start(""));
        const auto text = ReadTextFile(DataFolder::PathOf("Replays/solution.replay"));
        ASSERT_TRUE(text.has_value());
        std::string error;
        ASSERT_TRUE(ParseReplay(*text, replay, error)) << error;
    }

    struct Figures {
        std::string hash;
        int liveTiles = 0;
        size_t idleParts = 0;
        int sceneObjects = 0;
        float walked = 0;  // from the start pole, in world units
    };
    static size_t IdleParts() {
        return Recycler::IdleCount();
    }
    int SceneObjects() {
        int n = 0;
        for (int i = 0; i < engine->GetScene().TopCount(); ++i) n += CountObjects(*engine->GetScene().Top(i));
        return n;
    }

    // Enters "Main" with the replay's seed and a fresh store, as a replay run starts, and
    // plays its first frame updates.
    Figures PlayEntry() {
        Prefs::Store().OpenInMemory();
        Rng::Init(replay.seed);
        EXPECT_TRUE(engine->LoadSceneNow(GAME_SCENE));
        PlayerInput::Begin(GAME_SCENE, &replay);
        const GameController* entered = GameController::In(engine->GetScene());
        const Player* p = entered ? entered->player : nullptr;
        const float startX = p ? p->Position().x - Map::origin.offset.x : 0;
        for (int i = 0; i < FRAMES_PER_ENTRY; ++i) engine->RunFrame();
        Figures f;
        f.hash = RunStats::HashState(engine->GetScene());
        GameController* gc = GameController::In(engine->GetScene());
        f.liveTiles = gc && gc->map ? gc->map->LiveTiles() : -1;
        f.idleParts = IdleParts();
        f.sceneObjects = SceneObjects();
        if (gc && gc->player) f.walked = gc->player->Position().x - Map::origin.offset.x - startX;
        return f;
    }

    Replay replay;
};

TEST_F(SceneReentryTest, FiftyEntriesPlayTheSameAndLeaveNothingBehind) {
    const Figures first = PlayEntry();
    ASSERT_GT(first.liveTiles, 0);
    ASSERT_GT(first.walked, 20 * 16) << "the replay plays";
    int otherSceneObjects = -1;
    for (int cycle = 1; cycle < CYCLES; ++cycle) {
        ASSERT_TRUE(engine->LoadSceneNow(PHYSICS_DEMO_SCENE));
        for (int i = 0; i < 5; ++i) engine->RunFrame();
        EXPECT_EQ(GameController::In(engine->GetScene()), nullptr) << "cycle " << cycle;
        const int objects = SceneObjects();
        if (otherSceneObjects < 0) otherSceneObjects = objects;
        EXPECT_EQ(objects, otherSceneObjects) << "cycle " << cycle << ": the other scene grew";

        const Figures f = PlayEntry();
        EXPECT_EQ(f.hash, first.hash) << "cycle " << cycle;
        EXPECT_EQ(f.liveTiles, first.liveTiles) << "cycle " << cycle;
        EXPECT_EQ(f.idleParts, first.idleParts) << "cycle " << cycle;
        EXPECT_EQ(f.sceneObjects, first.sceneObjects) << "cycle " << cycle;
        if (HasFailure()) break;
    }
}

}  // namespace
