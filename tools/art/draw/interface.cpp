#include "tools/art/draw/families.h"

namespace art {

void DrawInterface(Studio&) {}

} // namespace art
