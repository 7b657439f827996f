// Achievements: reported once per process, per-game tallies that restart with each game,
// lifetime counters kept in the store, and a failing report that is logged and dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "services/achievements.h"

namespace {

class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Reset();
        Achievements::Reset();
        LogOutput::SetEchoToStderr(false);
        LogOutput::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        Achievements::SetReport([this](const std::string& identifier) {
            reported.push_back(identifier);
            return failWith;
        });
    }
    void TearDown() override {
        LogOutput::SetSink(nullptr);
        LogOutput::SetEchoToStderr(true);
        Achievements::Reset();
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines, reported;
    std::string failWith;
};

TEST_F(AchievementsTest, TheHundredthSwapOfAGameReportsOnceAndANewGameCountsAgain) {
    Achievements::Session game({Achievements::SWAP});
    for (int i = 1; i <= 101; ++i) {
        if (game.Track(Achievements::SWAP) == 100) Achievements::Unlock(Achievements::ID::SWAP);
        EXPECT_EQ(reported.size(), i < 100 ? 0u : 1u) << "swap " << i;
    }
    EXPECT_EQ(reported, std::vector<std::string>{"com.quillet.dipflux.swap"});
    EXPECT_EQ(Count("Achievement! SWAP"), 1);
    // A new game: the tally starts again; the 100th swap calls Unlock, which does nothing
    // more within the same process.
    Achievements::Session next({Achievements::SWAP});
    EXPECT_EQ(next.Track(Achievements::SWAP), 1);
    Achievements::Unlock(Achievements::ID::SWAP);
    EXPECT_EQ(reported.size(), 1u);
    // A later process (Init) reports it again when its condition is met again.
    Achievements::Init({});
    Achievements::Unlock(Achievements::ID::SWAP);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(AchievementsTest, LifetimeCountersAreStoredAndReadBack) {
    Prefs::SetInt("tracking_jumps", 41);
    Achievements::Init({"jumps"});
    EXPECT_EQ(Achievements::Track("jumps"), 42);
    EXPECT_EQ(Prefs::GetInt("tracking_jumps"), 42);
    EXPECT_EQ(Achievements::Track("fresh"), 1) << "a counter not named at Init starts from the store";
    EXPECT_EQ(Prefs::GetInt("tracking_fresh"), 1);
}

TEST_F(AchievementsTest, AFailingReportIsLoggedAndCountsAsReported) {
    failWith = "service unavailable";
    Achievements::Unlock(Achievements::ID::GEMS_25);
    Achievements::Unlock(Achievements::ID::GEMS_25);
    EXPECT_EQ(reported.size(), 1u) << "no retry";
    EXPECT_EQ(Count("service unavailable"), 1);
    EXPECT_TRUE(Achievements::Unlocked(Achievements::ID::GEMS_25));
}

}  // namespace
