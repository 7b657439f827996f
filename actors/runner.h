#pragma once
// Runner: a ground enemy that waits, on screen, until it sees the character ahead within
// SIGHT units with nothing solid between, then charges at SPEED under its world's gravity,
// turning at walls and the map's ends and opening flaps it runs through. Spikes kill it;
// the character kills it by landing on it (or swapping through it), and dies touching it
// otherwise. A runner that has charged is not collected with its columns: it lives on
// until it leaves the view widened by the view's width.

#include "actors/actor.h"
#include "platform/physics_world.h"

class BoxCollider;
struct Collision;

class Runner : public Actor {
public:
    static constexpr float SPEED = 100;   // units per second
    static constexpr float SIGHT = 240;   // length of the sight ray
    static constexpr float STOMP_K = 0.3f;  // of the height: the stomp threshold in world B
    static constexpr int RESPAWN_DELAY = 6;

    Runner(TileContext* map, const TileDef& def);
    void Built() override;

    void Main() override;
    void DetectBump();
    void Hit(const Collision& c);
    void Death() override;
    void Reset() override;
    void GarbageCollect(bool pool) override;
    void Kill(bool pool) override;

    bool Hidden() const;
    // "idle", "run" or "die" + world + facing.
    std::string Scene(const char* action) const;

    Vec2 rayOffset{0, 0};
    std::optional<RaycastHit> cast;
    bool running = false;
    bool travelled = false;
    TileDir startFacing = TileDir::LEFT;
    float width = 0, height = 0;
    Vec2 topLeft{0, 0}, bottomRight{0, 0};
    Vec2 testLeft{0, 0}, testRight{0, 0}, testBox{0, 0};
    SceneObject* look = nullptr;  // the drawing, on a child over the body

private:
    void Respawn();
    void ResetBody();
    // The drawing's centre: where the effects play.
    Vec3 LookCentre() const;
};
