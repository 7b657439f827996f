#pragma once
// Portal: a gate wired (by a chunk connection) to another portal of its chunk, in the same
// or the other world. The character that walks through it, past its centre, is placed at
// the wired portal at the same offset (turned over for the other world) while the camera
// pans there and the game waits. ON or OFF by its name ("Off": off until a wired switch is
// on) and by the switches wired to it.

#include <string>

#include "actors/actor.h"

class BoxCollider;

class Portal : public Actor {
public:
    enum class State { ON = 0, OFF = 1 };
    static constexpr int PAN_FRAMES = 30;

    Portal(TileContext* map, const TileDef& def);
    void Built() override;

    // The hit box and the character's body box overlap (touching counts).
    bool HitBoxMeetsPlayer() const;
    void Main() override;
    void Reset() override;
    // A wired switch flipped: the state changes over, shown with its change scene when
    // animate is set.
    void SwitchToggle(bool animate) override;
    // The state a wired switch set to on asks for.
    void SwitchState(bool on) override;
    void Kill(bool pool) override;
    // Whether the portal's name makes it OFF until a switch is on.
    bool OffByName() const { return name.find("Off") != std::string::npos; }

    Vec3 top{0, 8, 0}, bottom{0, -40, 0};  // the two ends, relative to the position
    State state = State::ON;
    BoxCollider* hitBox = nullptr;
    TileDir activeSide = TileDir::NONE;  // the side the character came in from; NONE outside
    World targetWorld = World::A;
    Pos targetPos;
    bool hasTarget = false;
    std::string targetScene;  // the character's animation while it is hidden

private:
    void FindTarget();
    void Pass();
    void ShowState(bool animate);
};
