#pragma once
// The assists as stored and in force (assists.h sets and explains them), and the rules a
// replay fixes for its run. Kept with the player's other options in ComfortSettings' one
// process-wide state.

#include "actors/player_assists.h"
#include "platform/input.h"

struct AssistOptions {
    int gameSpeed = 100;     // percent of the normal wall-clock rate
    int forgivingInput = 0;  // frame updates a press is kept; 0: off
    bool invincible = false;
    // Jump, swap and turn on buttons of their own, whatever the world (InputBindings'
    // fixed scheme), instead of the four directions.
    bool fixedButtons = false;
    // No shakes or flashes, a view that does not swing ahead of the character, and
    // curtains that fade where they stand instead of sliding (drawing only: the game
    // plays the same).
    bool reducedMotion = false;
    // The names the pad's buttons go by (AUTO: from the pad SDL reports).
    PadNames padNames = PadNames::AUTO;
};

struct AssistState {
    AssistOptions options;
    bool rulesFixed = false;  // a replay runs: its rules, not the options
    PlayerAssists fixedRules;
};
