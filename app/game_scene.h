#pragma once
// The game scene "Main": the pool, the catalogue and layer tables, the game controller on
// the engine's camera, the swipe plate read from the pointer, the HUD over it (GameUI, with
// the level error line over the panels), and the run figures.

#include "game/time_trial.h"

class Engine;

inline constexpr const char* GAME_SCENE = "Main";

// options: what the command line asked of the timer (--timer), kept for every entry.
void RegisterGameScene(const TimeTrial::Options& options = {});
void BuildGameScene(Engine& engine, const TimeTrial::Options& options = {});
