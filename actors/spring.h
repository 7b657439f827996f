#pragma once
// Spring: throws the character up when it comes down onto it from its world's side. The
// collision waits in a buffer until it is judged: at once when the character walks or
// falls onto it, or, when the character was sinking into a swap, once that swap has
// bounced back (the character is then standing on the spring again).

#include <optional>

#include "level/tile.h"
#include "platform/contact_events.h"

class Spring : public Tile {
public:
    // The box the character stands on: the sprite's width by this height, this far below
    // the cell's centre (towards the floor).
    static constexpr float BOX_HEIGHT = 20;
    static constexpr float BOX_DROP = 6;

    Spring(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(const Collision& collision);
    // Judges the kept collision: a boost when the character came from its world's side.
    // The buffer is empty afterwards in every case.
    void BoostBuffer();
    void Kill(bool pool) override;

    std::optional<Collision> collisionBuffer;
    BoxCollider* box = nullptr;
};
