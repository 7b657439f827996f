/*
 * Turns a replay's assist lines into PlayerAssists and back, one rule per line; a refused line
 * leaves the assists as they were.
 */
#include "game/replay_assists.h"

#include <charconv>

bool ReadAssistLine(const std::vector<std::string_view>& words, PlayerAssists& assists, std::string& why) {
    if (words.size() == 2 && words[1] == "invincible") {
        assists.invincible = true;
        return true;
    }
    if (words.size() == 3 && words[1] == "forgiving-input") {
        int frames = 0;
        const std::string_view n = words[2];
        const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), frames);
        // The number must fill the whole word: "4" passes, "4x" stops before the end and is
        // refused, as is "7".
        if (error == std::errc() && end == n.data() + n.size() && frames >= 2 && frames <= 6) {
            assists.forgivingFrames = frames;
            return true;
        }
    }
    why = "expected \"assist forgiving-input N\" with N from 2 to 6, or \"assist invincible\"";
    return false;
}

std::string AssistLines(const PlayerAssists& assists, int gameSpeed) {
    std::string lines;
    if (assists.forgivingFrames > 0) lines += "assist forgiving-input " + std::to_string(assists.forgivingFrames) + "\n";
    if (assists.invincible) lines += "assist invincible\n";
    // The replay reader cuts a line at '#', so the speed is never read back.
    if (gameSpeed > 0 && gameSpeed < 100) lines += "# game speed " + std::to_string(gameSpeed) + "%\n";
    return lines;
}
