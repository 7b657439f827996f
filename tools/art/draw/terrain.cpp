#include "tools/art/draw/families.h"

namespace art {

void DrawTerrain(Studio&) {}

} // namespace art
