#pragma once
// Replay files: the seed and the player's input direction per frame update, as text that
// people can write by hand:
//
//   dipflux-replay 1
//   seed 12345
//   scene Main
//   start c04          (optional: the game starts at this checkpoint chunk)
//   frame 40 UP        (input at frame update 40, counted from the scene's start)
//   end 900            (the run lasts 900 frame updates)
//
// "#" starts a comment. Frames not listed have no input.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "world/tile_dir.h"

struct Replay {
    uint32_t seed = 0;
    std::string scene = "Main";
    std::string start;                  // checkpoint chunk the game starts at; "": the first
    int startLine = 0;                  // line of the start line, for errors about its name
    std::map<int64_t, TileDir> inputs;  // frame update -> UP, RIGHT, DOWN or LEFT
    int64_t end = 0;                    // frame updates the run lasts

    TileDir InputAt(int64_t frame) const {
        const auto found = inputs.find(frame);
        return found == inputs.end() ? TileDir::NONE : found->second;
    }
};

// Reads a replay; false with "line N: what is wrong" in error for the first bad line.
bool ParseReplay(std::string_view text, Replay& replay, std::string& error);

// The text of a replay, in the form ParseReplay reads.
std::string FormatReplay(const Replay& replay);
