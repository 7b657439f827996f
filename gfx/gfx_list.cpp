#include "gfx/gfx_list.h"

Gfx* GfxList::Add(std::unique_ptr<Gfx> gfx) {
    if (!gfx) return nullptr;
    effects.push_back(std::move(gfx));
    return effects.back().get();
}

void GfxList::Step() {
    // Backwards: an effect may add another during its step; the new one waits a frame.
    for (int i = int(effects.size()) - 1; i >= 0; --i) {
        Gfx& gfx = *effects[size_t(i)];
        if (gfx.active) {
            gfx.Main();
        } else {
            gfx.Kill(true);
            effects.erase(effects.begin() + i);
        }
    }
}

void GfxList::Clear(bool pool) {
    for (auto& gfx : effects) gfx->Kill(pool);
    effects.clear();
}
