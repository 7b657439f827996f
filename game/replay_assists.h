#pragma once
// The assist lines of a replay's header: the rules its game was played by, so it plays
// the same again.
//
//   assist forgiving-input N   (N from 2 to 6: a jump or swap is kept N frame updates)
//   assist invincible          (hazards do not kill; falls return to safe ground)
//   # game speed 50%           (a note only: the game is the same at every speed)

#include <string>
#include <string_view>
#include <vector>

#include "actors/player_assists.h"

// words: the line's words, "assist" first. False with why for a bad line.
bool ReadAssistLine(const std::vector<std::string_view>& words, PlayerAssists& assists, std::string& why);

// The lines for assists (none when all are off), and the speed note below 100 %.
std::string AssistLines(const PlayerAssists& assists, int gameSpeed);
