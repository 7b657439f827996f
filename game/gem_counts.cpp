/*
 * Keeps gem counts within 0 and INT32_MAX as they are read and changed.
 */
#include "game/gem_counts.h"

#include <algorithm>
#include <limits>

#include "platform/log.h"
#include "platform/preference_store.h"

namespace GemCounts {

int32_t Stored(const char* key) {
    const int32_t value = Prefs::GetInt(key, 0);
    if (value >= 0) return value;
    Log("stored %s is %d, out of range; counted as 0", key, value);
    return 0;
}

int32_t Plus(int32_t count, int64_t change) {
    // Summed in 64 bits before clamping: INT32_MAX plus 1 stays INT32_MAX, 3 minus 5 gives 0.
    return int32_t(std::clamp<int64_t>(int64_t(count) + change, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace GemCounts
