// The flow of games in the running game scene: the ending through its curtain with the HUD
// hidden, one new game per reset request, area cells by action, the level-testing modes'
// start and missing-player notice, what a reset leaves of the old game, and the camera under
// a hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "actors/player.h"
#include "app/desktop_screens.h"
#include "app/game_scene.h"
#include "game/game_controller.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "gfx/sprite_text.h"
#include "platform/preference_store.h"
#include "platform/ui_parts.h"
#include "tests/app/headless_engine.h"
#include "tests/chunk_cells.h"
#include "ui/banner.h"
#include "ui/game_ui.h"
#include "ui/score_ui.h"
#include "ui/transition_canvas.h"
#include "world/chunk.h"

namespace fs = std::filesystem;

namespace {

// A chunk w wide with the ground on row 5, the player's pole at startColumn on row 4 (none
// when negative), a run of two spikes in the ground at spikesAt (none at 0) and area cells.
std::string ChunkText(int w, int startColumn, int spikesAt = 0, const ChunkCells& area = {}) {
    ChunkCells cells = area;
    if (spikesAt > 0) {
        cells.push_back(RowRun("floor", 0, 5, "Floor", spikesAt));
        cells.push_back(RowRun("floor", spikesAt, 5, "Spikes", 2));
        cells.push_back(RowRun("floor", spikesAt + 2, 5, "Floor", w - spikesAt - 2));
    } else {
        cells.push_back(RowRun("floor", 0, 5, "Floor", w));
    }
    if (startColumn >= 0) cells.push_back({"entity", startColumn, 4, "Player"});
    return TestChunk(w, 8, 5, 5, cells);
}

class GameFlowTest : public HeadlessEngine {
public:
    void TearDown() override {
        HeadlessEngine::TearDown();
        if (!folder.empty()) fs::remove_all(folder);
    }
    // A level folder of the documents (name, text) chained in order, played in the folder
    // mode.
    void PlayLevel(const std::vector<std::pair<std::string, std::string>>& docs) {
        folder = (fs::temp_directory_path() / ("dipflux-flow-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        std::ofstream list(folder + "/chunk-list.txt");
        for (const auto& [name, text] : docs) {
            list << name << "\n";
            std::ofstream(folder + "/" + name + ".xml") << text;
        }
        list.close();
        options.levelsDir = folder;
        EnterGame();
    }
    void EnterGame() {
        beforeScene = [](Engine& e) { InstallDesktopScreens(e); };
        ASSERT_NO_FATAL_FAILURE(Start(GAME_SCENE));
        gc = GameController::In(engine->GetScene());
        ASSERT_NE(gc, nullptr);
        ui = gc->gameUI;
        ASSERT_NE(ui, nullptr);
        Frames(2);
    }
    int Logged(const std::string& line, size_t from = 0) const {
        return int(std::count(logLines.begin() + std::ptrdiff_t(from), logLines.end(), line));
    }
    // Frame updates until done() holds (at most limit); whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }

    GameController* gc = nullptr;
    GameUI* ui = nullptr;
    std::string folder;
};

TEST_F(GameFlowTest, TheSolutionEndsThroughTheCurtainIntoTheEndingMovieWithTheHudHiddenAndNothingRestarts) {
    storeFile = (fs::temp_directory_path() / ("dipflux-flow-store-" + std::to_string(::getpid()))).string();
    fs::remove(storeFile);
    options.replayFile = std::string(DIPFLUX_DATA_DIR) + "/Replays/solution.replay";
    EnterGame();
    Tap(Key::F3);  // the debug line shows
    ASSERT_TRUE(gc->debugInfo->Object().ActiveSelf());
    ASSERT_TRUE(FramesUntil([this] { return gc->state == GameController::State::ENDING; }, 40000));
    Frame();
    EXPECT_TRUE(ui->trailerMode) << "the end cannon hides the HUD";
    EXPECT_FALSE(ui->gemScoreUI->Object().ActiveInHierarchy());
    EXPECT_FALSE(ui->gemPlate->IsLive());
    EXPECT_EQ(ui->cogButton->sprite, Lib::Blank());
    EXPECT_FALSE(ui->cogButton->interactable);
    EXPECT_FALSE(gc->debugInfo->Object().ActiveInHierarchy());

    // P then R during the ending: no pause, no reset, and the movie still comes.
    const size_t mark = logLines.size();
    Tap(Key::P);
    EXPECT_FALSE(gc->paused);
    Tap(Key::R);
    Tap(Key::ESCAPE);
    Tap(Key::R);
    TransitionCanvas* curtain = nullptr;
    ASSERT_TRUE(FramesUntil([&curtain] { return (curtain = TransitionCanvas::Current()) != nullptr; }, 400));
    EXPECT_EQ(curtain->scene, "Movie2");
    EXPECT_EQ(curtain->mode, TransitionCanvas::Mode::SLIDE);
    EXPECT_EQ(Logged("TRANSITION TO: Movie2", mark), 1);
    // The store is on disk once the curtain covers, before the movie loads: the ending's
    // achievement, reached at the cannon, is in the file.
    const auto stored = [this] {
        PreferenceStore file;
        file.Open(storeFile);
        return file.HasKey("achievement_com.quillet.dipflux.ending");
    };
    EXPECT_FALSE(stored());
    ASSERT_TRUE(FramesUntil([curtain] { return curtain->state == TransitionCanvas::State::OPEN; }, 40));
    EXPECT_TRUE(stored());
    ASSERT_NO_FATAL_FAILURE(FramesUntilIn("Movie2"));
    EXPECT_EQ(Logged("new game", mark), 0);
    EXPECT_EQ(Logged("RESET", mark), 0);
    EXPECT_EQ(Logged("PAUSING GAME", mark), 0);
    fs::remove(storeFile);
}

TEST_F(GameFlowTest, EachResetRequestMakesOneNewGame) {
    struct Case {
        const char* what;
        std::function<void(GameFlowTest&)> ask;
    };
    const Case cases[] = {
        {"R right after a death, then its own countdown",
         [](GameFlowTest& t) {
             t.Tap(Key::RIGHT);
             ASSERT_TRUE(t.FramesUntil([&t] { return t.gc->ledger.Tally().Of(RunEvent::DEATH) == 1; }, 300));
             t.Tap(Key::R);
         }},
        {"R again while the curtain comes in and while it goes",
         [](GameFlowTest& t) {
             t.Tap(Key::R);
             t.Frames(4);
             t.Tap(Key::R);
             t.Frames(18);
             t.Tap(Key::R);
         }},
    };
    PlayLevel({{"c0", ChunkText(50, 2, 10)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t mark = logLines.size();
        const int games = gc->games;
        c.ask(*this);
        Frames(GameController::DEATH_DELAY + 60);
        EXPECT_EQ(gc->games, games + 1);
        EXPECT_EQ(Logged("new game", mark), 1);
        EXPECT_EQ(Logged("RESET", mark), 1);
        EXPECT_EQ(TransitionCanvas::Current(), nullptr);
        EXPECT_NE(gc->player, nullptr);
    }
}

TEST_F(GameFlowTest, AreaCellsOfOneActionAreOneAreaEnteredAndLeftOnce) {
    // Four cells of one hint, a gap, one more cell of it, then two hints side by side.
    PlayLevel({{"c0", ChunkText(80, 2, 0,
                                {RowRun("area", 10, 4, "Tutorial0", 4), {"area", 18, 4, "Tutorial0"},
                                 RowRun("area", 19, 4, "Tutorial1", 2), {"area", 21, 4, "Tutorial2"}})}});
    const size_t mark = logLines.size();
    Tap(Key::RIGHT);
    int shownFor = 0, hintsMade = 0;
    TutorialHint* last = nullptr;
    for (int f = 0; f < 400; ++f) {
        Frame();
        if (ui->tutorialAnim && ui->tutorialAnim != last) hintsMade += 1;
        if (ui->tutorialAnim && ui->tutorialN == 0 && hintsMade == 1) shownFor += 1;
        last = ui->tutorialAnim;
    }
    std::vector<std::string> inits;
    for (size_t i = mark; i < logLines.size(); ++i) {
        if (logLines[i].rfind("INIT TUTORIAL:", 0) == 0) inits.push_back(logLines[i]);
    }
    EXPECT_EQ(inits, (std::vector<std::string>{"INIT TUTORIAL:0", "INIT TUTORIAL:0", "INIT TUTORIAL:1",
                                               "INIT TUTORIAL:2"}));
    EXPECT_EQ(hintsMade, 4);
    // Four cells at 70 units a second: the first hint stays up the whole way across.
    EXPECT_GE(shownFor, 4 * 16 * 30 / 70 - 2);
}

TEST_F(GameFlowTest, LevelTestingStartsEveryGameAtTheFirstChunk) {
    PlayLevel({{"c0", ChunkText(30, 2)}, {"c1", ChunkText(40, 10)}});
    ASSERT_NE(gc->player, nullptr);
    Tap(Key::RIGHT);
    ASSERT_TRUE(FramesUntil([this] { return gc->progress.checkpointChunk && gc->progress.checkpointChunk->name == "c1"; },
                            600))
        << "c1's checkpoint is reached";
    ASSERT_NE(Banner::Current(), nullptr);
    EXPECT_EQ(Banner::Current()->Line(), "checkpoint 2") << "a new checkpoint's banner names its number";
    Tap(Key::R);
    ASSERT_TRUE(FramesUntil([this] { return gc->games == 2 && gc->player; }, 60));
    EXPECT_EQ(gc->player->chunk->name, "c0");
    EXPECT_EQ(gc->player->pos.x, 2);
}

TEST_F(GameFlowTest, LevelTestingTakesTheFirstPlayerStartMadeAndShowsTheNoticeWithoutOne) {
    // A short first chunk without a start: the next chunk's start is on screen.
    PlayLevel({{"c0", ChunkText(8, -1)}, {"c1", ChunkText(40, 3)}});
    ASSERT_NE(gc->player, nullptr);
    EXPECT_EQ(gc->player->chunk->name, "c1");
    EXPECT_FALSE(ui->noPlayer->ActiveInHierarchy());
}

TEST_F(GameFlowTest, ALevelWithoutAPlayerStartShowsTheMissingPlayerNotice) {
    struct Case {
        const char* what;
        bool folderMode, singleMode;
        bool notice;
    };
    const Case cases[] = {
        {"--levels", true, false, true},
        {"--test-level", false, true, true},
        {"the shipped level", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        folder = (fs::temp_directory_path() / ("dipflux-flow-np-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        std::ofstream(folder + "/chunk-list.txt") << "c0\n";
        std::ofstream(folder + "/c0.xml") << ChunkText(40, -1);
        if (c.folderMode) options.levelsDir = folder;
        if (c.singleMode) options.testLevelFile = folder + "/c0.xml";
        EnterGame();
        Frames(5);
        EXPECT_EQ(ui->noPlayer->ActiveInHierarchy(), c.notice);
        if (c.notice) {
            const SpriteText* text = ui->noPlayer->Child(0)->Get<SpriteText>();
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text->text.find("no player start in chunk"), std::string::npos) << text->text;
            EXPECT_GT(text->LineCount(), 0);
        }
        Stop();
    }
}

TEST_F(GameFlowTest, AResetLeavesNothingOfTheOldGameToRunBehindItsCurtain) {
    PlayLevel({{"c0", ChunkText(60, 2)}});
    Tap(Key::RIGHT);
    Frames(20);
    // A pan that ends while the reset's curtain comes in: its end action is dropped.
    int panEnded = 0;
    gc->CameraPan(gc->player->Position(), 30, [&panEnded] { panEnded += 1; }, TileDir::RIGHT, TileWorld::A);
    Frames(22);
    const int games = gc->games;
    Tap(Key::R);
    bool emptyPool = false;
    for (int f = 0; f < 60 && gc->games == games; ++f) {
        Frame();
        if (gc->games != games) emptyPool = Recycler::IdleCount() == 0;
    }
    ASSERT_EQ(gc->games, games + 1);
    EXPECT_EQ(panEnded, 0);
    EXPECT_TRUE(emptyPool) << "a new game starts with an empty pool";
    EXPECT_EQ(gc->frameCount, 1) << "the frame after the new game";
    EXPECT_FALSE(gc->camPanEndAction);
}

TEST_F(GameFlowTest, TheCameraRisesByTheHintsOffsetWhileAHintShows) {
    PlayLevel({{"c0", ChunkText(100, 2, 0, {RowRun("area", 20, 4, "Tutorial0", 8)})}});
    Tap(Key::RIGHT);
    Frames(60);
    ASSERT_EQ(ui->tutorialAnim, nullptr);
    const float walking = gc->camControl->target.y;
    float highest = walking;
    bool showed = false;
    for (int f = 0; f < 200; ++f) {
        Frame();
        showed = showed || ui->tutorialAnim;
        highest = std::max(highest, gc->camControl->target.y);
    }
    ASSERT_TRUE(showed);
    EXPECT_NEAR(highest - walking, ui->tutorialOffsets[0].y * CameraControl::View().height, 0.5f);
    EXPECT_NEAR(gc->camControl->target.y, walking, 0.5f) << "back once the hint has gone";
}

}  // namespace
