// The game's start-up steps and the screens around play: what the start-up sequence runs,
// the game's moment told when the game scene is entered, the banners of achievements and
// checkpoints, and the plate under the gem counter.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop_screens.h"
#include "app/game_scene.h"
#include "game/comfort_settings.h"
#include "game/game_controller.h"
#include "game/game_link_impl.h"
#include "gfx/camera_control.h"
#include "platform/game_time.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "services/achievements.h"
#include "tests/app/headless_engine.h"
#include "ui/banner.h"
#include "ui/game_ui.h"
#include "ui/movie_ui.h"
#include "ui/score_ui.h"
#include "ui/title_ui.h"
#include "ui/transition_canvas.h"

namespace {

// Each test fills storeOpened before it starts the engine, so preferences and early unlocks are in
// place when the start-up steps read them. Tests that need play go through EnterGame, and those
// about banners then step frames through Watch.
class AroundPlayTest : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        // Set ahead of every Start, so each engine a test starts gets the desktop screens
        // installed before its first scene.
        beforeScene = [](Engine& e) { InstallDesktopScreens(e); };
    }
    // Only whole lines that match exactly count, so a message with one character more or less
    // gives 0.
    int Logged(const std::string& line) const { return int(std::count(logLines.begin(), logLines.end(), line)); }
    // Gives null when the scene has no controller, which is why callers assert on the result
    // before using it.
    GameController* EnterGame() {
        Start(GAME_SCENE);
        Frames(2);
        return GameController::In(engine->GetScene());
    }
    // The banner's y, strength and flash over the frames until it is gone (at most limit).
    struct Seen {
        std::vector<float> y, alpha, flash;
    };
    // Each sample is taken before its frame is stepped, so the first one is the banner as it
    // stands now and the number of samples is the number of frames until it is idle. A current
    // banner must exist, as it is used without a check.
    Seen Watch(int limit) {
        Seen seen;
        const Banner* b = Banner::Current();
        for (int f = 0; f < limit && b->GetPhase() != Banner::Phase::IDLE; ++f) {
            seen.y.push_back(b->Y());
            seen.alpha.push_back(b->Alpha());
            seen.flash.push_back(b->Flash());
            Frame();
        }
        return seen;
    }
};

TEST_F(AroundPlayTest, TheStartUpRunsTheGamesAchievementsAnalyticsAndFramePacing) {
    // Reported before the start-up: the achievements' start forgets it.
    storeOpened = [] { Achievements::Unlock(Achievements::ID::ENDING); };
    ASSERT_NO_FATAL_FAILURE(Start(""));
    EXPECT_FALSE(Achievements::Unlocked(Achievements::ID::ENDING));
    EXPECT_EQ(Logged("debug: analytics: start dipflux-desktop (nothing is sent)"), 1);
    EXPECT_EQ(Time::clock.pacing.targetFrameRate, 30) << "the engine paces a window by it";
    EXPECT_EQ(Time::clock.pacing.vSyncCount, 2);
}

TEST_F(AroundPlayTest, EnteringTheGameTellsTheStoredCheckpointAsTheGamesMoment) {
    // The store holds both the current checkpoint and the mark that c04 was reached; the 4 of c04
    // comes back as "At:4" in the logged screen view.
    storeOpened = [] {
        Prefs::SetString("checkpoint", "c04");
        Prefs::SetInt("checkpoint:c04", 1);
    };
    ASSERT_NO_FATAL_FAILURE(Start("Title"));
    Frames(2);
    FindPart<TitleUI>(engine->GetScene())->ClickThru();
    ASSERT_NO_FATAL_FAILURE(FramesUntilIn(MovieUI::STORY_SCENE));
    EXPECT_EQ(Logged("debug: analytics: screen view Enter Game At:4"), 0) << "only the game scene is a moment";
    FindPart<MovieUI>(engine->GetScene())->ClickThru();
    ASSERT_NO_FATAL_FAILURE(FramesUntilIn(GAME_SCENE));
    // An exact 1 also shows that the moment is not told twice on the way in.
    EXPECT_EQ(Logged("debug: analytics: screen view Enter Game At:4"), 1);
}

TEST_F(AroundPlayTest, AnAchievementShowsItsBannerSlidingInAndOutOverTheNextSceneToo) {
    GameController* gc = EnterGame();
    ASSERT_NE(gc, nullptr);
    gc->ledger.SetGems(RunLedger::GEMS_25_COUNT);  // the 25th gem of all time
    const Banner* b = Banner::Current();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Title(), "achievement");
    EXPECT_EQ(b->Line(), "gem finder");
    // These four frames pass before Watch starts sampling, so they are added back when the length
    // is compared with the total.
    Frames(4);
    gc->QuitGame();  // to the title: the banner goes on over it
    const Seen seen = Watch(400);
    EXPECT_EQ(engine->CurrentSceneName(), "Title");
    // The same object, not a fresh one with the same text: the banner outlives the scene that
    // raised it.
    EXPECT_EQ(Banner::Current(), b);
    const int total = Banner::IN_FRAMES + Banner::HOLD_FRAMES + Banner::OUT_FRAMES;
    // An exact total shows that the scene change neither restarts the banner nor holds it up.
    EXPECT_EQ(int(seen.y.size()) + 4, total);
    const float top = CameraControl::View().halfHeight;
    // Y is the banner's centre, so its resting place is the top edge less the inset and half its
    // height. It comes in from above, which makes this the lowest value seen.
    EXPECT_FLOAT_EQ(*std::min_element(seen.y.begin(), seen.y.end()), top - Banner::TOP_INSET - Banner::HEIGHT / 2);
    EXPECT_GT(seen.y.back(), top) << "slid out above the top edge";
    EXPECT_TRUE(std::is_sorted(seen.y.end() - Banner::OUT_FRAMES, seen.y.end())) << "upwards on its way out";
}

TEST_F(AroundPlayTest, BannersFollowTheMotionAndFlashOptionsAndWaitTheirTurn) {
    struct Case {
        const char* what;
        bool shake, flashes;
    };
    const Case cases[] = {{"every option on", true, true}, {"no screen motion", false, true}, {"no flashes", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a new set-up, because an achievement already reached in an earlier case
        // would raise no banner. Stop at the end of the loop closes that case's engine.
        SetUp();
        ASSERT_NE(EnterGame(), nullptr);
        ComfortSettings::SetScreenShake(c.shake);
        ComfortSettings::SetFlashes(c.flashes);
        Achievements::Unlock(Achievements::ID::ENDING);
        Achievements::Unlock(Achievements::ID::SWAP);
        const Banner* b = Banner::Current();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Line(), "the end");
        EXPECT_EQ(b->Waiting(), 1u) << "the second waits";
        // Both, one after the other.
        const Seen seen = Watch(400);
        // Watch ends at the first idle frame, so twice the full length means the second banner
        // follows the first without an idle frame between them.
        EXPECT_EQ(int(seen.y.size()), 2 * (Banner::IN_FRAMES + Banner::HOLD_FRAMES + Banner::OUT_FRAMES));
        EXPECT_EQ(b->Line(), "world hopper");
        const auto [low, high] = std::minmax_element(seen.y.begin(), seen.y.end());
        if (c.shake) {
            EXPECT_GT(*high - *low, Banner::HEIGHT) << "it slides";
            // With motion on, the slide alone brings the banner in: it is at full strength in
            // every sample, with no fade.
            EXPECT_EQ(*std::min_element(seen.alpha.begin(), seen.alpha.end()), 1);
        } else {
            EXPECT_FLOAT_EQ(*high, *low) << "it stays where it shows";
            EXPECT_LT(seen.alpha.front(), 0.5f) << "and fades in";
        }
        // The flash depends on its own option alone; the case without motion still expects one.
        EXPECT_EQ(*std::max_element(seen.flash.begin(), seen.flash.end()) > 0, c.flashes);
        Stop();
    }
}

TEST_F(AroundPlayTest, AnAchievementAlreadyReachedOnThisComputerShowsNoBanner) {
    // Stored before start-up, as if reached in an earlier session; passing the same threshold
    // below then counts as unlocked but raises nothing.
    storeOpened = [] { Prefs::SetInt("achievement_com.quillet.dipflux.gems25", 1); };
    GameController* gc = EnterGame();
    ASSERT_NE(gc, nullptr);
    gc->ledger.SetGems(RunLedger::GEMS_25_COUNT);
    EXPECT_TRUE(Achievements::Unlocked(Achievements::ID::GEMS_25));
    ASSERT_NE(Banner::Current(), nullptr);
    // With nothing to show there is still a current banner, and it is idle rather than null.
    EXPECT_EQ(Banner::Current()->GetPhase(), Banner::Phase::IDLE);
}

TEST_F(AroundPlayTest, TheGemCounterSitsOnAPlateAsWideAsWhatItShows) {
    GameController* gc = EnterGame();
    ASSERT_NE(gc, nullptr);
    GameUI* ui = gc->gameUI;
    ASSERT_NE(ui->gemPlate, nullptr);
    EXPECT_LT(ui->gemPlate->Object().SiblingIndex(), ui->gemScoreUI->Object().SiblingIndex()) << "drawn under it";
    float lastWidth = 0;
    // One, two and three digits, so the plate must widen at each step; the first is only compared
    // with 0.
    for (const int gems : {0, 17, 128}) {
        SCOPED_TRACE(gems);
        gc->ledger.SetGems(gems);
        // The counter and its plate are measured after a frame, once they have taken up the new
        // count.
        Frame();
        ASSERT_TRUE(ui->gemPlate->IsLive());
        const Vec3 c = ui->gemPlate->Object().Position();
        const Vec2 half = ui->gemPlate->size / 2.0f;
        // Digits that are not live are left out, as the plate need only cover what is shown.
        std::vector<const UiImage*> shown{ui->gemScoreUI->symbol};
        for (const UiImage* d : ui->gemScoreUI->numbers)
            if (d->IsLive()) shown.push_back(d);
        for (const UiImage* img : shown) {
            const Vec3 p = img->Object().Position();
            const Vec2 h = img->DrawnSize() / 2.0f;
            // Positions are centres, so edges lie half a size away: a plate at 100 that is 40 wide
            // spans 80 to 120 and covers a digit at 110 that is 8 wide, spanning 106 to 114.
            EXPECT_LE(c.x - half.x, p.x - h.x);
            EXPECT_GE(c.x + half.x, p.x + h.x);
            EXPECT_LE(c.y - half.y, p.y - h.y);
            EXPECT_GE(c.y + half.y, p.y + h.y);
        }
        EXPECT_GT(ui->gemPlate->size.x, lastWidth) << "it grows with the digits";
        lastWidth = ui->gemPlate->size.x;
        EXPECT_LT(ui->gemPlate->colour.a, 1) << "a dark, see-through plate";
    }
}

}  // namespace

namespace {

// The run's figures belong to the game scene: a new one starts at nothing, the run's totals
// keep the scenes it left, and the stored gem count goes on from scene to scene.
TEST_F(AroundPlayTest, EachGameSceneCountsItsOwnRunAndTheTotalsKeepTheScenesLeft) {
    GameController* gc = EnterGame();
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(RunLedger::In(engine->GetScene()), &gc->ledger);
    RunTotals totals;
    totals.Follow(engine->GetScene());
    GameLink& link = *gc->link;
    link.Count(RunEvent::GEM);
    // The name passed with the kill chooses which kind's count goes up, here the bats'.
    link.Count(RunEvent::KILL, "BatA");
    link.Count(RunEvent::SPRING);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::GEM), 1);
    EXPECT_EQ(gc->ledger.Tally().kills.bat, 1);
    EXPECT_EQ(RunLedger::Gems(), 1);
    gc->QuitGame();
    ASSERT_NO_FATAL_FAILURE(FramesUntilIn("Title"));
    EXPECT_EQ(RunLedger::In(engine->GetScene()), nullptr) << "the title has no run";
    // Followed again after each scene change, so that the totals keep the run just left before
    // another one begins.
    totals.Follow(engine->GetScene());
    engine->LoadScene(GAME_SCENE);
    ASSERT_NO_FATAL_FAILURE(FramesUntilIn(GAME_SCENE));
    Frames(2);
    // The earlier controller and its link went with their scene, so the new scene's controller has
    // to be looked up.
    GameController* again = GameController::In(engine->GetScene());
    ASSERT_NE(again, nullptr);
    totals.Follow(engine->GetScene());
    const RunTally& fresh = again->ledger.Tally();
    EXPECT_EQ(fresh.Of(RunEvent::GEM) + fresh.Of(RunEvent::SPRING) + fresh.kills.bat, 0) << "a new scene, a new ledger";
    again->link->Count(RunEvent::SPRING);
    // The kept run plus the current one: springs 1 + 1 = 2, while gems and bats stay at 1 + 0.
    const RunTally sum = totals.Now();
    EXPECT_EQ(sum.Of(RunEvent::GEM), 1);
    EXPECT_EQ(sum.Of(RunEvent::SPRING), 2) << "one in each scene";
    EXPECT_EQ(sum.kills.bat, 1);
    EXPECT_EQ(RunLedger::Gems(), 1) << "the stored count outlives the scene";
    EXPECT_EQ(again->gameUI->gemScoreUI->Value(), 1);
}

}  // namespace
