/*
 * Places an actor on the entity layer and decides whether a probed collider is solid to it, from
 * its trigger flag, its tile's effector direction and the horizontal distance between the two
 * tiles.
 */
#include "actors/actor.h"

#include <cmath>

#include "platform/collider.h"
#include "platform/scene_object.h"

Actor::Actor(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {
    facing = flippedX ? TileDir::RIGHT : TileDir::LEFT;
}

bool Actor::IsBumpCollision(const Collider* c) const {
    if (!c || c->IsTrigger()) return false;
    const Tile* t = map ? map->TileOf(c) : nullptr;
    if (!t) return true;
    if (t->effectorDir == TileDir::NONE) return true;
    if (t->effectorDir != FLIP_DIR[facing]) return false;
    if (!t->transform || !transform) return false;
    const float dx = std::fabs(t->transform->LocalPosition().x - transform->LocalPosition().x);
    // Both bounds are exclusive: with bumpEffectorDist at 8, a distance of 8.2 counts and 8.5 does
    // not.
    return dx > bumpEffectorDist - 0.5f && dx < bumpEffectorDist + 0.5f;
}
