// The start-up sequence: the once-per-process steps run once, in their order, and the
// level is read from the data folder after the stored-data check.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/init_game.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "util/rng.h"

namespace {

// The recorder only asks whether the template pointer is null, so the address of any object
// serves. Nothing may read through the cast pointer.
struct TransitionTemplateStub {};

class InitGameTest : public testing::Test {
protected:
    // InitGame, the level tables, the preferences and the random stream all belong to the process,
    // so they are reset before each test; otherwise Go would take itself as already done and skip
    // the steps under test. The data folder points at the real assets, so a real level is read.
    void SetUp() override {
        InitGame::Reset();
        ChunkTables::Reset();
        Prefs::Reset();
        Rng::Reset();
        DataFolder::Set(DIPFLUX_ASSETS_DIR);
        LogOutput::SetEchoToStderr(false);
        // The sink writes into this fixture's lines, so TearDown has to reset the log before the
        // fixture is gone.
        LogOutput::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        InitGame::Reset();
        ChunkTables::Reset();
        Prefs::Reset();
        Rng::Reset();
        DataFolder::Reset();
        LogOutput::Reset();
    }
    // Every step records its name, and what it sees of the state, in calls.
    struct Recorder : StartUpSteps {
        // Keeps a reference to the fixture's list. The steps are const methods, and a const method
        // may still append through a reference.
        explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
        void MeasureView() const override { calls.push_back("measureView"); }
        void AchievementsInit() const override { calls.push_back("achievements"); }
        // Writes the seed into the entry, which shows that the random stream was already seeded
        // when the sound step ran.
        void SoundManagerInit() const override { calls.push_back("sound, seed " + std::to_string(Rng::stream.seed)); }
        // Notes whether the level was read yet, then empties the store. Had the level been read
        // before this step, the unlock of its first checkpoint would be erased with the rest.
        void InitScores() const override {
            calls.push_back(std::string("scores, level read: ") + (ChunkTables::Records().chunkList.empty() ? "no" : "yes"));
            Prefs::DeleteAll();  // an old store is erased here
        }
        void StopInBackground() const override { calls.push_back("background"); }
        void SetTransitionTemplate(const TransitionTemplate* t) const override {
            calls.push_back(t ? "curtain" : "no curtain");
        }
        void GameServicesInit() const override { calls.push_back("services"); }
        void StartAnalytics() const override { calls.push_back("analytics"); }
        std::vector<std::string>& calls;
    };
    // Must stay above recorder, which is built with a reference to it.
    std::vector<std::string> calls;
    Recorder recorder{calls};
    std::vector<std::string> lines;
};

TEST_F(InitGameTest, TheFirstGoRunsEveryStepInOrderAndLaterOnesOnlyMeasureTheView) {
    InitGame::Configure({42, {}});
    TransitionTemplateStub stub;
    const auto* curtain = reinterpret_cast<const TransitionTemplate*>(&stub);
    // Before Go the platform still has its default and there is no leaderboard; both change only
    // with the call below.
    EXPECT_EQ(InitGame::platform(), InitGame::Platform::IOS);
    EXPECT_EQ(InitGame::leaderboardId(), "");

    InitGame::Go(recorder, curtain);
    // The whole list is compared, so a step that is missing, repeated or out of place fails the
    // test, as does a wrong seed or a level read too early.
    EXPECT_EQ(calls, (std::vector<std::string>{"measureView", "achievements", "sound, seed 42",
                                               "scores, level read: no", "background", "curtain",
                                               "services", "analytics"}));
    EXPECT_TRUE(InitGame::initialized());
    EXPECT_EQ(InitGame::platform(), InitGame::Platform::ANDROID);
    EXPECT_EQ(InitGame::leaderboardId(), InitGame::GOOGLE_LEADERBOARD);
    EXPECT_EQ(InitGame::leaderboardPaidId(), InitGame::GOOGLE_PAID_LEADERBOARD);
    EXPECT_EQ(InitGame::targetFrameRate(), 30);
    EXPECT_EQ(InitGame::vSyncCount(), 2);

    // The shipped level was read after the erase, so the first checkpoint's unlock stays.
    ASSERT_FALSE(ChunkTables::Records().chunkList.empty());
    // InitScores erased every preference during Go, so a 1 here can only have been written
    // afterwards, when the level was read.
    EXPECT_EQ(Prefs::GetInt("checkpoint:" + ChunkTables::Records().chunkList.front()->name), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"total gems:" + std::to_string(ChunkTables::Records().totalGems)}));

    // Emptied so that the next comparison sees the second Go alone.
    calls.clear();
    ChunkTables::EditRecords().totalGems = -1;  // a second reading would reset it
    InitGame::Go(recorder, curtain);
    EXPECT_EQ(calls, (std::vector<std::string>{"measureView"}));
    // The marker is still there, so the second Go did not read the level again.
    EXPECT_EQ(ChunkTables::Records().totalGems, -1);
}

TEST_F(InitGameTest, APageIsTheWebPlatformWithItsLeaderboardAndNoAnalytics) {
    InitGame::Config config{42, {}};
    config.web = true;
    InitGame::Configure(config);
    // Called without a curtain, which is optional.
    InitGame::Go(recorder);
    EXPECT_EQ(InitGame::platform(), InitGame::Platform::WEB);
    EXPECT_EQ(InitGame::leaderboardId(), InitGame::WEB_LEADERBOARD);
    EXPECT_EQ(InitGame::leaderboardPaidId(), InitGame::WEB_LEADERBOARD);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "analytics"), 0);
    // On the other platform analytics follows services; here services has to be the last step.
    EXPECT_EQ(calls.back(), "services");
    InitGame::Go(recorder);  // a later scene keeps the profile
    EXPECT_EQ(InitGame::platform(), InitGame::Platform::WEB);
}

TEST_F(InitGameTest, MissingModulesAreSkippedAndTheStoredDataCheckStillRuns) {
    // Stored before Go, so the value passes through the stored-data check and would be lost if
    // that check erased the store.
    Prefs::SetInt("gems", 5);  // an up-to-date store keeps its values
    InitGame::Configure({7, {LevelSource::Mode::SINGLE, ""}});
    // Neither steps nor a curtain are given. Seeding, the stored-data check and the level reading
    // do not depend on them and must still happen.
    InitGame::Go();
    EXPECT_EQ(Rng::stream.seed, 7u);
    EXPECT_EQ(Prefs::GetInt("gems"), 5);
    ASSERT_TRUE(ChunkTables::Records().testChunk);
    // The log shows the order of the fallback: the single level fails to load, the built-in one is
    // taken instead, and its gems are counted.
    EXPECT_EQ(lines, (std::vector<std::string>{"editor load failed, default to internal",
                                               "loaded test level",
                                               "total gems:" + std::to_string(ChunkTables::Records().totalGems)}));
}

}  // namespace
