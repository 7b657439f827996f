#pragma once
// What the player reads of each achievement: its name, what unlocks it and its medal
// picture, in the order of the IDs.

#include <vector>

#include "services/achievements.h"

struct AchievementText {
    Achievements::ID id;
    const char* title;
    const char* how;
    const char* medal;  // the unlocked picture; + "Locked" the locked one
};

const std::vector<AchievementText>& AchievementTexts();
