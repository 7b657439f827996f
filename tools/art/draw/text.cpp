#include "tools/art/draw/families.h"

namespace art {

void DrawText(Studio&) {}

} // namespace art
