#include "tools/art/draw/families.h"

namespace art {

void DrawPlayerFx(Studio&) {}

} // namespace art
