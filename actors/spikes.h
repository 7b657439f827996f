#pragma once
// The spike hazards, which kill the character through their triggers and runners through
// KILL_RUNNER:
// - Spike ("SpikeA", "SpikeB"): one spike standing in its cell, the template's trigger.
// - Spikes ("Spikes", "SpikesLeft", "SpikesRight"): a strip of spikes set into a floor
//   cell; a floor itself, with a small sensor on its surface and, for the end cells, the
//   base piece beside it. Every strip animates in step with the game's frame count.

#include "level/tile.h"

class BoxCollider;

class Spike : public Tile {
public:
    Spike(TileContext* map, const TileDef& def);
    void Built() override;
    void Hit(Collider& c);
    void Kill(bool pool) override;
};

class Spikes : public Tile {
public:
    static constexpr Vec2 SENSOR_SIZE{8, 4};

    Spikes(TileContext* map, const TileDef& def);
    void Built() override;
    void Hit(Collider& c);
    void Kill(bool pool) override;

    BoxCollider* sensor = nullptr;
    SceneObject* sensorHolder = nullptr;  // the strip's drawing, at the floor's surface
    Anim* leftAnim = nullptr;
    Anim* rightAnim = nullptr;

private:
    // A side piece at v with the scene, in step with the strip.
    Anim* AddPiece(Vec3 v, const char* pieceName, const char* scene, int frame);
};
