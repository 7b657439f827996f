#pragma once
// The per-user data folder, where the preference store and the log file live.

#include <string>

// "$XDG_DATA_HOME/Quillet/Dip Flux/" on Linux, created if missing, ending in a slash.
// Empty when the platform cannot give one (the caller then keeps data in memory).
// The two names must never change: a new folder would orphan every player's progress.
std::string UserDataFolder();

// The same folder's name without creating it (for runs that only read there, or only
// compare names with it). Empty when there is none.
std::string UserDataFolderName();
