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
    // The box that throws: the sprite's width by BOX_HEIGHT, sunk into the floor so that
    // its top stands BOX_RISE above it. The character's feet walk onto that low edge from
    // above (a taller box would be a wall it bumps into).
    static constexpr float BOX_HEIGHT = 20;
    static constexpr float BOX_RISE = 1;
    static constexpr float HALF_CELL = 8;
    static constexpr float B_LIFT = 16;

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
