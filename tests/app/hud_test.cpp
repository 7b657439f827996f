// The HUD in the running game scene: the gem counter follows the gem setter, the pause
// button pauses as P does, the hint areas of the first level show their hints, the end's
// trailer mode, and the level-testing modes' reading of an edited chunk at a reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "actors/player.h"
#include "app/engine_start.h"
#include "app/game_scene.h"
#include "app/game_start.h"
#include "app/process_state.h"
#include "app/sound_driver.h"
#include "game/game_controller.h"
#include "game/input_bindings.h"
#include "game/player_input.h"
#include "game/replay_file.h"
#include "gfx/camera_control.h"
#include "gfx/fade_sprites.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "level/map.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "tests/chunk_cells.h"
#include "tests/log_capture.h"
#include "ui/game_ui.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "ui/score_ui.h"
#include "util/rng.h"

namespace fs = std::filesystem;

namespace {

HintContext Context(TileWorld world, bool facingRight, bool pad) {
    HintContext context;
    context.world = world;
    context.facingRight = facingRight;
    context.padConnected = pad;
    return context;
}

// A chunk w wide with the ground on row 5 and the player's pole at startColumn on row 4,
// with cells on other layers; spikesAt > 0 puts a run of two spikes in the ground there.
// Its lines: the level, the cells' layers, the floor, the entity layer.
std::string ChunkText(int w, int startColumn, const ChunkCells& cells = {}, int spikesAt = 0) {
    const ChunkCells ground = spikesAt > 0 ? ChunkCells{RowRun("floor", 0, 5, "Floor", spikesAt),
                                                        RowRun("floor", spikesAt, 5, "Spikes", 2),
                                                        RowRun("floor", spikesAt + 2, 5, "Floor", w - spikesAt - 2)}
                                           : ChunkCells{RowRun("floor", 0, 5, "Floor", w)};
    return TestChunk(w, 8, 5, 5, cells, CellLayers(w, ground) + CellLayers(w, {{"entity", startColumn, 4, "Player"}}));
}

class HudTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine.GetScene().DestroyAllButKept();
        Input::Reset();
        ResetAppProcessState();
        LogOutput::Reset();
        if (!folder.empty()) fs::remove_all(folder);
    }
    // Starts the process as the binary does (options.levelsDir for the level-testing mode)
    // and enters the game scene.
    void Enter(Options options) {
        CaptureLog(logLines);
        ResetAppProcessState();
        Prefs::Store().OpenInMemory();
        options.dataDir = DIPFLUX_DATA_DIR;
        options.headless = true;
        StartUpGame(options);
        SetUpEngineTablesAndScenes();
        EngineOptions engineOptions;
        engineOptions.headless = true;  // a dummy window that takes synthetic events
        ASSERT_TRUE(engine.Start(engineOptions));
        AddSoundDriver(engine.GetScene());
        Rng::Init(replay.seed);
        ASSERT_TRUE(engine.LoadSceneNow(GAME_SCENE));
        PlayerInput::Begin(GAME_SCENE, replay.end > 0 ? &replay : nullptr);  // keys, or the replay
        gc = GameController::In(engine.GetScene());
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->gameUI, nullptr);
        ui = gc->gameUI;
    }
    // A first player's way through the teaching chunks of the shipped level (c00 to c08):
    // the jumps of c00, c01 and c03 where their hints ask, the swap down before c03's high
    // wall and back up in world B (whose swap hint lies in the ground row), and c05 walked
    // in world A over its turn hint to its stop pole.
    void EnterOnTheTeachingRoute() {
        using D = TileDir;
        replay.seed = 12345;
        replay.inputs = {{3, D::RIGHT},    {20, D::UP},     {88, D::UP},     {185, D::UP},    {562, D::UP},
                         {631, D::DOWN},   {730, D::UP},    {969, D::RIGHT}, {988, D::UP},    {1128, D::DOWN},
                         {1131, D::RIGHT}, {1471, D::UP},   {1553, D::RIGHT}, {1800, D::DOWN}, {2027, D::UP}};
        replay.end = 2064;
        Enter(Options());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // A key pressed and released before the next frame update, as the window delivers it.
    void Press(Key key) {
        ASSERT_TRUE(Input::PostKey(key, true));
        ASSERT_TRUE(Input::PostKey(key, false));
        engine.RunFrame();
    }
    // The window pixel of a point in view units (origin at the view's centre, y up).
    Vec2 Window(Vec2 view) {
        const Renderer& r = *engine.GetRenderer();
        const Vec2 origin = r.WindowToView({0, 0});
        const Vec2 step = r.WindowToView({1, 1}) - origin;
        return {(view.x - origin.x) / step.x, (view.y - origin.y) / step.y};
    }
    // A mouse press and release on an interface object, one frame update each.
    void Click(const SceneObject& target) {
        const Vec2 at = Window(Vec2(target.Position().x, target.Position().y));
        ASSERT_TRUE(Input::PostMouseMotion(at));
        ASSERT_TRUE(Input::PostMouseButton(at, 0, true));
        engine.RunFrame();
        ASSERT_TRUE(Input::PostMouseButton(at, 0, false));
        engine.RunFrame();
    }
    // The sprites the gem counter draws.
    std::vector<const Sprite*> CounterDigits() const {
        std::vector<const Sprite*> shown;
        for (const UiImage* img : ui->gemScoreUI->numbers) {
            if (img->IsLive()) shown.push_back(img->sprite);
        }
        return shown;
    }
    struct Shown {
        int n;
        std::string text;
        int frames = 0;  // frame updates the hint stayed after its area was left
        bool cut = false;  // the next hint came up while it still lingered
    };
    // Plays the frame updates and notes each hint that came up and how long it stayed.
    std::vector<Shown> PlayHints(int frames) {
        std::vector<Shown> shown;
        TutorialHint* current = nullptr;
        bool leaving = false;
        for (int f = 0; f < frames; ++f) {
            engine.RunFrame();
            if (ui->tutorialAnim != current) {
                if (ui->tutorialAnim) {
                    if (leaving) shown.back().cut = true;
                    shown.push_back({ui->tutorialN, ui->tutorialAnim->look.text});
                    leaving = false;
                } else {
                    EXPECT_EQ(current->GetState(), TutorialHint::State::LINGER) << "left: it fades";
                    leaving = true;
                }
                current = ui->tutorialAnim;
            } else if (leaving) {
                if (ui->tutorialHolder->ChildCount() == 0) leaving = false;
                else shown.back().frames += 1;
            }
        }
        return shown;
    }
    void ExpectHints(std::vector<Shown> shown, const std::vector<std::pair<int, std::string>>& expected) {
        // One hint over a run of neighbouring area cells, or met again in the next area
        // before another, counts once: its last showing lingers.
        for (size_t i = 1; i < shown.size();) {
            if (shown[i].n == shown[i - 1].n && shown[i].text == shown[i - 1].text) shown.erase(shown.begin() + long(i - 1));
            else ++i;
        }
        std::string seen;
        for (const Shown& h : shown) seen += std::to_string(h.n) + " \"" + h.text + "\" " + std::to_string(h.frames) + "; ";
        ASSERT_EQ(shown.size(), expected.size()) << seen;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown[i].n, expected[i].first);
            EXPECT_EQ(shown[i].text, expected[i].second);
            if (!shown[i].cut) {
                EXPECT_GE(shown[i].frames, TutorialHint::LINGER_FRAMES) << "readable after its area";
            }
            EXPECT_LE(shown[i].frames, TutorialHint::LINGER_FRAMES + TutorialHint::FADE_OUT_FRAMES + 1);
        }
        EXPECT_EQ(ui->tutorialHolder->ChildCount(), 0) << "gone in the end";
    }
    // A level folder of the documents (name, text) chained in order.
    void WriteLevel(const std::vector<std::pair<std::string, std::string>>& docs) {
        folder = (fs::temp_directory_path() / ("dipflux-hud-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        std::ofstream list(folder + "/chunk-list.txt");
        for (const auto& [name, text] : docs) {
            list << name << "\n";
            std::ofstream(folder + "/" + name + ".xml") << text;
        }
    }
    const Sprite* Digit(int d) { return Lib::In(engine.GetScene())->List("Textures/numbers").frames[size_t(d)]; }

    Engine engine;
    Replay replay;
    GameController* gc = nullptr;
    GameUI* ui = nullptr;
    std::vector<std::string> logLines;
    std::string folder;
};

TEST_F(HudTest, TheGemCounterShowsTheCountAndFollowsTheSetter) {
    Prefs::Store().OpenInMemory();
    Enter(Options());
    Frames(2);
    EXPECT_EQ(CounterDigits(), std::vector<const Sprite*>{Digit(0)}) << "a fresh store: no gems";
    gc->ledger.SetGems(7);
    engine.RunFrame();
    EXPECT_EQ(CounterDigits(), std::vector<const Sprite*>{Digit(7)}) << "in the frame update of the change";
    gc->ledger.SetGems(128);
    engine.RunFrame();
    EXPECT_EQ(CounterDigits(), (std::vector<const Sprite*>{Digit(1), Digit(2), Digit(8)}));
    Press(Key::R);
    Frames(2);
    EXPECT_EQ(CounterDigits(), (std::vector<const Sprite*>{Digit(1), Digit(2), Digit(8)})) << "a new game shows the count";
    // Its top-left corner sits 10 units inside the view's.
    const ViewMeasures& view = CameraControl::View();
    const Vec3 counter = ui->gemScoreUI->Object().Position();
    EXPECT_FLOAT_EQ(counter.x - ui->gemScoreUI->rt.x / 2, 10 - view.halfWidth);
    EXPECT_FLOAT_EQ(counter.y + ui->gemScoreUI->rt.y / 2, view.halfHeight - 10);
}

TEST_F(HudTest, ThePauseButtonPausesAndResumesAsTheKeyDoes) {
    Enter(Options());
    Frames(5);
    ASSERT_NE(ui->cogButton, nullptr);
    const ViewMeasures& view = CameraControl::View();
    const Vec3 cog = ui->cogButton->Object().Position();
    EXPECT_FLOAT_EQ(cog.x + ui->cogButton->DrawnSize().x / 2, view.halfWidth - GameUI::PAUSE_BUTTON_INSET);
    EXPECT_FLOAT_EQ(cog.y + ui->cogButton->DrawnSize().y / 2, view.halfHeight - GameUI::PAUSE_BUTTON_INSET);
    Click(ui->cogButton->Object());
    EXPECT_TRUE(gc->paused);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
    const int frames = gc->frameCount;
    Frames(40);  // the panel slides in over the stopped game
    EXPECT_EQ(gc->frameCount, frames);
    ASSERT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
    Click(ui->cogButton->Object());
    EXPECT_FALSE(gc->paused) << "a second click closes the panel, as P does";
}

// A death in the running game: the character's death effect, its sound and the shake,
// the countdown to the reset, then the quick curtain and the new game under the checkpoint
// prompt, which a direction closes: control is back a few frames after the countdown.
TEST_F(HudTest, ADeathIsSeenAndHeardAndControlComesBackSoon) {
    Enter(Options());
    Frames(3);
    ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    Press(Key::RIGHT);
    Frames(20);
    ASSERT_EQ(gc->state, GameController::State::IDLE);
    ASSERT_NE(gc->player, nullptr);
    gc->player->Death();
    ASSERT_FALSE(gc->player->active);
    Frames(1);
    int effects = 0;
    for (const SpriteRenderer* r : engine.GetScene().Renderers()) {
        if (r->Object().ActiveInHierarchy() && r->Object().name.rfind("dieA", 0) == 0) effects += 1;
    }
    EXPECT_GE(effects, 1) << "the death effect";
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "DEATH"), 1);
    // Each frame a direction is pressed: the first frame the game answers it is control.
    int frames = 1;
    while (frames < 300 && !(gc->player && gc->player->active && gc->state == GameController::State::IDLE)) {
        Press(Key::RIGHT);
        frames += 1;
    }
    RecordProperty("framesFromDeathToControl", frames);
    std::printf("frames from death to control: %d\n", frames);
    EXPECT_GE(frames, GameController::DEATH_DELAY) << "the reset waits for the countdown";
    // The quick curtain covers in 8 frames and the prompt answers as it uncovers.
    EXPECT_LE(frames, GameController::DEATH_DELAY + 10) << "control soon after the countdown";
}

TEST_F(HudTest, TheHintAreasOnTheFirstLevelsRouteShowTheirHintsAndTheyGoOnLeaving) {
    EnterOnTheTeachingRoute();
    // The route swaps at c03 and so meets its world B swap hint in the ground row.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "UP / W jumps in world A"}, {1, "DOWN / S swaps in world A"}, {1, "UP / W swaps in world B"},
        {2, "LEFT / A turns round"}};
    // Up to c08: the end cannon of c09 leaves the game scene for the ending.
    ExpectHints(PlayHints(2064), expected);
}

TEST_F(HudTest, TheHintsNameTheKeysBoundNowAndDropTheArrowPictureWithoutTheArrow) {
    using Action = InputBindings::Action;
    EnterOnTheTeachingRoute();
    InputBindings::ClearKey(Action::JUMP_UP, 0);
    InputBindings::ClearKey(Action::JUMP_UP, 1);
    ASSERT_TRUE(InputBindings::BindKey(Action::JUMP_UP, 0, Key::I));
    ASSERT_TRUE(InputBindings::BindKey(Action::LEFT, 1, Key::J));
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "I jumps in world A"}, {1, "DOWN / S swaps in world A"}, {1, "I swaps in world B"},
        {2, "LEFT / J turns round"}};
    ExpectHints(PlayHints(2064), expected);

    struct Case {
        const char* what;
        std::string keys;
        bool arrowPicture;
    };
    const Case cases[] = {
        {"nothing given: the arrow", "", true},
        {"the arrow among others", "W / Up", true},
        {"rebound away from the arrow", "I", false},
        {"a key whose name begins like the arrow's", "Upsilon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintContext context = Context(TileWorld::A, true, false);
        context.keysUp = c.keys;
        const TutorialHintLook look = TutorialHint::Look(TutorialHint::Move::JUMP, context);
        EXPECT_EQ(!look.keySprite.empty(), c.arrowPicture);
    }
}

TEST_F(HudTest, HintAreasInBothWorldsTeachTheSwapOfEachWorld) {
    // Hint areas one row over the ground (world A) and in the ground row (where the
    // character's probe lies in world B), with a swap down between them.
    const int w = 100;  // long enough that the character does not come back
    const ChunkCells area = {{"area", 10, 4, "Tutorial0"}, {"area", 24, 4, "Tutorial1"}, {"area", 50, 5, "Tutorial1"},
                             {"area", 66, 5, "Tutorial2"}};
    WriteLevel({{"c0", ChunkText(w, 2, area)}});
    replay.seed = 1;
    replay.inputs = {{2, TileDir::RIGHT}, {260, TileDir::DOWN}};
    replay.end = 700;
    Options options;
    options.levelsDir = folder;
    Enter(options);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "UP / W jumps in world A"}, {1, "DOWN / S swaps in world A"}, {1, "UP / W swaps in world B"},
        {2, "LEFT / A turns round"}};
    ExpectHints(PlayHints(int(replay.end)), expected);
}

TEST_F(HudTest, AHintShowsTheKeyTheSwipeAndThePadOfTheCharactersWorld) {
    struct Case {
        const char* what;
        int n;
        HintContext context;
        TileDir dir;
        bool pad;
    };
    const Case cases[] = {
        {"jump in world a", 0, Context(TileWorld::A, true, false), TileDir::UP, false},
        {"jump in world b", 3, Context(TileWorld::B, true, false), TileDir::DOWN, false},
        {"swap in world a, pad in", 1, Context(TileWorld::A, true, true), TileDir::DOWN, true},
        {"swap in world b", 4, Context(TileWorld::B, true, false), TileDir::UP, false},
        {"turn facing left", 2, Context(TileWorld::A, false, true), TileDir::RIGHT, true},
    };
    Enter(Options());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui->hintContext = [&k] { return k.context; };
        ui->InitTutorial(k.n);
        ASSERT_NE(ui->tutorialAnim, nullptr);
        EXPECT_EQ(ui->tutorialAnim->look.dir, k.dir);
        EXPECT_EQ(!ui->tutorialAnim->look.padSprite.empty(), k.pad);
        EXPECT_EQ(ui->tutorialHolder->ChildCount(), 1) << "one hint at a time";
        // key, "or", swipe [, "or", pad]: every picture of the catalogue.
        int pictures = 0;
        const SceneObject& hint = ui->tutorialAnim->Object();
        const SceneObject* frame = hint.FindChild("Frame");
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->Get<UiImage>()->sprite->placeholder) << "the hint's panel";
        for (int i = 0; i < hint.ChildCount(); ++i) {
            if (hint.Child(i)->name != "picture") continue;
            const UiImage* img = hint.Child(i)->Get<UiImage>();
            ASSERT_NE(img, nullptr);
            EXPECT_FALSE(img->sprite->placeholder) << img->sprite->name;
            pictures += 1;
        }
        EXPECT_EQ(pictures, k.pad ? 3 : 2);
        engine.RunFrame();
    }
    ui->InitTutorial(6);
    EXPECT_EQ(ui->tutorialN, 2) << "a number outside 0 to 5 shows nothing";
}

TEST_F(HudTest, AHintLeftWhilePausedWaitsForTheGame) {
    Enter(Options());
    Frames(2);
    ui->InitTutorial(0);
    // The hint's pictures and text fade in as one sprite group, keeping their own colours.
    const FadeSprites* group = ui->tutorialAnim->Object().Get<FadeSprites>();
    ASSERT_NE(group, nullptr);
    EXPECT_GE(group->images.size(), 3u) << "the panel, its pictures and its text";
    Frames(TutorialHint::FADE_IN_FRAMES);
    EXPECT_FLOAT_EQ(ui->tutorialAnim->Alpha(), 1);
    EXPECT_EQ(group->GetState(), FadeSprites::State::STAY);
    for (const auto& [img, full] : group->images) EXPECT_EQ(img->colour, full);
    ui->KillTutorial();
    EXPECT_EQ(ui->tutorialAnim, nullptr);
    Press(Key::P);
    ASSERT_TRUE(gc->paused);
    Frames(TutorialHint::LINGER_FRAMES + TutorialHint::FADE_OUT_FRAMES + 10);
    ASSERT_EQ(ui->tutorialHolder->ChildCount(), 1) << "still there under the pause panel";
    Frames(20);  // the panel settles
    Press(Key::P);
    ASSERT_FALSE(gc->paused);
    Frames(TutorialHint::LINGER_FRAMES + TutorialHint::FADE_OUT_FRAMES + 1);
    EXPECT_EQ(ui->tutorialHolder->ChildCount(), 0);
}

TEST_F(HudTest, TrailerModeHidesTheHudAndTheRevivePanel) {
    Enter(Options());
    Frames(3);
    ASSERT_NE(PopUp::Active(), nullptr) << "a game starts under the checkpoint prompt";
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::REVIVE);
    gc->HideUI();  // what the end cannon asks through the game link
    EXPECT_TRUE(ui->trailerMode);
    EXPECT_FALSE(ui->gemScoreUI->Object().ActiveInHierarchy());
    EXPECT_EQ(ui->cogButton->sprite, Lib::Blank());
    Press(Key::RIGHT);  // the first direction sets off and dismisses the prompt
    Frames(30);
    ASSERT_EQ(PopUp::Active(), nullptr);
    gc->OpenCheckpointPrompt();  // as a checkpoint reached after the end asks
    Frames(2);
    EXPECT_EQ(PopUp::Active(), nullptr) << "no revive panel in trailer mode";
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    Click(ui->cogButton->Object());
    EXPECT_FALSE(gc->paused) << "no pause button in trailer mode";
}

// A reset runs behind the curtain: in over 15 frame updates, the new game, out over 15.
constexpr int RESET_FRAMES = 34;

TEST_F(HudTest, AResetInTheLevelFolderModePlaysTheEditedChunkAndKeepsTheLastGoodReading) {
    WriteLevel({{"c0", ChunkText(40, 2)}});
    const std::string file = folder + "/c0.xml";
    const auto write = [&file](const std::string& text) { std::ofstream(file) << text; };
    Options options;
    options.levelsDir = folder;
    Enter(options);
    Frames(3);
    ASSERT_NE(gc->player, nullptr);
    const auto startColumn = [this] { return gc->player->pos.x; };
    EXPECT_EQ(startColumn(), 2);
    EXPECT_EQ(ui->LevelError(), "");

    write(ChunkText(60, 9));
    Press(Key::R);
    Frames(RESET_FRAMES);
    ASSERT_NE(gc->player, nullptr);
    EXPECT_EQ(startColumn(), 9) << "the edit is played";
    EXPECT_EQ(ChunkTables::Records().width, 60);

    // A closing tag misspelt on line 3 of the document.
    std::string broken = ChunkText(50, 4);
    broken.replace(broken.find("</entity>"), 9, "</entty>");
    write(broken);
    Press(Key::R);
    Frames(RESET_FRAMES);
    ASSERT_NE(gc->player, nullptr);
    EXPECT_EQ(startColumn(), 9) << "the last good reading stays";
    EXPECT_EQ(ChunkTables::Records().width, 60);
    const std::string shown = ui->LevelError();
    EXPECT_EQ(shown.rfind(file + ":3: error:", 0), 0u) << shown;
    ASSERT_TRUE(ui->errorLine->Object().ActiveInHierarchy()) << "on screen";
    EXPECT_EQ(ui->errorLine->text, shown);
    EXPECT_GT(ui->errorLine->LineCount(), 0);
    Frames(30);
    EXPECT_TRUE(ui->errorLine->Object().ActiveInHierarchy()) << "until a good reading";

    write(ChunkText(50, 4));
    Press(Key::R);
    Frames(RESET_FRAMES);
    EXPECT_EQ(startColumn(), 4);
    EXPECT_EQ(ui->LevelError(), "");
    EXPECT_FALSE(ui->errorLine->Object().ActiveInHierarchy());

    // The restart after a death reads the documents again too.
    write(ChunkText(50, 4, {}, 10));
    Press(Key::R);
    Frames(RESET_FRAMES);
    Press(Key::RIGHT);  // sets off towards the spikes
    write(ChunkText(50, 3, {}, 10));
    const int deaths = gc->ledger.Tally().Of(RunEvent::DEATH);
    Frames(150 + RESET_FRAMES);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), deaths + 1);
    ASSERT_NE(gc->player, nullptr);
    EXPECT_EQ(startColumn(), 3);
}

TEST_F(HudTest, TheShippedLevelIsNotReadAgainAtAReset) {
    Enter(Options());
    Frames(3);
    const Chunk* first = ChunkTables::Records().chunkList.front();
    Press(Key::R);
    Frames(2);
    EXPECT_EQ(ChunkTables::Records().chunkList.front(), first);
    EXPECT_FALSE(gc->levelReload.Waiting());
}

}  // namespace
