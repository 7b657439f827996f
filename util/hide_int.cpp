/*
 * Splits a number into a masked part and its mask: 5 with mask 3 is kept as 6 and 3.
 */
#include "util/hide_int.h"

#include "util/rng.h"

void HideInt::SetN(int32_t value) {
    const int32_t mask = Rng::GetInt(2147483647);
    _value = value ^ mask;
    r = mask;
}
