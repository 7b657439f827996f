// The game scene in a headless engine, fed synthetic window-system events between frame
// updates as a real window would deliver them: mouse drags on the swipe plate and on a
// panel's button, and key taps shorter than a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "app/game_scene.h"
#include "audio/sound_manager.h"
#include "util/stored_keys.h"
#include "platform/audio.h"
#include "actors/player.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/input_bindings.h"
#include "game/player_input.h"
#include "gfx/fps.h"
#include "gfx/lib.h"
#include "gfx/screenshotter.h"
#include "gfx/recycler.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "level/tile.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/sorting_layers.h"
#include "platform/ui_parts.h"
#include "tests/app/headless_engine.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "ui/swipe_plate.h"
#include "world/chunk_tables.h"

namespace {

class HeadlessGameTest : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        drawing = true;
        ASSERT_NO_FATAL_FAILURE(Start(GAME_SCENE));
        Frames(3);
        gc = GameController::In(engine->GetScene());
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->player, nullptr);
    }
    // Drags the held pointer from `from` by `by` in `steps` frame updates.
    void Drag(Vec2 from, Vec2 by, int steps) {
        for (int i = 1; i <= steps; ++i) {
            PostMove(from + by * (float(i) / float(steps)));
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

    GameController* gc = nullptr;
};

// A drag of 30 units up on the plate jumps in world A; the pointer then held still while
// the camera follows the walking character makes no swipe (no turn).
TEST_F(HeadlessGameTest, ADragUpOnThePlateJumpsAndAStillPointerMakesNoSwipe) {
    ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    ASSERT_EQ(P().world, TileWorld::A);
    const float y0 = P().Position().y;
    const Vec2 at(20, -40);
    PostPress(at);
    Frame();
    Drag(at, {0, 30}, 3);
    EXPECT_GT(Rise(y0, 12), 16) << "the swipe set off with a jump";
    EXPECT_EQ(gc->state, GameController::State::IDLE);

    const float x0 = P().Position().x;
    const Vec2 camera0 = engine->GetCamera().position;
    Frames(60);  // the pointer stays held where it was
    EXPECT_GT(engine->GetCamera().position.x, camera0.x + 40) << "the camera followed the walk";
    EXPECT_EQ(P().facing, TileDir::RIGHT) << "no swipe from the camera's movement";
    EXPECT_GT(P().Position().x, x0 + 40);
    PostRelease(at + Vec2(0, 30));
    Frame();
    EXPECT_EQ(P().facing, TileDir::RIGHT);
}

// A press on the pause panel's resume button belongs to the button: dragging on from it,
// on through the closing of the panel and over the running game, makes no swipe.
TEST_F(HeadlessGameTest, ADragBegunOnAButtonMakesNoSwipe) {
    const float y0 = P().Position().y;
    PostTap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
    const Vec2 button(PopUp::Active()->closingButton->Object().Position());
    const Vec2 at = button + Vec2(16, 8);  // inside the button, drawn at twice its size
    PostPress(at);
    Frame();
    Drag(at, {0, 8}, 2);
    PostTap(Key::P);  // closes the panel and resumes while the pointer stays down
    Frame();
    ASSERT_FALSE(gc->paused);
    Frames(15);
    // Only the checkpoint stop's prompt, back as the character still waits.
    ASSERT_TRUE(!PopUp::Active() || PopUp::Active()->id == PopUp::ID::REVIVE);
    Drag(at + Vec2(0, 8), {0, 30}, 3);
    PostRelease(at + Vec2(0, 38));
    EXPECT_LT(Rise(y0, 12), 1) << "no jump";
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT) << "no direction reached the game";

    // The same drag begun on the plate does reach it.
    const Vec2 plate(20, -40);
    PostPress(plate);
    Frame();
    Drag(plate, {0, 30}, 3);
    EXPECT_GT(Rise(y0, 12), 16);
}

// A click shorter than a frame (its press and release both between two frame updates, as
// `xdotool click` gives them) works the button under it: the pause panel's resume button.
TEST_F(HeadlessGameTest, AClickShorterThanAFrameWorksTheButtonUnderIt) {
    PostTap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
    ASSERT_TRUE(gc->paused);
    const Vec2 at = Vec2(PopUp::Active()->closingButton->Object().Position()) + Vec2(16, 8);
    PostPress(at);
    PostRelease(at);
    Frame();
    EXPECT_FALSE(gc->paused);
}

// Every text of the running game is bitmap text: the debug line F3 shows along the lower
// left corner, the checkpoint stop's hint (wrapped to two lines, the arrow keys drawn in
// it) and the pause panel's labels.
TEST_F(HeadlessGameTest, TheDebugLineAndThePanelsWriteInBitmapText) {
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->Object().name, "revive");
    const SceneObject* hint = PopUp::Active()->Object().FindChild("Panel/Hint");
    ASSERT_NE(hint, nullptr);
    const SpriteText& lines = *hint->Get<SpriteText>();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(lines.GetLine(0).text, "press an arrow");
    EXPECT_EQ(lines.GetLine(1).text, "~~~~ to go on");
    const UiImage* key = lines.GetLine(1).entries[0]->Get<UiImage>();
    EXPECT_EQ(key->sprite, Sprites::Find("hintKeyLeft"));
    EXPECT_TRUE(key->IsLive());
    EXPECT_FLOAT_EQ(lines.GetLine(0).entries[0]->LocalPosition().y, 8) << "the 'p' of 'press'";
    EXPECT_FLOAT_EQ(lines.GetLine(1).entries[5]->LocalPosition().y, -8) << "the 't' of 'to'";

    ASSERT_FALSE(gc->debugInfo->Object().ActiveSelf());
    PostTap(Key::F3);
    Frame();
    ASSERT_TRUE(gc->debugInfo->Object().ActiveInHierarchy());
    const SpriteText& debug = *gc->debugInfo;
    ASSERT_EQ(debug.LineCount(), 1);
    EXPECT_EQ(debug.GetLine(0).text.rfind("fps:", 0), 0u) << debug.GetLine(0).text;
    // Headless, the counter's seconds are game time: 30 frame updates each.
    const FPS* counter = FPS::In(engine->GetScene());
    ASSERT_NE(counter, nullptr);
    if (!counter->Measured()) {
        EXPECT_EQ(debug.GetLine(0).text.rfind("fps:--,", 0), 0u) << debug.GetLine(0).text;
        Frames(31);
    }
    EXPECT_EQ(debug.GetLine(0).text.rfind("fps:30,", 0), 0u) << debug.GetLine(0).text;
    const SceneObject* f = debug.GetLine(0).entries[0];
    EXPECT_EQ(f->Get<UiImage>()->sprite, SpriteText::Glyph('f'));
    // The first glyph's left edge on the object, its centre on the object's height.
    EXPECT_FLOAT_EQ(f->Position().x, debug.Object().Position().x + 4);
    EXPECT_FLOAT_EQ(f->Position().y, debug.Object().Position().y);

    PostTap(Key::F3);
    Frame();
    PostTap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->Object().name, "pause");
    for (const char* name : {"Title", "ResumeLabel", "RestartLabel", "KeyHint"}) {
        const SceneObject* label = PopUp::Active()->Object().FindChild(name);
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
    PostTap(Key::UP);
    EXPECT_GT(Rise(y0, 12), 16) << "the tap set off with a jump";
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    Frames(20);
    PostTap(Key::LEFT);
    Frame();
    EXPECT_EQ(P().facing, TileDir::LEFT);
}

// A key rebound to an action drives the character and the key it replaced no longer does;
// a rebound pause key pauses, the old one does nothing.
TEST_F(HeadlessGameTest, AReboundKeyDrivesTheCharacterAndTheOldOneNoLonger) {
    using Action = InputBindings::Action;
    ASSERT_TRUE(InputBindings::BindKey(Action::JUMP_UP, 0, Key::I));
    ASSERT_TRUE(InputBindings::BindKey(Action::PAUSE, 0, Key::O));
    const float y0 = P().Position().y;
    PostTap(Key::UP);
    EXPECT_LT(Rise(y0, 12), 1) << "the old key is nobody's now";
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    PostTap(Key::I);
    EXPECT_GT(Rise(y0, 12), 16) << "the new key jumps";
    PostTap(Key::P);
    Frame();
    EXPECT_FALSE(gc->paused);
    PostTap(Key::O);
    Frame();
    EXPECT_TRUE(gc->paused);
    // Stored: the next start reads the same.
    InputBindings::Reset();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Of(Action::JUMP_UP).keys[0], int(Key::I));
}

// F12 writes the next drawn frame into the screenshot folder, numbered on, the whole window
// at its size; a headless run draws that frame for it.
TEST_F(HeadlessGameTest, F12WritesNumberedScreenshots) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dipflux_f12_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Screenshotter::AddTo(engine->GetScene());
    Frame();
    Screenshotter* shooter = Screenshotter::In(engine->GetScene());
    ASSERT_NE(shooter, nullptr);
    shooter->folder = folder.string();
    for (int i = 0; i < 2; ++i) {
        PostTap(Key::F12);
        Frames(2);
    }
    const std::string size = std::to_string(engine->GetRenderer()->ViewWidth()) + "x" +
                             std::to_string(engine->GetRenderer()->ViewHeight());
    EXPECT_TRUE(std::filesystem::exists(folder / ("screenshot_" + size + "_0.png")));
    EXPECT_TRUE(std::filesystem::exists(folder / ("screenshot_" + size + "_1.png")));
    std::filesystem::remove_all(folder);
}

// The window losing the focus, as the window system tells it, pauses the game under the
// pause panel and silences it; the focus coming back resumes nothing but the panel's sound;
// closing the panel resumes the game and the music where it stopped.
TEST_F(HeadlessGameTest, LosingTheFocusPausesWithThePanelAndStopsTheMusic) {
    PostTap(Key::UP);
    Frames(20);
    ASSERT_EQ(gc->state, GameController::State::IDLE);
    const std::string music = SoundManager::CurrentMusic();
    ASSERT_FALSE(music.empty()) << "the game plays music";

    ASSERT_TRUE(Input::PostFocusLost());
    Frame();
    EXPECT_TRUE(gc->paused);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
    EXPECT_EQ(SoundManager::CurrentMusic(), "") << "the music is paused";
    EXPECT_EQ(Audio().GetGlobalVolume(), 0);

    // Back in the foreground: still paused, the music still waits.
    const float x = P().Position().x;
    Frames(30);
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(P().Position().x, x);
    EXPECT_EQ(SoundManager::CurrentMusic(), "");

    PostTap(Key::SPACE);
    Frames(15);
    EXPECT_FALSE(gc->paused);
    EXPECT_EQ(PopUp::Active(), nullptr);
    EXPECT_EQ(SoundManager::CurrentMusic(), music) << "the music resumed with the game";
    EXPECT_EQ(Audio().GetGlobalVolume(), 1);
    EXPECT_GT(P().Position().x, x);

    // Lost again while the panel still slides away: it comes back and the game stops.
    PostTap(Key::P);
    Frames(15);
    PostTap(Key::SPACE);
    Frames(3);
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->state, PopUp::State::CLOSING);
    ASSERT_TRUE(Input::PostFocusLost());
    Frames(15);
    EXPECT_TRUE(gc->paused);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
}

// With the stored setting off the game runs on in the background.
TEST_F(HeadlessGameTest, WithPauseOnFocusLossOffTheGameRunsOn) {
    Prefs::SetInt(StoredKeys::PAUSE_ON_FOCUS_LOSS, 0);
    ASSERT_TRUE(engine->LoadSceneNow(GAME_SCENE));
    Frames(3);
    gc = GameController::In(engine->GetScene());
    ASSERT_NE(gc->player, nullptr);
    PostTap(Key::UP);
    Frames(5);
    const float x = P().Position().x;
    ASSERT_TRUE(Input::PostFocusLost());
    Frames(10);
    EXPECT_FALSE(gc->paused);
    EXPECT_EQ(PopUp::Active(), nullptr);
    EXPECT_GT(P().Position().x, x);
}

// The pause panel driven by a pad alone, through synthetic pad events: Start opens it, the
// d-pad and the stick move the highlight along its buttons (never past the ends), B goes
// back, A presses the closing button before any move and the highlighted one after.
TEST_F(HeadlessGameTest, APadAloneDrivesThePausePanel) {
    const auto tap = [](PadButton b) {
        ASSERT_TRUE(Input::PostPadButton(b, true));
        ASSERT_TRUE(Input::PostPadButton(b, false));
    };
    const auto openPanel = [&] {
        tap(PadButton::START);
        Frames(15);
        ASSERT_TRUE(gc->paused);
        ASSERT_NE(PopUp::Active(), nullptr);
        ASSERT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
    };
    const auto name = [](int index) { return PopUp::Active()->padButtons[size_t(index)]->Object().name; };
    PostTap(Key::UP);
    Frames(20);

    openPanel();
    PopUp& panel = *PopUp::Active();
    ASSERT_EQ(panel.padButtons.size(), 5u);
    const float normal = panel.padButtons[1]->Object().LocalScale().x;
    EXPECT_EQ(panel.highlighted, -1);
    struct Move {
        PadButton button;  // COUNT: the stick pushed right, then let go
        const char* highlighted;
    };
    // The first move goes on from resume, the button that A presses before any move.
    const Move moves[] = {{PadButton::DPAD_RIGHT, "RestartButton"},   {PadButton::DPAD_RIGHT, "MoreGamesButton"},
                          {PadButton::DPAD_DOWN, "MoreGamesButton"},  {PadButton::DPAD_DOWN, "MoreGamesButton"},
                          {PadButton::DPAD_LEFT, "RestartButton"},    {PadButton::DPAD_UP, "ResumeButton"},
                          {PadButton::DPAD_UP, "SelectCheckpointButton"}, {PadButton::DPAD_UP, "BackButton"},
                          {PadButton::DPAD_UP, "BackButton"},         {PadButton::COUNT, "SelectCheckpointButton"}};
    for (const Move& move : moves) {
        if (move.button == PadButton::COUNT) {
            Input::SetPadStick({0.9f, 0});
            Frames(3);  // held: one step only
            Input::SetPadStick({0, 0});
        } else {
            tap(move.button);
        }
        Frame();
        ASSERT_GE(panel.highlighted, 0);
        EXPECT_EQ(name(panel.highlighted), move.highlighted);
    }
    EXPECT_FLOAT_EQ(panel.padButtons[1]->Object().LocalScale().x, normal * PopUp::HIGHLIGHT_GROWTH);
    EXPECT_FLOAT_EQ(panel.padButtons[0]->Object().LocalScale().x, normal) << "the old highlight shrinks back";
    EXPECT_TRUE(gc->paused) << "moving presses nothing";

    tap(PadButton::B);
    Frame();
    EXPECT_FALSE(gc->paused) << "B goes back to the game";
    Frames(15);
    EXPECT_EQ(PopUp::Active(), nullptr);

    openPanel();
    tap(PadButton::A);
    Frame();
    EXPECT_FALSE(gc->paused) << "A without a move presses resume";
    Frames(15);

    Frames(30);
    const float walked = P().Position().x;
    openPanel();
    tap(PadButton::DPAD_RIGHT);
    Frame();
    ASSERT_EQ(name(PopUp::Active()->highlighted), "RestartButton");
    logLines.clear();
    tap(PadButton::A);
    Frame();
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "RESET"), 1) << "A pressed restart";
    Frames(TransitionCanvas::IN_DELAY[0] + 1);  // the new game starts behind the curtain
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "new game"), 1);
    EXPECT_LT(P().Position().x, walked);
}

// A pad button that works a panel is no direction: held on after it resumes the game at the
// checkpoint prompt, it neither swaps (A) nor sets off (B).
TEST_F(HeadlessGameTest, APadButtonHeldAfterItClosedThePanelGivesNoDirection) {
    for (const PadButton button : {PadButton::A, PadButton::B}) {
        SCOPED_TRACE(button == PadButton::A ? "A" : "B");
        ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
        const Vec3 at = P().Position();
        ASSERT_TRUE(Input::PostPadButton(PadButton::START, true));
        ASSERT_TRUE(Input::PostPadButton(PadButton::START, false));
        Frames(15);
        ASSERT_TRUE(gc->paused);
        ASSERT_TRUE(Input::PostPadButton(button, true));
        Frames(30);
        EXPECT_FALSE(gc->paused);
        EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT) << "the prompt still waits";
        EXPECT_EQ(P().world, TileWorld::A);
        EXPECT_NEAR(P().Position().x, at.x, 0.01);
        ASSERT_TRUE(Input::PostPadButton(button, false));
        Frames(5);
    }
    // Pressed again, the button is a direction once more.
    ASSERT_TRUE(Input::PostPadButton(PadButton::B, true));
    Frames(3);
    ASSERT_TRUE(Input::PostPadButton(PadButton::B, false));
    Frame();
    EXPECT_EQ(gc->state, GameController::State::IDLE);
}

}  // namespace
