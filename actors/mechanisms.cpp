/*
 * Ties each mechanism's and decoration's class name to a maker function in the tile factory.
 */
#include "actors/mechanisms.h"

#include "actors/anim_tile.h"
#include "actors/door.h"
#include "actors/end_cannon.h"
#include "actors/shame.h"
#include "actors/spring.h"
#include "actors/switch.h"

namespace {
// Each T gets its own captureless lambda, so an entry carries no state between tiles.
template <class T>
void Enter(const char* tileClass) {
    Tile::RegisterClass(tileClass, [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<T>(map, def); });
}
}  // namespace

void Mechanisms::Register() {
    Enter<Switch>("Switch");
    Enter<Door>("Door");
    Enter<Spring>("Spring");
    Enter<EndCannon>("EndCannon");
    Enter<Shame>("Shame");
    Enter<AnimTile>("AnimTile");
}
