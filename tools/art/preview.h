#pragma once
// A mock-up of a game screen (400x240, both worlds) put together from the packed sprites,
// so the art can be judged in place before the engine draws it.
#include "tools/art/packer.h"

namespace art {

Canvas DrawPreview(const SpriteSet& set);

} // namespace art
