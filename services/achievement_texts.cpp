/*
 * Supplies the fixed table of achievement texts, built on the first call and returned by reference
 * to the same vector afterwards.
 */
#include "services/achievement_texts.h"

const std::vector<AchievementText>& AchievementTexts() {
    using ID = Achievements::ID;
    // Row i holds the ID whose value is i, for example BATS = 3 in row 3, so a new ID needs its
    // row at the matching place.
    static const std::vector<AchievementText> TEXTS = {
        {ID::GEMS_25, "gem finder", "take 25 gems in all", "achievementGems25"},
        {ID::GEMS_50, "gem hunter", "take 50 gems in all", "achievementGems50"},
        {ID::ALL_GEMS, "gem keeper", "take every gem of the level", "achievementAllGems"},
        {ID::BATS, "bat bouncer", "defeat 10 bats in one game", "achievementBats"},
        {ID::SHOOTERS, "sharp shooter", "defeat 10 shooters in one game", "achievementShooters"},
        {ID::RUNNERS, "road runner", "defeat 10 runners in one game", "achievementRunners"},
        {ID::SWAP, "world hopper", "swap worlds 100 times in one game", "achievementSwap"},
        {ID::ENDING, "the end", "reach the end cannon", "achievementEnding"},
    };
    return TEXTS;
}
