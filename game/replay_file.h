#pragma once
// Replay files: the seed and the player's input direction per frame update, as text that
// people can write by hand:
//
//   dipflux-replay 1
//   game 0.1.0 level 5d0c3f6a1b2e4d78   (optional: the game's version and the level's hash
//                                        the replay was made with)
//   seed 12345
//   scene Main
//   start c04          (optional: the game starts at this checkpoint chunk)
//   assist forgiving-input 3   (optional: the assists the game was played with, see
//   assist invincible           replay_assists.h)
//   frame 40 UP        (input at frame update 40, counted from the run's first scene)
//   frame 41 key Escape       (a key pressed in frame update 41, SDL's name of it)
//   frame 50 click 120 200    (a pointer press and release at view units from the
//                              top-left corner of the 240-unit-high view)
//   end 900            (the run lasts 900 frame updates)
//
// "#" starts a comment. Frames not listed have no input. A replay with keys and no
// direction lines steers by its keys, as a live game reads them. Frame numbers count the run's
// frame updates from its first scene on, across scene changes. Files with keys or clicks
// are version 2; version 1 holds directions only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "actors/player_assists.h"
#include "platform/math_types.h"

#include "world/tile_dir.h"

// A key press or a pointer click of one frame update.
struct ReplayEvent {
    enum class Kind { KEY, CLICK };
    Kind kind = Kind::KEY;
    std::string key;   // KEY: SDL's name of the key
    Vec2 at{0, 0};     // CLICK: view units from the view's top-left corner, y down
    bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
    uint32_t seed = 0;
    std::string scene = "Main";
    std::string start;                  // checkpoint chunk the game starts at; "": the first
    int startLine = 0;                  // line of the start line, for errors about its name
    // The game's version and the level's hash (LevelHash) it was made with; "" in files
    // made before replays named them.
    std::string gameVersion, levelHash;
    std::map<int64_t, TileDir> inputs;  // frame update -> UP, RIGHT, DOWN or LEFT
    int64_t end = 0;                    // frame updates the run lasts
    PlayerAssists assists;              // the rules the game was played by
    int gameSpeed = 100;                // a note: the wall-clock speed it was recorded at
    std::map<int64_t, std::vector<ReplayEvent>> events;  // frame update -> keys and clicks, in order

    TileDir InputAt(int64_t frame) const {
        const auto found = inputs.find(frame);
        return found == inputs.end() ? TileDir::NONE : found->second;
    }
};

// Reads a replay; false with "line N: what is wrong" in error for the first bad line.
bool ParseReplay(std::string_view text, Replay& replay, std::string& error);

// What differs between where a replay was made and this game: "" when nothing does or the
// replay does not say; else one sentence naming the other version or level.
std::string ReplayOriginMismatch(const Replay& replay, const std::string& version, const std::string& levelHash);

// The text of a replay, in the form ParseReplay reads.
std::string FormatReplay(const Replay& replay);
