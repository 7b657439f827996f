#include "tools/art/draw/families.h"

namespace art {

void DrawIcons(Studio&) {}

} // namespace art
