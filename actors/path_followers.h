#pragma once
// Enters the path followers in the tile factory: the cells "BatA/B", "WalkerA/B",
// "SawA/B" and "GemA/B" (and a bare "Gem") become Bat, Walker, Saw and Gem.

namespace PathFollowers {
void Register();
}
