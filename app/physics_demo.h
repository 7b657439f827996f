#pragma once
// The engine's visible proof, "physics-demo": boxes of both worlds falling on their floors
// and one-way ledges. Reached only with --scene physics-demo; not part of the game's flow.

inline constexpr const char* PHYSICS_DEMO_SCENE = "physics-demo";

// Registers the scene with the scene registry.
void RegisterPhysicsDemo();
