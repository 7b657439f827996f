#pragma once
// GfxList: the effects the game controller steps itself. Each frame update Step walks the
// list from the last entry to the first: an active effect runs its Main, an inactive one
// is killed with pooling allowed and leaves the list. An effect that ends during its Main
// is killed on the next Step, so its last frame is shown.

#include <memory>
#include <vector>

#include "gfx/gfx.h"

class GfxList {
public:
    // Takes the effect; returns it for the caller to keep a plain pointer until it ends.
    Gfx* Add(std::unique_ptr<Gfx> gfx);
    void Step();
    // Kills every effect (pool as given) and empties the list: at a new game.
    void Clear(bool pool);
    int Count() const { return int(effects.size()); }

private:
    std::vector<std::unique_ptr<Gfx>> effects;
};
