#include "tools/art/draw/families.h"

namespace art {

void DrawHazards(Studio&) {}

} // namespace art
