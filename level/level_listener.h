#pragma once
// LevelListener: what the live level tells the game it belongs to and asks of it, in the
// manner of a physics engine's contact listener. The game's owner implements it and hands
// it to the Map, which hands it on to every tile (through the tile's map); it must outlive
// the map. Every call has a do-nothing default, so a level without a game runs on.

#include "platform/math_types.h"

class Tile;

class LevelListener {
public:
    virtual ~LevelListener() = default;

    // The checkpoint tile of a "Player"/"PlayerGo" cell was made: the character's start.
    virtual void PlayerStart(Tile& /*checkpoint*/) {}
    // Where the character is (its local position under the level's anchor); false without one.
    virtual bool PlayerPosition(Vec3& /*localPosition*/) const { return false; }

    // The area cells: camera pushes ("CamPushUp", "CamPushDown", cleared on leaving) and
    // the tutorial panels ("Tutorial0".."Tutorial5", killed on leaving).
    virtual void PushUp() {}
    virtual void PushDown() {}
    virtual void PushClear() {}
    virtual void Tutorial(int /*n*/) {}
    virtual void KillTutorial() {}
};
