// Checkpoints and stop poles over small fixture chunks: the start pole's prompt, reaching a
// locked and an unlocked checkpoint, a death ignored under the prompt, and a pole touched in
// the air.

#include "actors/checkpoint.h"
#include "gfx/anim.h"
#include "platform/preference_store.h"
#include "ui/pop_up.h"
#include "tests/actors/player_harness.h"

namespace {

class CheckpointTest : public PlayerHarness {
protected:
    // The tiles of all chunks share one list, so the cast picks out the checkpoints and the
    // chunk's name the wanted one. The first match wins; null when the chunk has none.
    Checkpoint* CheckpointOf(const std::string& chunkName) {
        for (Tile* t : gc->map->allTiles) {
            auto* c = dynamic_cast<Checkpoint*>(t);
            if (c && c->chunk->name == chunkName) return c;
        }
        return nullptr;
    }
    // Runs until the character stops at a checkpoint other than the start's, at most n frames.
    bool RunUntilStoppedIn(const std::string& chunkName, int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            // The column bound and the comparison with the named chunk's checkpoint rule out the
            // stop at the start pole, where turnStop is already set. gc->player is tested before
            // P() is used.
            if (gc->player && P().stats->turnStop && P().chunk && Tile::PosVec(P().Position()).x >= 20 &&
                CheckpointOf(chunkName) && P().checkpoint == CheckpointOf(chunkName))
                return true;
        }
        return false;
    }
};

TEST_F(CheckpointTest, TheGameStartsStandingAtTheStartPoleWithThePromptUntilTheFirstDirection) {
    StartGame({{"c0", Level(30, "", 2, "Player")}});
    // No input is given for these frames, so a character that only set off late would be caught
    // here.
    Frames(20);
    EXPECT_TRUE(P().stats->turnStop);
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::REVIVE);
    EXPECT_EQ(P().CurrentAnim(), "checkpointARight");
    const float x = P().Position().x;
    ASSERT_NE(CheckpointOf("c0"), nullptr);
    EXPECT_EQ(CheckpointOf("c0")->state, Checkpoint::State::SELECTED);
    // Inputs are keyed by frame number. The current number makes the direction arrive within the
    // ten frames run next.
    inputs[frame] = TileDir::RIGHT;
    Frames(10);
    EXPECT_EQ(gc->state, GameController::State::IDLE) << "the direction dismissed the prompt";
    EXPECT_EQ(PopUp::Active(), nullptr) << "the panel has left";
    EXPECT_FALSE(P().stats->turnStop);
    // A clear distance is asked for, so a small drift of a standing character would not pass as
    // setting off.
    EXPECT_GT(P().Position().x, x + 8);
}

TEST_F(CheckpointTest, AStartWithoutAPoleShowsNoSignAndSetsOffAtOnce) {
    StartGame({{"c0", Level(30)}});
    Checkpoint* start = CheckpointOf("c0");
    // The checkpoint itself still exists without a pole; only its sign and number are absent.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->state, Checkpoint::State::HIDDEN);
    EXPECT_EQ(start->num, nullptr) << "no number floating where there is no pole";
    EXPECT_TRUE(start->renderers.empty()) << "no sign either";
    Frames(10);
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    // No direction was given, so this speed comes from the start itself and not from an input.
    EXPECT_GT(P().stats->speed, 0);
    EXPECT_EQ(PopUp::Active(), nullptr);
}

TEST_F(CheckpointTest, ReachingACheckpointUnlocksOrSelectsIt) {
    struct Case {
        const char* name;
        bool unlockedBefore;
        GameController::State after;  // no prompt for a first unlock, the prompt otherwise
        const char* scene;             // the flash of an unlock leads into "selected"
        bool flashes = true;
    };
    const Case cases[] = {
        {"locked", false, GameController::State::IDLE, "flash"},
        {"locked, flashes off", false, GameController::State::IDLE, "selected", false},
        {"unlocked", true, GameController::State::CHECKPOINT_PROMPT, "selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left c1 stored as reached, and the tables and statics outlive its game.
        // The flash setting and the unlock mark must be written after Prefs::Reset, which would
        // otherwise undo them, and before StartGame.
        StopGame();
        Prefs::Reset();
        Prefs::SetInt(StoredKeys::FLASHES, c.flashes ? 1 : 0);
        ChunkTables::Reset();
        GameController::ResetStatics();
        // Only the unlock mark of c1 is set, not the "checkpoint" entry that picks the start
        // chunk, so the run still begins in c0 and has to reach c1.
        if (c.unlockedBefore) Prefs::SetInt("checkpoint:c1", 1);
        StartGame({{"c0", Level(20)}, {"c1", Level(20, "", 4, "Player")}});
        ASSERT_NE(CheckpointOf("c1"), nullptr);
        EXPECT_EQ(CheckpointOf("c1")->state,
                  c.unlockedBefore ? Checkpoint::State::UNLOCKED : Checkpoint::State::LOCKED);
        // 200 is a ceiling, not a wait: the run ends in the frame of the stop, so the scene below
        // is read while a flash is still playing.
        ASSERT_TRUE(RunUntilStoppedIn("c1", 200));
        Checkpoint* cp = CheckpointOf("c1");
        EXPECT_EQ(Prefs::GetInt("checkpoint:c1"), 1);
        EXPECT_EQ(Prefs::GetString("checkpoint").value_or(""), "c1");
        EXPECT_EQ(cp->state, Checkpoint::State::SELECTED);
        EXPECT_EQ(cp->anim->name, c.scene);
        EXPECT_TRUE(Map::origin.on);
        Frame();
        EXPECT_EQ(gc->state, c.after);
        // The character stands until the next direction, with or without the prompt.
        const float x = P().Position().x;
        Frames(15);
        EXPECT_NEAR(P().Position().x, x, 0.01f);
        inputs[frame] = TileDir::RIGHT;
        Frames(10);
        EXPECT_EQ(gc->state, GameController::State::IDLE);
        EXPECT_GT(P().Position().x, x + 8);
        EXPECT_EQ(CountLogged("DEATH"), 0);
    }
}

TEST_F(CheckpointTest, ADeathUnderThePromptIsIgnored) {
    StartGame({{"c0", Level(30, "", 2, "Player")}});
    Frames(5);
    // The prompt must be up before Death is called, or the first half would test nothing.
    ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    P().Death();
    EXPECT_TRUE(P().active);
    EXPECT_EQ(CountLogged("DEATH"), 0);
    // Setting the state by hand takes the prompt away without moving the character, so gc->state
    // is what separates this second Death from the ignored one.
    gc->state = GameController::State::IDLE;
    P().Death();
    EXPECT_FALSE(P().active);
}

TEST_F(CheckpointTest, AStopPoleTouchedInTheAirStopsOnlyIfTheCharacterLandsAtIt) {
    struct Case {
        const char* name;
        int jumpFrame;  // UP at this frame update; -1: no jump
        bool stops;
    };
    // The pole stands at column 8; the character passes it at about frame 40.
    const Case cases[] = {
        {"walking into it", -1, true},
        {"jumping over it", 30, false},  // in the air across the whole pole: no stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        const int w = 40;
        StartGame({{"c0", Level(w, {{"entity", 8, 4, "StopPoleA"}})}});
        if (c.jumpFrame >= 0) inputs[c.jumpFrame] = TileDir::UP;
        bool stopped = false;
        // The loop ends at the first stop, so onFloor is read in that same frame. With the pole
        // passed at about frame 40, some 50 frames remain for a late stop to show.
        for (int i = 0; i < 90 && !stopped; ++i) {
            Frame();
            stopped = P().stats->turnStop;
            if (stopped) {
                EXPECT_GT(P().stats->onFloor, 0) << "stops standing, never in the air";
            }
        }
        EXPECT_EQ(stopped, c.stops);
        // A character that never reached the pole would not have stopped either, so its column has
        // to show that it got past 8.
        if (!c.stops) {
            EXPECT_GT(Tile::PosVec(P().Position()).x, 8) << "went on past the pole";
        }
    }
}

}  // namespace
