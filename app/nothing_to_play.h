#pragma once
// The start-up check that there is a level to play: after the chunks are read, a run whose
// start scene plays or shows the level and whose chain is empty must stop and say why.

#include <string>

#include "app/command_line.h"

// One line saying what is missing ("nothing to play: ..."); empty when the chain has a
// chunk or the start scene needs no level.
std::string NothingToPlay(const Options& options);
