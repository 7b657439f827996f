#pragma once
// Where a replay's game starts: a replay may name a checkpoint chunk ("start NAME"), so a
// replay of one stretch of the level plays alone; a recording names the chunk its game
// started at when that was not the chain's first.

#include <string>

// Makes the chain's checkpoint chunk name the stored, unlocked checkpoint, so the next new
// game starts there. False with what is wrong in why when name is no checkpoint chunk of
// the chain (the store is left as it was).
bool StartAtCheckpoint(const std::string& name, std::string& why);

// The checkpoint chunk a new game starts at now (the stored checkpoint where the game
// would take it), or "" when that is the chain's first chunk.
std::string StartCheckpointToRecord();
