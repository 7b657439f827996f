#pragma once
// The engine's part of start-up: the data folder, then physics layers, sorting layers, game-pad
// mappings, the registered scenes, the window, and the frame loop until the game ends.

#include "app/command_line.h"

// Sets the data folder: --data DIR, else the default folders beside the executable.
void SetUpDataFolder(const Options& options);

// The tables the engine reads from the data folder (physics and sorting layers) and every
// scene of the game registered, as the binary has them before its first scene; also for
// the harnesses that run the game as the binary does.
void SetUpEngineTablesAndScenes();

// Runs the engine with the options; returns the process exit status.
int RunEngine(const Options& options);

// The scene a run starts in: --scene NAME, else the level viewer (--view-level), else the
// game (--levels, --test-level), else "Intro" when registered, else the game.
std::string StartSceneName(const Options& options);
