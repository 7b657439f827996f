#pragma once
// The stored gem counts as numbers that cannot overflow: a count never goes below 0 or
// past the largest 32-bit value, whatever the store held or however many gems are taken.

#include <cstdint>

namespace GemCounts {

// The count stored under key; a negative one (the store was edited or damaged) reads as 0,
// with one log line.
int32_t Stored(const char* key);

// count + change, held within 0 and INT32_MAX.
int32_t Plus(int32_t count, int64_t change);

}  // namespace GemCounts
