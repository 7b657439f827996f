/*
 * Maps the class names of enemies and hazards to functions that build them, so the tile factory
 * can create each one from its name alone.
 */
#include "actors/hazards.h"

#include "actors/bird.h"
#include "actors/bullet.h"
#include "actors/mine.h"
#include "actors/runner.h"
#include "actors/shooter.h"
#include "actors/spikes.h"

namespace {
// The lambda captures nothing; T alone decides which class Tile::Make builds.
template <class T>
void Enter(const char* tileClass) {
    Tile::RegisterClass(tileClass,
                        [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<T>(map, def); });
}
}  // namespace

namespace Hazards {

void Register() {
    Enter<Runner>("Runner");
    Enter<Shooter>("Shooter");
    Enter<Bullet>("Bullet");
    Enter<Bird>("Bird");
    Enter<Mine>("Mine");
    Enter<Spike>("Spike");
    Enter<Spikes>("Spikes");
}

}  // namespace Hazards
