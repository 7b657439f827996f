#pragma once
// The game's banners (ui/banner.h): an achievement unlocked, with its medal and name, and a
// new checkpoint reached, with its number, each shaped by the player's comfort options
// (no slide without screen motion, no flash without flashes).

#include <string>

#include "services/achievements.h"

void ShowAchievementBanner(Achievements::ID id);
// number: the checkpoint's number as its pole and the browser show it (chunk index + 1);
// fresh: unlocked just now; split: the stretch's time that ended there ("" for none).
void ShowCheckpointBanner(int number, bool fresh = true, const std::string& split = "");
// A notice of the game's own (the guide, an offer of it).
void ShowBanner(const std::string& title, const std::string& line);
// The end cannon fired: the run's whole time and its last stretch's.
void ShowEndBanner(const std::string& time, const std::string& split);
