#include "tools/art/draw/families.h"

namespace art {

void DrawObjects(Studio&) {}

} // namespace art
