#include "tools/art/draw/families.h"

namespace art {

void DrawGeneral(Studio&) {}

} // namespace art
