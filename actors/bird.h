#pragma once
// Bird: a harmless background bird. It rests until the character comes within DIST units
// on both axes in its world (or rises into its world during a swap), then flies off up and
// away (to the left, or to the right when its cell is mirrored) and is gone once off
// screen. A take-off queues "flap" only when 40 to 69 frames have passed since the last
// "flap" of the game, so a flock lifting together flaps once.

#include <memory>

#include "actors/actor.h"

class AnimMove;

class Bird : public Actor {
public:
    static constexpr float DIST = 40;
    static constexpr float OFF_SCREEN_BORDER = 20;
    static constexpr int SFX_GAP = 40;        // frames, at least
    static constexpr int SFX_GAP_SPREAD = 30;  // plus 0 to 29

    Bird(TileContext* map, const TileDef& def);
    ~Bird() override;
    void Built() override;

    void Main() override;
    void GarbageCollect(bool pool) override;
    void Kill(bool pool) override;

    bool resting = true;
    std::unique_ptr<AnimMove> animMove;  // the flight, stepped with the bird

private:
    void TakeOff();
};
