// The desktop's screens behind the game service, through a headless game: the
// achievements screen with what play unlocked (across a restart of the process), the
// exit question over the title, the notice line after a share, the login-aware buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/desktop_screens.h"
#include "game/init_game.h"
#include "game/require_login_button.h"
#include "game/run_ledger.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "services/achievement_texts.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "tests/app/headless_engine.h"
#include "ui/achievements_ui.h"
#include "ui/exit_confirm_panel.h"
#include "ui/notice_line.h"
#include "ui/title_ui.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"

namespace fs = std::filesystem;

namespace {

class DesktopScreensTest : public HeadlessEngine {
public:
    void SetUp() override {
        HeadlessEngine::SetUp();
        storeFile = (fs::temp_directory_path() / ("desktop_screens_" + std::to_string(::getpid()) + ".db")).string();
        fs::remove(storeFile);
        beforeScene = [](Engine& started) { InstallDesktopScreens(started); };
    }
    void TearDown() override {
        HeadlessEngine::TearDown();
        fs::remove(storeFile);
    }
    // A process start as the binary's, on the store file, in scene start; before() runs
    // once the store is open.
    void StartProcess(const std::string& start, std::function<void()> before = nullptr) {
        options = GameOptions();
        options.replayFile = replayFile;
        storeOpened = std::move(before);
        Start(start);
    }
    // A pointer press and release on the part's centre (view units from the view's centre).
    void ClickOn(const UiImage* part) {
        ASSERT_NE(part, nullptr);
        const Vec3 p = part->Object().Position();
        Press([p] { Input::SetMouse(Vec2(p.x, p.y), 0, true); });
        Press([p] { Input::SetMouse(Vec2(p.x, p.y), 0, false); });
    }
    long Count(const std::string& line) const { return std::count(logLines.begin(), logLines.end(), line); }
    void OpenAchievementsFromTheTitle() {
        FramesUntilIn("Title");
        TitleUI* title = FindPart<TitleUI>(engine->GetScene());
        ASSERT_NE(title, nullptr);
        Frame();  // the screen laid out
        ClickOn(title->achievementsButton);
        FramesUntilIn(AchievementsUI::SCENE);
        Frame();
    }

    std::string replayFile;
};

// The 25th gem of all time, taken in play, reports GEMS_25 once although later gems meet
// the condition again; it is stored, and after a restart of the process the achievements
// screen, opened from the title's button, shows it unlocked (its medal and plate) and
// every other one locked, with the lifetime gem count as the local best.
TEST_F(DesktopScreensTest, AnAchievementUnlockedInPlayIsStoredAndShownAfterARestart) {
    replayFile = std::string(DIPFLUX_DATA_DIR) + "/Replays/solution.replay";
    ASSERT_NO_FATAL_FAILURE(StartProcess("Main", [] {
        Prefs::SetInt(StoredKeys::UPDATE_COUNT, StoredKeys::VERSION_UPDATE_COUNT);  // not a stale store
        Prefs::SetInt(StoredKeys::TOTAL_GEMS, 24);
    }));
    const RunLedger* ledger = RunLedger::In(engine->GetScene());
    ASSERT_NE(ledger, nullptr);
    for (int i = 0; i < 3000 && ledger->Tally().Of(RunEvent::GEM) < 3; ++i) Frame();
    ASSERT_GE(ledger->Tally().Of(RunEvent::GEM), 3) << "the solution takes gems";
    EXPECT_EQ(Count("Achievement! GEMS_25"), 1);
    const std::string id = Achievements::Identifier(Achievements::ID::GEMS_25);
    EXPECT_TRUE(GameServices::AchievementReported(id));
    const int lifetime = Prefs::GetInt(StoredKeys::TOTAL_GEMS, 0);
    EXPECT_EQ(GameServices::BestScore(InitGame::leaderboardId()), lifetime);
    Stop();

    replayFile.clear();
    logLines.clear();
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::GEMS_25)) << "a new process";
    OpenAchievementsFromTheTitle();
    AchievementsUI* screen = FindPart<AchievementsUI>(engine->GetScene());
    ASSERT_NE(screen, nullptr);
    const auto& texts = AchievementTexts();
    ASSERT_EQ(screen->entries.size(), 8u);
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].title);
        const bool unlocked = texts[i].id == Achievements::ID::GEMS_25;
        EXPECT_EQ(screen->entries[i].unlocked, unlocked);
        SceneObject* row = screen->Row(int(i));
        ASSERT_NE(row, nullptr);
        const std::string medal = std::string(texts[i].medal) + (unlocked ? "" : "Locked");
        EXPECT_EQ(row->FindChild("Medal")->Get<UiImage>()->sprite, Sprites::Find(medal));
        EXPECT_EQ(row->FindChild("Plate")->Get<UiImage>()->sprite,
                  Sprites::Find(unlocked ? "achievementPlate" : "achievementPlateLocked"));
    }
    EXPECT_EQ(screen->bestText, "best: " + std::to_string(lifetime) + " gems");
    EXPECT_EQ(Count("Achievement! GEMS_25"), 0) << "showing it reports nothing";

    // The leaderboard button says the best on the notice line.
    ClickOn(screen->leaderboardButton);
    ASSERT_NE(NoticeLine::Current(), nullptr);
    EXPECT_TRUE(NoticeLine::Current()->Showing());
    EXPECT_EQ(NoticeLine::Current()->Text(), screen->bestText);
}

// Every way back from the achievements screen returns to the title: keys, the pad, the
// back button under the pointer, and Return on the default (back) button.
TEST_F(DesktopScreensTest, TheAchievementsScreenGoesBackByKeysPadAndPointer) {
    struct Way {
        const char* name;
        std::function<void(DesktopScreensTest&, AchievementsUI&)> act;
    };
    const std::vector<Way> ways = {
        {"Escape", [](DesktopScreensTest& t, AchievementsUI&) { t.Tap(Key::ESCAPE); }},
        {"Backspace", [](DesktopScreensTest& t, AchievementsUI&) { t.Tap(Key::BACKSPACE); }},
        {"pad B", [](DesktopScreensTest& t, AchievementsUI&) { t.TapPad(PadButton::B); }},
        {"Return", [](DesktopScreensTest& t, AchievementsUI&) { t.Tap(Key::RETURN); }},
        {"click", [](DesktopScreensTest& t, AchievementsUI& ui) { t.ClickOn(ui.backButton); }},
    };
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OpenAchievementsFromTheTitle();
        AchievementsUI* screen = FindPart<AchievementsUI>(engine->GetScene());
        ASSERT_NE(screen, nullptr);
        way.act(*this, *screen);
        FramesUntilIn("Title");
    }
    // The pad's d-pad moves the highlight to the leaderboard button and A presses it: the
    // screen stays and says the best.
    OpenAchievementsFromTheTitle();
    AchievementsUI* screen = FindPart<AchievementsUI>(engine->GetScene());
    TapPad(PadButton::DPAD_RIGHT);
    EXPECT_EQ(screen->Buttons().Highlighted(), 1) << "the first move goes on from the default";
    TapPad(PadButton::A);
    Frames(20);
    EXPECT_EQ(engine->CurrentSceneName(), AchievementsUI::SCENE);
    EXPECT_EQ(NoticeLine::Current()->Text(), "best: 0 gems");
}

// Escape (or pad Back) on the title asks whether to quit; no (Escape, pad B, the stay
// button, Return on the default) closes the question and the title goes on taking input; while it is up a
// tap on the title starts nothing.
TEST_F(DesktopScreensTest, TheExitQuestionsNoReturnsToTheTitle) {
    struct Way {
        const char* name;
        std::function<void(DesktopScreensTest&, ExitConfirmPanel&)> act;
    };
    const std::vector<Way> ways = {
        {"Escape", [](DesktopScreensTest& t, ExitConfirmPanel&) { t.Tap(Key::ESCAPE); }},
        {"pad B", [](DesktopScreensTest& t, ExitConfirmPanel&) { t.TapPad(PadButton::B); }},
        {"click", [](DesktopScreensTest& t, ExitConfirmPanel& p) { t.ClickOn(p.noButton); }},
        {"Return", [](DesktopScreensTest& t, ExitConfirmPanel&) { t.Tap(Key::RETURN); }},
    };
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    FramesUntilIn("Title");
    TitleUI* title = FindPart<TitleUI>(engine->GetScene());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (&way == &ways[1]) TapPad(PadButton::BACK);  // a pad asks with Back
        else Tap(Key::ESCAPE);
        ExitConfirmPanel* panel = ExitConfirmPanel::Current();
        ASSERT_NE(panel, nullptr);
        Frames(ExitConfirmPanel::OPEN_FRAMES);
        title->ClickThru();
        EXPECT_EQ(TransitionCanvas::Current(), nullptr) << "no start under the question";
        way.act(*this, *panel);
        EXPECT_EQ(ExitConfirmPanel::Current(), nullptr);
        Frame();
        EXPECT_EQ(engine->GetScene().FindTop("popUpExitConfirm"), nullptr);
    }
    EXPECT_EQ(Count("exit question: stay"), long(ways.size()));
    EXPECT_EQ(Count("exit question: quit"), 0);
    Tap(Key::SPACE);
    EXPECT_NE(TransitionCanvas::Current(), nullptr) << "the title takes its keys again";
}

// Yes, reached with the keys (two moves left from the default), writes the store.
TEST_F(DesktopScreensTest, TheExitQuestionsYesWritesTheStore) {
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    FramesUntilIn("Title");
    Tap(Key::ESCAPE);
    Frames(ExitConfirmPanel::OPEN_FRAMES);
    Prefs::SetInt("desktop_screens_test", 7);
    ASSERT_TRUE(Prefs::Store().HasUnsavedChanges());
    Tap(Key::LEFT);
    Tap(Key::LEFT);
    EXPECT_EQ(ExitConfirmPanel::Current()->Buttons().Highlighted(), 0);
    Tap(Key::RETURN);
    EXPECT_EQ(Count("exit question: quit"), 1);
    EXPECT_FALSE(Prefs::Store().HasUnsavedChanges()) << "written before the loop ends";
}

// A share puts its message on the clipboard and the notice line says so for a moment, over
// a scene change; a failing clipboard says that instead.
TEST_F(DesktopScreensTest, AShareSaysSoOnTheNoticeLineForAMoment) {
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    FramesUntilIn("Title");
    std::string clipboard;
    bool works = true;
    GameServices::handlers().setClipboard = [&](const std::string& text, std::string* error) {
        if (!works) *error = "no clipboard";
        else clipboard = text;
        return works;
    };
    GameServices::SocialShare("generic", "I got to checkpoint 2");
    EXPECT_EQ(clipboard, "I got to checkpoint 2");
    NoticeLine* notice = NoticeLine::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Text(), "Copied to the clipboard");
    TitleUI* title = FindPart<TitleUI>(engine->GetScene());
    title->OpenSettings();
    Frames(NoticeLine::SHOW_FRAMES - 1);
    EXPECT_EQ(engine->CurrentSceneName(), "Settings");
    EXPECT_EQ(NoticeLine::Current(), notice) << "kept across the scene change";
    EXPECT_TRUE(notice->Showing());
    EXPECT_LT(notice->Alpha(), 1) << "fading at the end";
    Frame();
    EXPECT_FALSE(notice->Showing());
    works = false;
    GameServices::GenericShare("again", true, true, true);
    EXPECT_EQ(notice->Text(), "Could not copy the message");
}

// The login-aware buttons show their normal picture while signed in (always, on the
// desktop) and their disabled one when told the player is not; they stay clickable.
TEST_F(DesktopScreensTest, LoginButtonsShowTheirSignedInPicture) {
    ASSERT_NO_FATAL_FAILURE(StartProcess("Title"));
    FramesUntilIn("Title");
    Frame();
    TitleUI* title = FindPart<TitleUI>(engine->GetScene());
    UiButton* button = title->achievementsButton;
    auto* login = button->Object().Get<AchievementsButton>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(button->normalSprite, Sprites::Find("buttonAchievements"));
    login->ShowLoginState(false);
    EXPECT_EQ(button->normalSprite, Sprites::Find("buttonAchievementsDisabled"));
    EXPECT_TRUE(button->interactable);
    Frame();
    EXPECT_EQ(button->normalSprite, Sprites::Find("buttonAchievements")) << "signed in again next update";
}

}  // namespace
