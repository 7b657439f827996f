#pragma once
// PlayerStats: the part on the player's object. Holds the tuning values (read from the
// template's Tuning part, defaults below), the movement state the camera and HUD read,
// the physics parts, and routes the contacts of the player's colliders through the tables
// of the player's map to the level objects that registered them.

#include "platform/behaviour.h"
#include "platform/math_types.h"

class BoxCollider;
class CircleCollider;
class TileContext;
class Player;
class RigidBody;
class SpriteRenderer;
class Tuning;

class PlayerStats : public Behaviour {
public:
    static constexpr const char* KIND = "PlayerStats";
    const char* KindName() const override { return KIND; }

    // Tuning values from t (null: the defaults); out-of-range values are logged.
    void ReadTuning(const Tuning* t);

    void OnTriggerEnter(Collider& self, Collider& other) override;
    void OnTriggerStay(Collider& self, Collider& other) override;
    void OnTriggerExit(Collider& self, Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    int state = 0;
    float speed = 0;
    float onFloor = 0;
    bool canSwap = false;
    int turnAroundCount = -8;
    int turnStopCount = 0;
    bool turnStop = false;
    bool hipCollision = false, toeCollision = false;

    float baseSpeed = 70;
    float jumpSpeed = 150;
    float speedAcc = 25;
    float springRatio = 1.5f;
    float swapSpeed = 16;
    int pipeSpeed = 8;
    float onFloorGrace = 2;
    float minSwapFailDist = 10;
    float swapBoostY = 50;
    Vec2 cameraWalk{0.2f, 0.1f}, cameraJump{0.2f, 0.1f}, cameraFall{0.2f, -0.1f}, cameraSwap{0.2f, 0};
    float cameraAdjustSpeed = 2;
    Vec2 cameraLook{0, 0};

    CircleCollider* leftWheel = nullptr;
    CircleCollider* rightWheel = nullptr;
    BoxCollider* bodyBox = nullptr;
    RigidBody* rigidBody = nullptr;
    SpriteRenderer* arrows = nullptr;  // the stop arrows over the head (child "arrows")
    Player* player = nullptr;
    TileContext* map = nullptr;  // the player's map, whose tables receive the contacts
};
