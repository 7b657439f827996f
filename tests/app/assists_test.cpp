// The assists through the running game: the settings page's assists by replay keys, the
// pad and the mouse, stored and read back after a restart; forgiving input on the first
// minute's early jump; the invincible HUD mark.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "app/game_scene.h"
#include "game/assists.h"
#include "game/game_controller.h"
#include "game/settings_options.h"
#include "game/time_trial.h"
#include "gfx/camera_control.h"
#include "gfx/flash_setting.h"
#include "gfx/sprite_text.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "tests/app/store_folder_engine.h"
#include "ui/game_ui.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"

namespace fs = std::filesystem;

namespace {

using Item = SettingsMenu::Item;
using Page = SettingsMenu::Page;

class AssistsTest : public StoreFolderEngine {
protected:
    AssistsTest() : StoreFolderEngine("assists") {}
    void Start(const std::string& scene, const std::string& replay = "") {
        if (!replay.empty()) UseReplay(scene, replay);
        HeadlessEngine::Start(scene);
        options = GameOptions();
    }
    const SettingsMenu& Menu() { return FindPart<SettingsOptions>(engine->GetScene())->Menu(); }
    std::string Shown(const char* name) {
        SceneObject* page = FindPart<SettingsOptions>(engine->GetScene())->Object().FindChild("AssistsPage");
        SceneObject* o = page ? page->FindChild(name) : nullptr;
        return o ? o->Get<SpriteText>()->text : "<none>";
    }
    std::string ValueOf(Item item) {
        for (const SettingsMenu::Row& row : SettingsMenu::RowsOf(Page::ASSISTS))
            if (row.item == item) return Menu().Value(row);
        return "<no row>";
    }

    int landingFrame = 0;  // frame updates from the first jump to its landing
};

// Up three times wraps to "assists"; the game speed down to its floor, forgiving input
// from off to two and three frames, invincibility, the fixed buttons and reduced motion
// on; Escape back
// to the options page.
TEST_F(AssistsTest, TheAssistsPageByReplayKeysStoresEachOptionAndARestartReadsThemBack) {
    Start("Settings",
          "frame 2 key Up\nframe 3 key Up\nframe 4 key Up\nframe 5 key Return\n"
          "frame 7 key Left\nframe 8 key Left\nframe 9 key Left\nframe 10 key Left\nframe 11 key Left\n"
          "frame 12 key Left\nframe 13 key Down\nframe 14 key Right\nframe 15 key Right\n"
          "frame 16 key Down\nframe 17 key Return\nframe 18 key Down\nframe 19 key Return\n"
          "frame 20 key Down\nframe 21 key Return\nend 100\n");
    Frames(22);
    ASSERT_EQ(Menu().CurrentPage(), Page::ASSISTS);
    EXPECT_EQ(Assists::Get().gameSpeed, 50) << "the sixth Left stays at the floor";
    EXPECT_EQ(Assists::Get().forgivingInput, 3);
    EXPECT_TRUE(Assists::Get().invincible);
    EXPECT_EQ(ValueOf(Item::GAME_SPEED), "50%");
    EXPECT_EQ(ValueOf(Item::FORGIVING_INPUT), "100 ms") << "three frame updates";
    EXPECT_EQ(ValueOf(Item::INVINCIBLE), "on");
    EXPECT_TRUE(Assists::Get().fixedButtons);
    EXPECT_TRUE(Assists::Get().reducedMotion);
    EXPECT_TRUE(CameraControl::ReducedMotion()) << "applied at once";
    EXPECT_FALSE(FlashSetting::On()) << "no flashes under reduced motion";
    EXPECT_EQ(Shown("AssistsNote"), SettingsMenu::ASSISTS_NOTE);
    EXPECT_EQ(Time::clock.pacing.speedPercent, 50) << "applied to the frame loop at once";
    Tap(Key::ESCAPE);
    EXPECT_EQ(Menu().CurrentPage(), Page::OPTIONS);
    EXPECT_EQ(Menu().Highlighted(), int(Item::ASSISTS));
    Stop();

    Start("Title");
    EXPECT_EQ(Assists::Get().gameSpeed, 50);
    EXPECT_EQ(Assists::Get().forgivingInput, 3);
    EXPECT_TRUE(Assists::Get().invincible);
    EXPECT_EQ(Prefs::GetInt(StoredKeys::INVINCIBLE, 0), 1);
    EXPECT_TRUE(Assists::Get().fixedButtons);
    Stop();

    // The options page's defaults turn every assist off again.
    Start("Settings");
    Frames(2);
    for (int i = 0; i < int(Item::DEFAULTS); ++i) Tap(Key::DOWN);
    Tap(Key::RETURN);
    EXPECT_EQ(Assists::Get().gameSpeed, 100);
    EXPECT_EQ(Assists::Get().forgivingInput, 0);
    EXPECT_FALSE(Assists::Get().invincible);
    EXPECT_FALSE(Assists::Get().fixedButtons);
}

// The pad and the mouse reach the page and its rows as they do the others'.
TEST_F(AssistsTest, ThePadAndTheMouseWorkTheAssistsPage) {
    Start("Settings");
    Frames(2);
    for (int i = 0; i < int(Item::ASSISTS); ++i) TapPad(PadButton::DPAD_DOWN);
    TapPad(PadButton::A);
    ASSERT_EQ(Menu().CurrentPage(), Page::ASSISTS);
    TapPad(PadButton::DPAD_DOWN);
    TapPad(PadButton::DPAD_RIGHT);
    EXPECT_EQ(Assists::Get().forgivingInput, 2);
    TapPad(PadButton::DPAD_LEFT);
    EXPECT_EQ(Assists::Get().forgivingInput, 0) << "Left from two frames turns it off";
    // A click on the game speed's "-", then on the invincible row.
    const auto click = [this](Vec2 at) {
        Press([at] { Input::SetMouse(at, 0, true); });
        Input::SetMouse(at, 0, false);
        Frame();
    };
    const float less = 140 - 40;
    click(Vec2(less, SettingsOptions::TOP_ROW_Y));
    EXPECT_EQ(Assists::Get().gameSpeed, 90);
    click(Vec2(0, SettingsOptions::TOP_ROW_Y - 2 * SettingsOptions::ROW_HEIGHT));
    EXPECT_TRUE(Assists::Get().invincible);
    TapPad(PadButton::B);
    EXPECT_EQ(Menu().CurrentPage(), Page::OPTIONS);
}

// The first minute's early press: a jump tapped a little before the character lands after
// its first jump is lost under the normal rules and kept by forgiving input.
TEST_F(AssistsTest, ForgivingInputTurnsAJumpPressedJustBeforeLandingIntoAJump) {
    // Frame updates from the first jump to its landing, and whether a tap `early` frames
    // before the landing jumps again.
    const auto play = [this](int forgiving, int early) {
        if (forgiving > 0) options.forgivingInput = forgiving;
        Start(GAME_SCENE);
        Frames(2);
        GameController* gc = GameController::In(engine->GetScene());
        EXPECT_TRUE(gc && gc->player);
        if (!gc || !gc->player) return std::pair(-1, false);
        Tap(Key::RIGHT);  // off from the pole
        Frames(8);
        Player& p = *gc->player;
        Tap(Key::UP);
        int landing = 0;
        bool jumpedAgain = false;
        for (int f = 1; f < 90; ++f) {
            const bool wasFalling = p.falling;
            if (early > 0 && f == landingFrame - early) Tap(Key::UP);
            else Frame();
            // A kept jump leaves the floor in the very update that lands.
            if (!landing && wasFalling && !p.falling) landing = f;
            if (landing && f <= landing + 3 && p.Velocity().y > 1) jumpedAgain = true;
        }
        Stop();
        return std::pair(landing, jumpedAgain);
    };
    landingFrame = play(0, 0).first;
    ASSERT_GT(landingFrame, 5) << "the first jump lands";
    struct Case {
        int forgiving, early;
        bool jumps;
    };
    const Case cases[] = {{0, 2, false}, {2, 2, true}, {2, 3, false}, {6, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("forgiving " + std::to_string(c.forgiving) + ", " + std::to_string(c.early) + " early");
        const auto [landing, jumped] = play(c.forgiving, c.early);
        EXPECT_EQ(landing, landingFrame) << "the tap in the air changes nothing before the landing";
        EXPECT_EQ(jumped, c.jumps);
    }
}

}  // namespace

namespace {

// Invincible, the HUD says so beside the gem counter; otherwise it shows nothing there.
TEST_F(AssistsTest, TheHudMarksAnInvincibleGame) {
    for (const bool invincible : {false, true}) {
        SCOPED_TRACE(invincible ? "invincible" : "normal");
        options.invincible = invincible;
        Start(GAME_SCENE);
        Frames(2);
        GameController* gc = GameController::In(engine->GetScene());
        ASSERT_TRUE(gc && gc->gameUI && gc->gameUI->assistMark);
        EXPECT_EQ(gc->gameUI->assistMark->Object().ActiveInHierarchy(), invincible);
        EXPECT_EQ(gc->gameUI->assistMark->text, invincible ? "invincible" : "");
        Stop();
    }
}

// The mark and the timer both sit by the gem counter: shown together, neither covers the other.
TEST_F(AssistsTest, TheInvincibleMarkAndTheTimerDoNotOverlap) {
    options.invincible = true;
    storeOpened = [] { Prefs::SetInt(TimeTrial::SHOW_TIMER_KEY, 1); };
    Start(GAME_SCENE);
    Frames(2);
    GameController* gc = GameController::In(engine->GetScene());
    ASSERT_TRUE(gc && gc->gameUI && gc->gameUI->assistMark && gc->timerPlate);
    const UiImage* mark = gc->gameUI->assistMark->Object().Parent()->Get<UiImage>();
    ASSERT_TRUE(mark && mark->Object().ActiveInHierarchy() && gc->timerPlate->Object().ActiveInHierarchy());
    const auto apart = [](const UiImage& a, const UiImage& b) {
        const Vec3 pa = a.Object().Position(), pb = b.Object().Position();
        return std::abs(pa.x - pb.x) >= (a.size.x + b.size.x) / 2 || std::abs(pa.y - pb.y) >= (a.size.y + b.size.y) / 2;
    };
    EXPECT_TRUE(apart(*mark, *gc->timerPlate));
    EXPECT_TRUE(apart(*mark, *gc->gameUI->gemPlate)) << "beside the gem plate, not on it";
    Stop();
}

}  // namespace

namespace {

// With the fixed buttons the checkpoint stop names the jump's keys as its way on.
TEST_F(AssistsTest, TheCheckpointStopNamesTheFixedJumpKeys) {
    options.fixedButtons = true;
    Start(GAME_SCENE);
    Frames(30);
    ASSERT_NE(PopUp::Active(), nullptr);
    const SceneObject* hint = PopUp::Active()->Object().FindChild("Panel/Hint");
    ASSERT_NE(hint, nullptr);
    const SpriteText& lines = *hint->Get<SpriteText>();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(lines.GetLine(0).text, "press z / space");
    EXPECT_EQ(lines.GetLine(1).text, "to go on");
}

}  // namespace

namespace {

// Reduced motion draws the view centred on the character, with no swing after a turn and
// no shake, while the camera the game reads (and streams the level around) moves as ever;
// a restart's curtain fades in where it stands instead of sliding.
TEST_F(AssistsTest, ReducedMotionSteadiesTheDrawnViewAndLeavesTheGamesCamera) {
    // The camera's own x and the drawn x of each frame update: off from the pole, a turn
    // and a turn back.
    // From c04's checkpoint, well inside the level, where the view is not held at its edge.
    storeOpened = [] {
        Prefs::SetString(StoredKeys::CHECKPOINT, "c04");
        Prefs::SetInt(StoredKeys::CheckpointUnlocked("c04"), 1);
    };
    const auto play = [this](bool reduced) {
        options.reducedMotion = reduced;
        Start(GAME_SCENE);
        Frames(2);
        std::vector<std::pair<float, float>> xs;
        GameController* gc = GameController::In(engine->GetScene());
        if (!gc || !gc->player) return xs;
        Tap(Key::RIGHT);
        for (int f = 0; f < 60; ++f) {
            if (f == 20) Tap(Key::LEFT);
            else if (f == 32) Tap(Key::RIGHT);
            else Frame();
            const Camera& c = engine->GetCamera();
            xs.emplace_back(c.position.x, c.position.x + c.drawOffset.x);
            if (reduced && f > 0) {
                EXPECT_NEAR(c.position.x + c.drawOffset.x, gc->player->Position().x, 1.1f) << "frame " << f;
            }
        }
        Stop();
        return xs;
    };
    const auto normal = play(false), reduced = play(true);
    ASSERT_EQ(normal.size(), reduced.size());
    float swing = 0;
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(normal[i].first, reduced[i].first) << "the game's camera, frame " << i;
        EXPECT_EQ(normal[i].second, normal[i].first) << "drawn where it is without the assist";
        swing = std::max(swing, std::fabs(normal[i].first - reduced[i].second));
    }
    EXPECT_GT(swing, 20) << "the look-ahead leads the normal view well ahead of the character";

    options.reducedMotion = true;
    Start(GAME_SCENE);
    Frames(2);
    Tap(Key::RIGHT);
    Frames(5);
    Tap(Key::R);
    TransitionCanvas* curtain = TransitionCanvas::Current();
    ASSERT_NE(curtain, nullptr);
    float alpha = -1;
    for (int f = 0; f < 10; ++f) {
        Frame();
        EXPECT_EQ(curtain->offset, 0) << "no slide";
        EXPECT_GT(curtain->background->colour.a, alpha) << "fading in";
        alpha = curtain->background->colour.a;
    }
}

}  // namespace

namespace {

// The pad's button names follow the family chosen on the page: the controls page's cells
// and the hints name the same buttons by that family's names.
TEST_F(AssistsTest, PadButtonNamesFollowTheFamilyChosen) {
    struct Case {
        int rightPresses;  // on the pad names row, from auto
        const char* jumpUp;  // the first pad cell of "jump / swap up": the top face button
        const char* shoulder;  // its second, the left shoulder
    };
    const Case cases[] = {{0, "Y", "L Shoulder"}, {2, "Triangle", "L1"}, {3, "X", "L"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumpUp);
        Start("Settings");
        Frames(2);
        for (int i = 0; i < int(Item::ASSISTS); ++i) Tap(Key::DOWN);
        Tap(Key::RETURN);
        for (int i = 0; i < 5; ++i) Tap(Key::DOWN);  // "pad button names"
        for (int i = 0; i < c.rightPresses; ++i) Tap(Key::RIGHT);
        Tap(Key::ESCAPE);
        const SettingsMenu::Row& jump = SettingsMenu::RowsOf(Page::CONTROLS)[0];
        EXPECT_EQ(Menu().CellText(jump, SettingsMenu::Cell::PAD_1), c.jumpUp);
        EXPECT_EQ(Menu().CellText(jump, SettingsMenu::Cell::PAD_2), c.shoulder);
        Stop();
        fs::remove(storeFile);  // each case from auto
    }
    EXPECT_EQ(Input::PadButtonName(PadButton::START, PadNames::PLAYSTATION), "Options");
    EXPECT_EQ(Input::PadButtonName(PadButton::B, PadNames::NINTENDO), "A") << "by position: the right face button";
}

}  // namespace
