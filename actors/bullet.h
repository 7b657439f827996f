#pragma once
// Bullet: what a Shooter fires, made by the tile factory ("Bullet") and then assigned to
// its shooter. It flies SPEED units a frame along the shooter's facing; a flap that opens
// its way lets it through (and opens once it is past the flap's centre); any other solid
// bursts it. Touching the character kills it. It lives at least ALIVE_DELAY + 1 frames,
// then until it leaves the view widened by OFF_SCREEN_BORDER.

#include "actors/actor.h"

class CircleCollider;
class Shooter;

class Bullet : public Actor {
public:
    static constexpr int ALIVE_DELAY = 30;
    static constexpr float SPEED = 4;  // units per frame update
    static constexpr float RADIUS = 7;
    static constexpr float OFF_SCREEN_BORDER = 32;

    Bullet(TileContext* map, const TileDef& def);
    void Built() override;

    // Only the first call counts: from then on the bullet belongs to s.
    void Assign(Shooter* s, World w, TileDir facing);
    void Main() override;
    void Hit(Collider& c);
    void Death() override;
    void Kill(bool pool) override;

    Vec3 speed{0, 0, 0};
    CircleCollider* circle = nullptr;
    Shooter* shooter = nullptr;  // only while assigning; the shooter may go first
    int aliveCount = ALIVE_DELAY;

private:
    const Collider* shooterCollider = nullptr;  // compared, never read
    // Whether the colliders under the bullet stop it (opening the flaps it passes).
    bool Blocked();
};
