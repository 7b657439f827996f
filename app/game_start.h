#pragma once
// Process start-up of the game after the command line: log file, store, seed, the level.

#include "app/command_line.h"

// Opens the log and the preference store, runs the start-up sequence and the game.
// Returns the process exit status: 1, with one line saying why, when there is nothing to
// play.
int RunGame(const Options& options);

// The start-up sequence once the store is open: the data folder, audio, then InitGame::Go
// with its hooks (sound manager, stored gem counts) and the level source.
void StartUpGame(const Options& options);
