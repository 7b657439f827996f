// The settings screen's options and controls through the running game: a headless engine
// in the "Settings" scene, driven by replay keys, pad buttons and clicks, its store on disk
// so a second start reads what the first left.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "actors/player.h"
#include "audio/sound_manager.h"
#include "game/comfort_settings.h"
#include "game/game_controller.h"
#include "game/input_bindings.h"
#include "game/settings_options.h"
#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "tests/app/store_folder_engine.h"
#include "ui/pad_highlight.h"
#include "ui/settings_ui.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"

namespace fs = std::filesystem;

namespace {

using Action = InputBindings::Action;
using Item = SettingsMenu::Item;

class SettingsScreenTest : public StoreFolderEngine {
protected:
    SettingsScreenTest() : StoreFolderEngine("settings") {}
    // A process start in scene, the store read from the file; replay: its keys drive it.
    void Start(const std::string& scene, const std::string& replay = "") {
        options = GameOptions();
        if (!replay.empty()) UseReplay(scene, replay);
        HeadlessEngine::Start(scene);
    }
    // A click at view units from the view's centre.
    void Click(Vec2 at) {
        Press([at] { Input::SetMouse(at, 0, true); });
        Input::SetMouse(at, 0, false);
        Frame();
    }
    SettingsOptions* Options_() { return FindPart<SettingsOptions>(engine->GetScene()); }
    const SettingsMenu& Menu() {
        SettingsOptions* o = Options_();
        EXPECT_NE(o, nullptr);
        return o->Menu();
    }
    // The text of the screen's message line.
    std::string MessageShown() {
        SceneObject* message = Options_()->Object().FindChild("Message");
        return message ? message->Get<SpriteText>()->text : "<none>";
    }
    // The y of row i, in view units from the view's centre.
    static float RowY(int i) { return SettingsOptions::TOP_ROW_Y - SettingsOptions::ROW_HEIGHT * float(i); }
    static int RowOf(Item item) { return int(item); }

};

// Keys on the options page change each option at once; a second start reads them back.
TEST_F(SettingsScreenTest, OptionsChosenByKeysAreStoredAndReadBackAfterARestart) {
    // Music 100 -> 80; effects muted; shake, flashes and the focus pause off.
    Start("Settings",
          "frame 2 key Left\nframe 3 key Left\n"
          "frame 4 key Down\nframe 5 key Return\n"
          "frame 6 key Down\nframe 7 key Down\nframe 8 key Down\nframe 9 key Return\n"
          "frame 10 key Down\nframe 11 key Right\n"
          "frame 12 key Down\nframe 13 key Return\nend 100\n");
    Frames(16);
    EXPECT_EQ(SoundManager::MusicVolume(), 80);
    EXPECT_TRUE(SoundManager::MuteSfx());
    EXPECT_FALSE(SoundManager::MuteMusic());
    EXPECT_FALSE(ComfortSettings::ScreenShake());
    EXPECT_FALSE(CameraControl::ScreenShake()) << "applied to the camera at once";
    EXPECT_FALSE(ComfortSettings::Flashes());
    EXPECT_FALSE(ComfortSettings::PauseOnFocusLoss());
    EXPECT_EQ(Menu().Value(SettingsMenu::RowsOf(SettingsMenu::Page::OPTIONS)[0]), "80%");
    Stop();

    Start("Title");
    EXPECT_EQ(SoundManager::MusicVolume(), 80);
    EXPECT_TRUE(SoundManager::MuteSfx());
    EXPECT_FALSE(ComfortSettings::ScreenShake());
    EXPECT_FALSE(ComfortSettings::Flashes());
    EXPECT_FALSE(ComfortSettings::PauseOnFocusLoss());
    Stop();

    // Defaults: everything back, stored too.
    Start("Settings");
    Frames(2);
    for (int i = 0; i < RowOf(Item::DEFAULTS); ++i) Tap(Key::DOWN);
    Tap(Key::RETURN);
    EXPECT_EQ(SoundManager::MusicVolume(), 100);
    EXPECT_FALSE(SoundManager::MuteSfx());
    EXPECT_TRUE(ComfortSettings::ScreenShake());
    EXPECT_TRUE(ComfortSettings::Flashes());
    EXPECT_TRUE(ComfortSettings::PauseOnFocusLoss());
    EXPECT_EQ(Prefs::GetInt(StoredKeys::FLASHES, 0), 1);
}

// A key bound on the controls page by replay keys: after a restart it jumps the character
// and the arrow it replaced does nothing.
TEST_F(SettingsScreenTest, AKeyReboundOnTheScreenDrivesTheCharacterAndTheOldOneNoLonger) {
    // Up four times wraps to "controls"; Return opens it; Return on "jump / swap up"
    // waits; I binds it.
    Start("Settings", "frame 2 key Up\nframe 3 key Up\nframe 4 key Up\nframe 5 key Up\nframe 6 key Return\n"
                      "frame 8 key Return\nframe 10 key I\nend 100\n");
    Frames(13);
    EXPECT_EQ(Menu().CurrentPage(), SettingsMenu::Page::CONTROLS);
    EXPECT_FALSE(Menu().Waiting());
    EXPECT_EQ(InputBindings::KeysText(Action::JUMP_UP), "I / W") << "the first slot alone";
    EXPECT_EQ(MessageShown(), "");
    Stop();

    Start("Main");
    Frames(3);
    GameController* gc = GameController::In(engine->GetScene());
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->player, nullptr);
    const float y0 = gc->player->Position().y;
    const auto rise = [&] {
        float most = 0;
        for (int i = 0; i < 12; ++i) {
            engine->RunFrame();
            most = std::max(most, gc->player->Position().y - y0);
        }
        return most;
    };
    Tap(Key::UP);
    EXPECT_LT(rise(), 1) << "Up is nobody's now";
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    Tap(Key::I);
    EXPECT_GT(rise(), 16) << "I jumps";
}

// Refusals are shown and change nothing; Escape gives up a wait without leaving; the pad
// binds its own cell.
TEST_F(SettingsScreenTest, TheControlsPageRefusesASecondUseAndKeptKeysAndSaysWhy) {
    Start("Settings");
    Frames(2);
    for (int i = 0; i < RowOf(Item::CONTROLS); ++i) Tap(Key::DOWN);
    Tap(Key::RETURN);
    ASSERT_EQ(Menu().CurrentPage(), SettingsMenu::Page::CONTROLS);
    Tap(Key::DOWN);
    Tap(Key::DOWN);  // "left"
    struct Case {
        const char* what;
        Key key;
        std::string shown;
    };
    const Case cases[] = {
        {"a key of another action", Key::W, "W already works Jump / swap up"},
        {"a kept key", Key::F11, "F11 is kept for full screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(Key::RETURN);
        EXPECT_TRUE(Menu().Waiting());
        Tap(c.key);
        EXPECT_FALSE(Menu().Waiting());
        EXPECT_EQ(MessageShown(), c.shown);
        EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "Left / A") << "unchanged";
        EXPECT_EQ(InputBindings::KeysText(Action::JUMP_UP), "Up / W");
    }
    // Escape ends the wait, and only the wait.
    Tap(Key::RETURN);
    Tap(Key::ESCAPE);
    EXPECT_FALSE(Menu().Waiting());
    EXPECT_EQ(Menu().CurrentPage(), SettingsMenu::Page::CONTROLS);
    EXPECT_EQ(engine->CurrentSceneName(), "Settings");
    EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "Left / A");
    // Each cell is one slot: a key into the second, the first one kept; the action's own
    // key into its other slot moves there; Delete (on the cell or while it waits) and
    // Backspace empty a slot.
    Tap(Key::RIGHT);  // the second key
    Tap(Key::RETURN);
    Tap(Key::J);
    EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "Left / J");
    Tap(Key::RETURN);
    Tap(Key::LEFT);
    EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "Left") << "moved, not doubled";
    EXPECT_EQ(MessageShown(), "");
    Tap(Key::LEFT);  // the first key, Left now
    EXPECT_EQ(Menu().HighlightedCell(), SettingsMenu::Cell::KEY_1);
    Tap(Key::DELETE);
    EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "Left") << "the second slot, where Left went";
    Tap(Key::RIGHT);
    Tap(Key::RETURN);
    Tap(Key::BACKSPACE);
    EXPECT_FALSE(Menu().Waiting());
    EXPECT_EQ(InputBindings::KeysText(Action::LEFT), "-") << "both slots empty";
    // The pad's first cell: Right twice from the second key, A waits, Back binds; the
    // second pad cell keeps its own.
    Tap(Key::RIGHT);
    EXPECT_EQ(Menu().HighlightedCell(), SettingsMenu::Cell::PAD_1);
    Tap(Key::RETURN);
    TapPad(PadButton::BACK);
    EXPECT_EQ(InputBindings::PadText(Action::LEFT), Input::PadButtonName(PadButton::BACK));
    Tap(Key::RIGHT);
    TapPad(PadButton::A);  // waits
    TapPad(PadButton::RIGHT_STICK);
    EXPECT_EQ(InputBindings::PadText(Action::LEFT), "Back / Right Stick");
    EXPECT_EQ(Menu().CellText(Menu().Rows()[size_t(Menu().Highlighted())], SettingsMenu::Cell::PAD_2), "R Stick");
    TapPad(PadButton::A);  // waits again
    TapPad(PadButton::DPAD_UP);
    EXPECT_EQ(MessageShown(), "the d-pad always steers");
    // Escape twice: the options page, then the title.
    Tap(Key::ESCAPE);
    EXPECT_EQ(Menu().CurrentPage(), SettingsMenu::Page::OPTIONS);
    Tap(Key::ESCAPE);
    for (int i = 0; i < 40 && engine->CurrentSceneName() != "Title"; ++i) engine->RunFrame();
    EXPECT_EQ(engine->CurrentSceneName(), "Title");
}

// The pad alone and the mouse reach the options.
TEST_F(SettingsScreenTest, ThePadAndTheMouseWorkTheOptions) {
    Start("Settings");
    Frames(2);
    TapPad(PadButton::DPAD_DOWN);
    TapPad(PadButton::DPAD_LEFT);  // effects volume down
    EXPECT_EQ(SoundManager::SfxVolume(), 100 - SettingsMenu::VOLUME_STEP);
    // The stick held left lowers it once, not every frame update.
    Input::SetPadStick(Vec2(-1, 0));
    Frames(3);
    Input::SetPadStick(Vec2(0, 0));
    Frames(1);
    EXPECT_EQ(SoundManager::SfxVolume(), 100 - 2 * SettingsMenu::VOLUME_STEP);
    for (int i = 0; i < RowOf(Item::SCREEN_SHAKE) - 1; ++i) TapPad(PadButton::DPAD_DOWN);
    TapPad(PadButton::A);
    EXPECT_FALSE(ComfortSettings::ScreenShake());
    // Clicks: music's "+" is capped at 100, its "-" lowers it; a click on a row chooses it.
    const float less = 140 - 40, more = 140 + 40;
    Click(Vec2(less, RowY(0)));
    EXPECT_EQ(SoundManager::MusicVolume(), 90);
    Click(Vec2(more, RowY(0)));
    Click(Vec2(more, RowY(0)));
    EXPECT_EQ(SoundManager::MusicVolume(), 100);
    // The scale's "+": the next whole scale, stored for the next window (16:9 without one).
    const int scale = Menu().Scale();
    Click(Vec2(more, RowY(RowOf(Item::WINDOW_SCALE))));
    EXPECT_EQ(Menu().Scale(), scale + 1);
    EXPECT_EQ(Prefs::GetInt(StoredKeys::WINDOW_HEIGHT, 0), (scale + 1) * SettingsMenu::VIEW_HEIGHT);
    EXPECT_GT(Prefs::GetInt(StoredKeys::WINDOW_WIDTH, 0), Prefs::GetInt(StoredKeys::WINDOW_HEIGHT, 0));
    Click(Vec2(-100, RowY(RowOf(Item::FLASHES))));
    EXPECT_FALSE(ComfortSettings::Flashes());
    EXPECT_EQ(Menu().Highlighted(), RowOf(Item::FLASHES));
    // B leaves the screen.
    TapPad(PadButton::B);
    for (int i = 0; i < 40 && engine->CurrentSceneName() != "Title"; ++i) engine->RunFrame();
    EXPECT_EQ(engine->CurrentSceneName(), "Title");
}

// The pad alone: on the title the d-pad reaches the cog and A opens the settings (A before
// any move still starts, as a tap does); on the settings screen B comes back.
TEST_F(SettingsScreenTest, ThePadAloneGoesFromTheTitleIntoTheSettingsAndBack) {
    Start("Title");
    Frames(2);
    TapPad(PadButton::DPAD_RIGHT);
    const PadHighlight* pad = nullptr;
    for (int i = 0; i < engine->GetScene().TopCount(); ++i)
        if (const auto* p = engine->GetScene().Top(i)->Get<PadHighlight>()) pad = p;
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad->Highlighted(), nullptr);
    EXPECT_EQ(pad->Highlighted()->Object().name, "CogButton");
    TapPad(PadButton::A);
    for (int i = 0; i < 40 && (engine->CurrentSceneName() != "Settings" || TransitionCanvas::Current()); ++i)
        engine->RunFrame();
    ASSERT_EQ(engine->CurrentSceneName(), "Settings") << "the cog, not the start";
    TapPad(PadButton::DPAD_DOWN);
    TapPad(PadButton::A);
    EXPECT_TRUE(SoundManager::MuteSfx()) << "the pad works the rows";
    TapPad(PadButton::B);
    for (int i = 0; i < 40 && (engine->CurrentSceneName() != "Title" || TransitionCanvas::Current()); ++i)
        engine->RunFrame();
    ASSERT_EQ(engine->CurrentSceneName(), "Title");
    TapPad(PadButton::A);
    for (int i = 0; i < 40 && engine->CurrentSceneName() == "Title"; ++i) engine->RunFrame();
    EXPECT_EQ(engine->CurrentSceneName(), "Movie1") << "A with nothing highlighted starts";
}

// The keys alone on the title: the arrows and W A S D walk a highlight between the corner
// buttons by where they sit (the settings top right, the achievements bottom left), Return
// presses the highlighted one; on a title with nothing highlighted Return starts.
TEST_F(SettingsScreenTest, TheKeysAloneWorkTheTitlesCornerButtons) {
    Start("Title");
    Frames(2);
    const PadHighlight* highlight = nullptr;
    for (int i = 0; i < engine->GetScene().TopCount(); ++i)
        if (const auto* p = engine->GetScene().Top(i)->Get<PadHighlight>()) highlight = p;
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->Highlighted(), nullptr) << "nothing before the first press";
    const struct {
        Key key;
        const char* highlighted;
    } steps[] = {{Key::UP, "CogButton"},     {Key::DOWN, "AchievementsButton"}, {Key::RIGHT, "CogButton"},
                 {Key::RIGHT, "CogButton"},  {Key::A, "AchievementsButton"},    {Key::W, "CogButton"}};
    for (const auto& step : steps) {
        Tap(step.key);
        ASSERT_NE(highlight->Highlighted(), nullptr);
        EXPECT_EQ(highlight->Highlighted()->Object().name, step.highlighted) << Input::KeyName(step.key);
    }
    Tap(Key::RETURN);
    for (int i = 0; i < 40 && (engine->CurrentSceneName() != "Settings" || TransitionCanvas::Current()); ++i)
        engine->RunFrame();
    ASSERT_EQ(engine->CurrentSceneName(), "Settings") << "the settings, not the start";
    Tap(Key::ESCAPE);
    for (int i = 0; i < 40 && (engine->CurrentSceneName() != "Title" || TransitionCanvas::Current()); ++i)
        engine->RunFrame();
    ASSERT_EQ(engine->CurrentSceneName(), "Title");
    Tap(Key::SPACE);
    for (int i = 0; i < 40 && engine->CurrentSceneName() == "Title"; ++i) engine->RunFrame();
    EXPECT_EQ(engine->CurrentSceneName(), "Movie1") << "Space with nothing highlighted starts";
}

}  // namespace
