#pragma once
// Process start-up of the game after the command line: log file, store, seed.

#include "app/command_line.h"

// Opens the log and the preference store, seeds the random stream and runs the game.
// Returns the process exit status.
int RunGame(const Options& options);
