#pragma once
// Bat: a path follower the character kills by landing on it (or by swapping through it)
// and dies by touching otherwise. A killed bat is only hidden: it stays on its path
// unseen, marked dead in its chunk for this life, and comes back in the next life.
// Walker: a bat with the walker's drawings (it walks a floor path); never tallied for the
// kill achievements, but counted as a kill.

#include <string>

#include "actors/path_actor.h"

class Collider;

class Bat : public PathActor {
public:
    // The character's feet count as above the bat when they are less than this far below
    // its origin on its world's side.
    static constexpr float STOMP_MARGIN = 4;
    static constexpr int RESPAWN_SHOW_DELAY = 6;  // frames before the respawned bat shows

    Bat(TileContext* map, const TileDef& def);
    void Built() override;

    void Main() override;
    // The character touched the bat: a stomp (the bat dies, the character bounces) or the
    // character's death.
    void Hit(Collider& c);
    void Death() override;
    void Reset() override;
    void Kill(bool pool) override;

    // Whether a character of world w at local height playerY (its feet), swapping or not,
    // wins against a bat at height batY.
    static bool CharacterWins(bool swapping, TileWorld w, float playerY, float batY);

protected:
    // The catalogue's scene dictionary of this kind.
    virtual const char* ScenesName() const { return "batScenes"; }
    // Shows "idle" + world + facing (again, when force).
    void ShowIdle(bool force);

private:
    TileDir shownFacing = TileDir::NONE;
};

class Walker : public Bat {
public:
    using Bat::Bat;

protected:
    const char* ScenesName() const override { return "walkerScenes"; }
};
