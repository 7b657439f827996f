#pragma once
// Door: a sliding barrier six cells tall, opened and closed by the switches wired to its
// cell. While it slides the barrier grows or shrinks 5 units per animation frame from its
// fixed edge; a door toggled half way reverses from the matching frame of the other
// animation, so the barrier never jumps. A door named "...Closed" is closed while none
// of its switches is on, any other door open.

#include <string>

#include "actors/actor.h"

class BoxCollider;

class Door : public Actor {
public:
    enum class State { OPEN = 0, CLOSED = 1, OPENING = 2, CLOSING = 3 };

    static constexpr float SIZE_STEP = 5;
    static constexpr float OFFSET_STEP = 2.5f;
    static constexpr float HEIGHT = 96;
    static constexpr float MIN_HEIGHT = 0.5f;  // a lower barrier is switched off
    // The barrier's vertical offset when closed, per world.
    static float Offset(World w) { return w == World::B ? -40.f : -72.f; }
    static const char* StateStr(State s);

    Door(TileContext* map, const TileDef& def);
    void Built() override;

    void Main() override;
    // Sizes and places the barrier by the animation and the state.
    void UpdateBarrier();
    void SwitchToggle(bool animate) override;
    void Reset() override;
    void Kill(bool pool) override;

    // The state a door of this name has while none of its switches is on.
    State DefaultState() const;

    State state = State::OPEN;
    State destState = State::OPEN;
    BoxCollider* barrier = nullptr;
    float offset = 0;

private:
    void Play(const char* prefix, int startFrame = -1);
    void SetBarrier(float height, float y);
    int FrameIndex() const;
    int SceneFrames(const char* prefix) const;  // the world-A animation's frame count
};
