// The game's moments as analytics screen views: the checkpoint index and the gem band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/game_controller.h"
#include "game/gem_counts.h"
#include "platform/preference_store.h"
#include "tests/log_capture.h"
#include "game/process_state.h"

namespace {

TEST(GameEventsTest, ScreenViewsNameTheCheckpointAndTheBandOfFiveOfTheLifetimeGems) {
    ResetProcessState();
    struct Case {
        int totalGems;
        const char* text;
    };
    const Case cases[] = {{0, "Total Gems: 1-4"},   {4, "Total Gems: 1-4"},   {5, "Total Gems: 5-9"},
                          {12, "Total Gems: 10-14"}, {15, "Total Gems: 15-19"}};
    for (const Case& c : cases) {
        Prefs::SetInt("totalGems", c.totalGems);
        RunLedger::InitScores();
        EXPECT_EQ(GameController::GameEventText("Gems"), c.text) << c.totalGems;
    }
    // Without a stored checkpoint or a level the game counts from the first chunk.
    EXPECT_EQ(GameController::GameEventText("Main"), "Enter Game At:0");
    EXPECT_EQ(GameController::GameEventText("Death"), "Died At:0");
    EXPECT_EQ(GameController::GameEventText("Title"), "");
    ResetProcessState();
}

// Stored counts at the edges of their range: a gem more at the largest count stays there,
// its band is named without overflowing, and a negative stored count is read as 0 and said.
TEST(GameEventsTest, StoredGemCountsAtTheEdgesNeitherOverflowNorGoNegative) {
    ResetProcessState();
    std::vector<std::string> lines;
    CaptureLog(lines);
    constexpr int32_t MOST = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t gems, total;
        int32_t readGems, readTotal;
        int logged;
    } cases[] = {
        {MOST, MOST, MOST, MOST, 0},
        {0, MOST, 0, MOST, 0},
        {-5, std::numeric_limits<int32_t>::min(), 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        lines.clear();
        Prefs::SetInt("gems", c.gems);
        Prefs::SetInt("totalGems", c.total);
        RunLedger::InitScores();
        EXPECT_EQ(RunLedger::Gems(), c.readGems);
        EXPECT_EQ(RunLedger::TotalGems(), c.readTotal);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("out of range; counted as 0") != std::string::npos; }),
                  c.logged);
        RunLedger().SetGems(GemCounts::Plus(RunLedger::Gems(), 1));
        EXPECT_GE(RunLedger::Gems(), c.readGems);
        EXPECT_GE(RunLedger::TotalGems(), c.readTotal) << "the lifetime total never falls";
        EXPECT_EQ(Prefs::GetInt("totalGems"), RunLedger::TotalGems());
    }
    Prefs::SetInt("totalGems", MOST);
    RunLedger::InitScores();
    EXPECT_EQ(GameController::GameEventText("Gems"), "Total Gems: 2147483645-2147483649");
    ResetProcessState();
    LogOutput::Reset();
}

}  // namespace
