#pragma once
// A fingerprint of the level a game plays: a replay names it, so one played against other
// chunk documents warns instead of drifting off its route in silence.

#include <string>

struct ChunkRecords;

// FNV-1a 64 over the chain in order: each chunk's name and the bytes of its document as
// they are on disk now (a chunk whose file is gone counts by its name). 16 hex digits.
std::string LevelHash(const ChunkRecords& records);
