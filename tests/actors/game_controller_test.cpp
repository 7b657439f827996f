// The game controller: a start without a player cell, the stored checkpoint across a
// restart of the process, pause, and the origin shift.

#include <unistd.h>

#include <cstdio>

#include "gfx/camera_control.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "ui/pop_up.h"
#include "services/achievements.h"
#include "tests/actors/player_harness.h"

namespace {

class GameControllerTest : public PlayerHarness {};

TEST_F(GameControllerTest, StartChunkWithoutPlayerIsReportedOnceAndNotRebuilt) {
    StartGame({{"c0", Flat(30)}});
    Frames(20);
    // Twenty frames give the controller many chances to try again. Counts of exactly 1 show that
    // neither the message nor the building of the game was repeated.
    EXPECT_EQ(gc->player, nullptr);
    EXPECT_EQ(CountLogged("no player start in chunk c0"), 1);
    EXPECT_EQ(CountLogged("new game"), 1);
}

TEST_F(GameControllerTest, ReachedCheckpointIsStoredAndTheNextProcessStartsThere) {
    // The process id keeps runs going on at the same time from sharing a file. The remove clears a
    // file left under the same name, whose stored checkpoint would change where the game starts.
    const std::string file = ::testing::TempDir() + "dipflux-checkpoint-" + std::to_string(getpid()) + ".sqlite";
    std::remove(file.c_str());
    Prefs::Store().Open(file);
    StartGame({{"c0", Level(20)}, {"c1", Level(20, "", 4, "Player")}});
    // No input is needed: without a start pole the character sets off by itself, and these frames
    // have to carry it through c0 to the pole in c1.
    Frames(150);
    EXPECT_EQ(Prefs::GetString("checkpoint").value_or(""), "c1");
    EXPECT_EQ(Prefs::GetInt("checkpoint:c1"), 1);
    EXPECT_TRUE(Map::origin.on);
    {
        // On disk already, without a save at exit: a killed process keeps it.
        PreferenceStore disk;
        // A second store object reads the file while the first is still in use, so a value held
        // only in the first one's memory would not be found.
        disk.Open(file);
        EXPECT_EQ(disk.GetString("checkpoint").value_or(""), "c1");
        EXPECT_EQ(disk.GetInt("checkpoint:c1"), 1);
    }
    // A new process: the same store, the tables read again.
    StopGame();
    // Tables and statics outlive StopGame within one process, so they are reset by hand to stand
    // in for a restart. The preferences are left alone, since they are what has to carry c1 over.
    ChunkTables::Reset();
    GameController::ResetStatics();
    StartGame({{"c0", Level(20)}, {"c1", Level(20, "", 4, "Player")}});
    ASSERT_NE(gc->player, nullptr);
    EXPECT_EQ(gc->player->chunk->name, "c1");
    StopGame();
    Prefs::Reset();
    std::remove(file.c_str());
}

TEST_F(GameControllerTest, AStoredCheckpointThatCannotStartAGameFallsBackToTheFirstChunk) {
    struct Case {
        const char* what;
        const char* stored;
    };
    const Case cases[] = {
        {"a chunk that is gone", "gone"},
        {"a chunk of the chain without a player start", "c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetString("checkpoint", c.stored);
        StartGame({{"c0", Level(20)}, {"c1", Flat(20)}});
        ASSERT_NE(gc->player, nullptr);
        EXPECT_EQ(gc->player->chunk->name, "c0");
        EXPECT_EQ(CountLogged(std::string("couldn't load checkpoint from chunk: ") + c.stored), 1);
        EXPECT_EQ(Prefs::GetString("checkpoint").value_or(""), "c0") << "the next launch starts there too";
        // R starts the same game again, with nothing more to report.
        gc->Reset();
        Frames(3);
        ASSERT_NE(gc->player, nullptr);
        EXPECT_EQ(gc->player->chunk->name, "c0");
        // Still 1 after the restart: the stored name was already c0 by then, so no bad name was
        // left to report.
        EXPECT_EQ(CountLogged("couldn't load checkpoint from chunk"), 1);
        NextCase();
    }
}

TEST_F(GameControllerTest, PausedGameStandsStill) {
    StartGame({{"c0", Level(40)}});
    Frames(5);
    gc->PauseGame(true);
    const float x = gc->player->Position().x;
    // Frames goes on driving updates during the pause, so the controller's own frameCount has to
    // hold still as well as the character.
    const int frames = gc->frameCount;
    Frames(10);
    EXPECT_EQ(gc->frameCount, frames);
    EXPECT_NEAR(gc->player->Position().x, x, 0.01f);
    gc->UnPauseGame();
    Frames(5);
    EXPECT_GT(gc->player->Position().x, x);
}

TEST_F(GameControllerTest, PauseKeysOpenAndCloseThePausePanel) {
    struct Case {
        const char* name;
        Key close;
    };
    const Case cases[] = {{"P again", Key::P}, {"Escape", Key::ESCAPE}};
    // One game serves both cases, so the second also shows that the first closing left the panel
    // able to open again. The long level leaves room to run through both.
    StartGame({{"c0", Level(200)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(5);
        Press(Key::P);
        ASSERT_NE(PopUp::Active(), nullptr);
        EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
        EXPECT_TRUE(gc->paused);
        const float x = gc->player->Position().x;
        Frames(15);  // the panel slides in over the stopped game
        EXPECT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
        EXPECT_NEAR(gc->player->Position().x, x, 0.01f);
        Press(c.close);
        EXPECT_FALSE(gc->paused);
        Frames(15);
        EXPECT_EQ(PopUp::Active(), nullptr) << "closed once, not opened again by the same key";
        EXPECT_FALSE(gc->paused);
        EXPECT_GT(gc->player->Position().x, x);
    }
    // The key state is static and outlives this game, so the presses are cleared before another
    // test reads them.
    Input::Reset();
}

TEST_F(GameControllerTest, RUnderThePausePanelIsItsRestartButton) {
    struct Case {
        const char* when;
        int framesAfterP;  // 2: the panel is still sliding in; 15: it is open
    };
    const Case cases[] = {{"while the panel opens", 2}, {"on the open panel", 15}};
    StartGame({{"c0", Level(200)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The start of the game, and the restart in the case before, have logged "new game" too.
        // Emptying the log makes the later count that of this restart alone.
        logLines.clear();
        // The character has to get away from the start first, or the jump back could not be told
        // from standing still.
        Frames(30);
        const float walked = gc->player->Position().x;
        Press(Key::P);
        Frames(c.framesAfterP);
        ASSERT_NE(PopUp::Active(), nullptr);
        Press(Key::R);
        EXPECT_EQ(CountLogged("new game"), 1) << "one restart";
        EXPECT_FALSE(gc->paused);
        EXPECT_LT(gc->player->Position().x, walked) << "back at the start";
        ASSERT_NE(PopUp::Active(), nullptr);
        // The panel is still the active one right after R, because leaving takes frames; only
        // after the next 15 is there none.
        EXPECT_EQ(PopUp::Active()->state, PopUp::State::CLOSING) << "the panel leaves with the old game";
        Frames(15);
        EXPECT_EQ(PopUp::Active(), nullptr);
        // P and P again pause and resume as in any game.
        Press(Key::P);
        EXPECT_TRUE(gc->paused);
        Frames(15);
        Press(Key::P);
        EXPECT_FALSE(gc->paused);
        Frames(15);
        EXPECT_EQ(PopUp::Active(), nullptr);
    }
    Input::Reset();
}

TEST_F(GameControllerTest, OriginShiftMovesEverythingBackOnceACheckpointWasReached) {
    struct Case {
        Vec2 camera;
        bool protect;
        Vec2 shift;
    };
    // A shift is a whole multiple of 800 on each axis, against the camera's sign, and comes only
    // past that distance. In the last case 16000.5 holds 800 twenty times and ends at 0.5, while
    // -2500 holds it three times, moves by 2400 and ends at -100.
    const Case cases[] = {
        {{800.5f, 0}, true, {-800, 0}},
        {{800, 0}, true, {0, 0}},          // exactly at the distance: nothing moves
        {{-900, 900}, true, {800, -800}},  // both axes in one step
        {{900, 0}, false, {0, 0}},         // no checkpoint reached yet
        // A game started far out comes back in one step, by whole multiples of the distance.
        {{16000.5f, -2500}, true, {-16000, 2400}},
    };
    StartGame({{"c0", Level(40)}});
    for (const Case& c : cases) {
        // The offset is compared with this case's shift alone, so what the case before left must
        // be cleared. The switch and the camera are set afterwards, where the reset cannot undo
        // them.
        MapStatics::ResetStatics();
        Map::origin.on = c.protect;
        camera.position = c.camera;
        // Read anew for each case, because the earlier shifts moved the player and nothing brings
        // it back.
        const Vec3 player = gc->player->transform->LocalPosition();
        gc->OriginShift();
        EXPECT_EQ(MapStatics::origin.offset, Vec3(c.shift, 0)) << c.camera.x << "," << c.camera.y;
        // Camera and player have to move by the same vector, or the character would jump on the
        // screen.
        EXPECT_EQ(camera.position, c.camera + c.shift);
        EXPECT_EQ(gc->player->transform->LocalPosition(), player + Vec3(c.shift, 0));
    }
}

TEST_F(GameControllerTest, CameraPushAreaActsWhileTheCharacterIsInsideIt) {
    const int w = 40;
    // Push-down cells over columns 6 to 9 of the character's row.
    StartGame({{"c0", Level(w, {RowRun("area", 6, 4, "CamPushDown", 4)})}});
    EXPECT_EQ(gc->camControl->pushY, 0);
    int entered = -1, left = -1;
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (gc->camControl->pushY == -1 && entered < 0) entered = frame;
        // pushY is also 0 before the area is reached, so leaving counts only once entered is set.
        // Both variables keep the first frame of their change.
        if (entered >= 0 && gc->camControl->pushY == 0 && left < 0) left = frame;
    }
    // A push that never came leaves entered at -1 and fails here. One that never ended leaves left
    // at -1 and fails the next check.
    EXPECT_GT(entered, 0);
    EXPECT_GT(left, entered) << "cleared on leaving";
}

TEST_F(GameControllerTest, GemCountsRiseTogetherAndAreStored) {
    Prefs::SetInt("gems", 3);
    Prefs::SetInt("totalGems", 49);
    // InitScores takes the counts from the store, so both entries have to be written before it
    // runs.
    RunLedger::InitScores();
    EXPECT_EQ(RunLedger::Gems(), 3);
    EXPECT_EQ(RunLedger::TotalGems(), 49);
    // Gems and TotalGems are static, so a ledger made here without a game still changes the counts
    // they return.
    RunLedger ledger;
    struct Step {
        int value, gems, total;
    };
    // The total grows by the rise of the gem count: 3 to 4 adds 1 to 49, 4 to 6 adds 2 and gives
    // 52, 6 to 0 adds nothing, and 0 to 1 adds 1 and gives 53.
    const Step steps[] = {
        {4, 4, 50},  // one more gem: both counts rise
        {6, 6, 52},
        {0, 0, 52},  // a count that does not rise leaves the lifetime total
        {1, 1, 53},
    };
    for (const Step& s : steps) {
        ledger.SetGems(s.value);
        EXPECT_EQ(RunLedger::Gems(), s.gems);
        EXPECT_EQ(RunLedger::TotalGems(), s.total);
        // The store is read after each step, so a count written only at the end of a game would
        // fail.
        EXPECT_EQ(Prefs::GetInt("gems"), s.gems);
        EXPECT_EQ(Prefs::GetInt("totalGems"), s.total);
    }
}

}  // namespace

namespace {

TEST_F(GameControllerTest, OnScreenIsTheViewWidenedByTheBorder) {
    StartGame({{"c0", Level(40)}});
    camera.position = {100, 50};
    // The half sizes come from the camera, so the cases hold for whatever view size is in use.
    const float w = CameraControl::View().halfWidth, h = CameraControl::View().halfHeight;
    struct Case {
        float x, y, border;
        bool on;
    };
    // Across, the range is half open: 100 - w belongs to the view and 100 + w does not. In the
    // fifth case y lies 2 beyond the edge, and a border of 1 covers only half of that.
    const Case cases[] = {
        {100, 50, 0, true},
        {100 - w, 50, 0, true},        // the left edge is inside
        {100 + w, 50, 0, false},       // the right edge is outside
        {100 + w, 50, 1, true},        // unless the border widens the view
        {100, 50 - h - 2, 1, false},
        {100, 50 + h - 0.01f, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(gc->OnScreen(c.x, c.y, c.border), c.on) << c.x << "," << c.y << " +" << c.border;
}

TEST_F(GameControllerTest, TheTenthKillOfAKindInOneGameUnlocksItsAchievement) {
    StartGame({{"c0", Level(40)}});
    // Nine of each kind is one short of the ten that unlock, so the next runner or bat decides.
    for (int i = 0; i < 9; ++i) {
        gc->ledger.Count(RunEvent::KILL, "RunnerA");
        gc->ledger.Count(RunEvent::KILL, "BatB");
        gc->ledger.Count(RunEvent::KILL, "WalkerA");  // counts for nothing
    }
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::RUNNERS));
    // This name holds both "Runner" and "Bat". It makes the tenth runner, while the bats stay at
    // nine.
    gc->ledger.Count(RunEvent::KILL, "RunnerBatA");  // the first kind named wins
    EXPECT_TRUE(Achievements::Unlocked(Achievements::ID::RUNNERS));
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::BATS));
    // A new game starts the tallies again.
    gc->NewGame();
    // Had the nine bats of the last game been kept, this one would be the tenth and unlock BATS.
    gc->ledger.Count(RunEvent::KILL, "BatB");
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::BATS)) << "one bat of this game, not ten";
    // Checking after nine and again after the tenth catches an unlock that comes one kill early as
    // well as one that comes late.
    for (int i = 0; i < 9; ++i) gc->ledger.Count(RunEvent::KILL, "ShooterA");
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::SHOOTERS));
    gc->ledger.Count(RunEvent::KILL, "ShooterA");
    EXPECT_TRUE(Achievements::Unlocked(Achievements::ID::SHOOTERS));
}

}  // namespace
