// The game's moments as analytics screen views: the checkpoint index and the gem band.

#include <gtest/gtest.h>

#include "game/game_controller.h"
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
        GameController::shared.totalGems.SetN(c.totalGems);
        EXPECT_EQ(GameController::GameEventText("Gems"), c.text) << c.totalGems;
    }
    // Without a stored checkpoint or a level the game counts from the first chunk.
    EXPECT_EQ(GameController::GameEventText("Main"), "Enter Game At:0");
    EXPECT_EQ(GameController::GameEventText("Death"), "Died At:0");
    EXPECT_EQ(GameController::GameEventText("Title"), "");
    ResetProcessState();
}

}  // namespace
