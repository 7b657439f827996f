// The game scene in a headless engine, fed synthetic window-system events between frame
// updates as a real window would deliver them: mouse drags on the swipe plate and on a
// panel's button, and key taps shorter than a frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/engine_start.h"
#include "app/game_scene.h"
#include "app/game_start.h"
#include "app/replay_run.h"
#include "app/sound_driver.h"
#include "actors/player.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/player_input.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/sorting_layers.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"
#include "ui/pop_up.h"
#include "ui/swipe_plate.h"
#include "world/chunk_tables.h"
#include "world/tile.h"

namespace {

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        ResetAll();
        Prefs::Store().OpenInMemory();
        Options options;
        options.dataDir = DIPFLUX_DATA_DIR;
        options.headless = true;
        options.seed = 5;
        StartUpGame(options);
        CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
        SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
        RegisterGameScene();
        EngineOptions engineOptions;
        engineOptions.headless = true;
        ASSERT_TRUE(engine.Start(engineOptions));
        AddSoundDriver(engine.GetScene());
        ASSERT_TRUE(engine.LoadSceneNow(GAME_SCENE));
        AttachRun(engine, options);
        Frames(3);
        gc = GameController::inst;
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->player, nullptr);
    }
    void TearDown() override {
        engine.afterFrame = nullptr;
        engine.GetScene().DestroyAllButKept();
        ResetAll();
        LogOutput::Reset();
    }
    static void ResetAll() {
        GameController::ResetStatics();
        InitGame::Reset();
        PlayerInput::Reset();
        SwipePlate::Reset();
        PopUp::Reset();
        ResetRun();
        Tile::ResetStatics();
        Lib::Reset();
        Recycler::Reset();
        ChunkTables::Reset();
        Prefs::Reset();
        Engine::ResetStatics();
    }

    void Frame() {
        engine.RunFrame();
        if (engine.afterFrame) engine.afterFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The window pixel of a point in view units (origin at the view's centre, y up).
    Vec2 Window(Vec2 view) {
        const Renderer& r = *engine.GetRenderer();
        const Vec2 origin = r.WindowToView({0, 0});
        const Vec2 step = r.WindowToView({1, 1}) - origin;
        return {(view.x - origin.x) / step.x, (view.y - origin.y) / step.y};
    }
    void Press(Vec2 view) { ASSERT_TRUE(Input::PostMouseButton(Window(view), 0, true)); }
    void MoveTo(Vec2 view) { ASSERT_TRUE(Input::PostMouseMotion(Window(view))); }
    void Release(Vec2 view) { ASSERT_TRUE(Input::PostMouseButton(Window(view), 0, false)); }
    // Presses and releases the key before the next frame update.
    void Tap(Key key) {
        ASSERT_TRUE(Input::PostKey(key, true));
        ASSERT_TRUE(Input::PostKey(key, false));
    }
    // Drags the held pointer from `from` by `by` in `steps` frame updates.
    void Drag(Vec2 from, Vec2 by, int steps) {
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + by * (float(i) / float(steps)));
            Frame();
        }
    }
    // The highest the character rose above y0 in n frame updates.
    float Rise(float y0, int n) {
        float top = y0;
        for (int i = 0; i < n; ++i) {
            Frame();
            if (gc->player) top = std::max(top, gc->player->Position().y);
        }
        return top - y0;
    }
    Player& P() { return *gc->player; }

    Engine engine;
    GameController* gc = nullptr;
    std::vector<std::string> logLines;
};

// A drag of 30 units up on the plate jumps in world A; the pointer then held still while
// the camera follows the walking character makes no swipe (no turn).
TEST_F(HeadlessGameTest, ADragUpOnThePlateJumpsAndAStillPointerMakesNoSwipe) {
    ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    ASSERT_EQ(P().world, TileWorld::A);
    const float y0 = P().Position().y;
    const Vec2 at(20, -40);
    Press(at);
    Frame();
    Drag(at, {0, 30}, 3);
    EXPECT_GT(Rise(y0, 12), 16) << "the swipe set off with a jump";
    EXPECT_EQ(gc->state, GameController::State::IDLE);

    const float x0 = P().Position().x;
    const Vec2 camera0 = engine.GetCamera().position;
    Frames(60);  // the pointer stays held where it was
    EXPECT_GT(engine.GetCamera().position.x, camera0.x + 40) << "the camera followed the walk";
    EXPECT_EQ(P().facing, TileDir::RIGHT) << "no swipe from the camera's movement";
    EXPECT_GT(P().Position().x, x0 + 40);
    Release(at + Vec2(0, 30));
    Frame();
    EXPECT_EQ(P().facing, TileDir::RIGHT);
}

// A press on the pause panel's resume button belongs to the button: dragging on from it,
// on through the closing of the panel and over the running game, makes no swipe.
TEST_F(HeadlessGameTest, ADragBegunOnAButtonMakesNoSwipe) {
    const float y0 = P().Position().y;
    Tap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::activePopUp, nullptr);
    ASSERT_EQ(PopUp::activePopUp->state, PopUp::State::OPEN);
    const Vec2 button(PopUp::activePopUp->closingButton->Object().Position());
    const Vec2 at = button + Vec2(16, 8);  // inside the button, drawn at twice its size
    Press(at);
    Frame();
    Drag(at, {0, 8}, 2);
    Tap(Key::P);  // closes the panel and resumes while the pointer stays down
    Frame();
    ASSERT_FALSE(gc->paused);
    Frames(15);
    ASSERT_EQ(PopUp::activePopUp, nullptr);
    Drag(at + Vec2(0, 8), {0, 30}, 3);
    Release(at + Vec2(0, 38));
    EXPECT_LT(Rise(y0, 12), 1) << "no jump";
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT) << "no direction reached the game";

    // The same drag begun on the plate does reach it.
    const Vec2 plate(20, -40);
    Press(plate);
    Frame();
    Drag(plate, {0, 30}, 3);
    EXPECT_GT(Rise(y0, 12), 16);
}

// Every text of the running game is bitmap text: the debug line F3 shows along the lower
// left corner, the checkpoint stop's hint (wrapped to two lines, the arrow keys drawn in
// it) and the pause panel's labels.
TEST_F(HeadlessGameTest, TheDebugLineAndThePanelsWriteInBitmapText) {
    ASSERT_NE(PopUp::activePopUp, nullptr);
    ASSERT_EQ(PopUp::activePopUp->Object().name, "revive");
    const SceneObject* hint = PopUp::activePopUp->Object().FindChild("Panel/Hint");
    ASSERT_NE(hint, nullptr);
    const SpriteText& lines = *hint->Get<SpriteText>();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(lines.GetLine(0).text, "~~~~ or ");
    EXPECT_EQ(lines.GetLine(1).text, "swipe to go on");
    const UiImage* key = lines.GetLine(0).entries[0]->Get<UiImage>();
    EXPECT_EQ(key->sprite, Sprites::Find("hintKeyLeft"));
    EXPECT_TRUE(key->IsLive());
    EXPECT_FLOAT_EQ(lines.GetLine(0).entries[5]->LocalPosition().y, 8) << "the 'o' of 'or'";
    EXPECT_FLOAT_EQ(lines.GetLine(1).entries[0]->LocalPosition().y, -8);

    ASSERT_FALSE(gc->debugInfo->Object().ActiveSelf());
    Tap(Key::F3);
    Frame();
    ASSERT_TRUE(gc->debugInfo->Object().ActiveInHierarchy());
    const SpriteText& debug = *gc->debugInfo;
    ASSERT_EQ(debug.LineCount(), 1);
    EXPECT_EQ(debug.GetLine(0).text.rfind("fps ", 0), 0u) << debug.GetLine(0).text;
    const SceneObject* f = debug.GetLine(0).entries[0];
    EXPECT_EQ(f->Get<UiImage>()->sprite, SpriteText::Glyph('f'));
    // The first glyph's left edge on the object, its centre on the object's height.
    EXPECT_FLOAT_EQ(f->Position().x, debug.Object().Position().x + 4);
    EXPECT_FLOAT_EQ(f->Position().y, debug.Object().Position().y);

    Tap(Key::F3);
    Frame();
    Tap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::activePopUp, nullptr);
    ASSERT_EQ(PopUp::activePopUp->Object().name, "pause");
    for (const char* name : {"Title", "ResumeLabel", "RestartLabel", "KeyHint"}) {
        const SceneObject* label = PopUp::activePopUp->Object().FindChild(name);
        ASSERT_NE(label, nullptr) << name;
        const SpriteText& text = *label->Get<SpriteText>();
        int glyphs = 0, spaces = 0;
        for (const SceneObject* glyph : text.GetLine(0).entries) {
            if (!glyph) {
                ++spaces;
                continue;
            }
            ++glyphs;
            EXPECT_TRUE(glyph->Get<UiImage>()->IsLive()) << name;
        }
        EXPECT_EQ(size_t(glyphs + spaces), text.text.size()) << name;
    }
}

// A key pressed and released between two frame updates is that frame's direction.
TEST_F(HeadlessGameTest, AKeyTapShorterThanAFrameCounts) {
    const float y0 = P().Position().y;
    Tap(Key::UP);
    EXPECT_GT(Rise(y0, 12), 16) << "the tap set off with a jump";
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    Frames(20);
    Tap(Key::LEFT);
    Frame();
    EXPECT_EQ(P().facing, TileDir::LEFT);
}

}  // namespace
