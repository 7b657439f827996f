#pragma once
// Shooter: a fixed enemy that fires a Bullet along its facing when it sees the character
// within SIGHT units with nothing solid between. A sighting starts a DELAY-frame cycle:
// the shoot animation at SHOOT_SCENE frames left, the bullet at FIRE frames left, and the
// next look once the cycle has run out (46 frames after the sighting). With the character
// dead the cycle stops at once. It is stomped like a runner, with the body box's offset
// as the threshold in both worlds.

#include "actors/actor.h"
#include "platform/physics_world.h"

class BoxCollider;
struct Collision;

class Shooter : public Actor {
public:
    static constexpr int DELAY = 45;
    static constexpr int SHOOT_SCENE = 40;
    static constexpr int FIRE = 25;
    static constexpr float SIGHT = 240;
    static constexpr int RESPAWN_DELAY = 6;

    Shooter(TileContext* map, const TileDef& def);
    void Built() override;

    void Main() override;
    void Shoot();
    void Hit(const Collision& c);
    void Death() override;
    void Reset() override;
    void Kill(bool pool) override;

    bool Hidden() const;
    std::string Scene(const char* action) const;  // action + world + facing

    Vec2 rayOffset{0, 0};
    float count = 0;  // frames left in the firing cycle
    std::optional<RaycastHit> cast;
    BoxCollider* bc = nullptr;
};
