#pragma once
// The 32 named physics layers, the 32 x 32 collision matrix and the world's settings,
// read from a data file (assets/Physics/layers.xml) once at start-up.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/math_types.h"

struct PhysicsSettings {
    Vec2 gravity{0, -156.96f};  // world units per second squared (9.81 m/s^2)
    int velocityIterations = 8;
    int positionIterations = 3;
    PhysicsMaterial defaultMaterial;
};

class CollisionLayers {
public:
    // Reads the file; on any error logs one line naming the file (and line) and keeps the
    // layers read so far or the defaults. False on error.
    static bool Load(const std::string& path);
    static bool LoadText(const std::string& text, const std::string& fileName);

    static int NameToLayer(const std::string& name);  // -1 when no layer has that name
    static const std::string& LayerToName(int layer);  // empty for an unnamed layer
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static uint32_t GetMask(const std::vector<std::string>& names);
    // The mask of the layers named in a space-separated list ("tileA floorA").
    static uint32_t MaskOf(const std::string& names);

    static bool Collides(int layerA, int layerB);
    static uint32_t CollisionMask(int layer);  // the layers that layer collides with
    static void SetCollides(int layerA, int layerB, bool collide);

    static const PhysicsSettings& Settings();
    static void SetSettings(const PhysicsSettings& settings);

    // Start-of-process state: layer 0 "Default", every pair colliding, default settings.
    static void Reset();
};
