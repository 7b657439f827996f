#pragma once
// What every scene with a live level needs before its first tile: the object pool with its
// anchors (idle parts under "poolAnchor", live tiles under "level"), the catalogue, the
// per-world layer and mask tables, and the space tiles' class.

class Recycler;
class Scene;

// Builds them in the scene, in that order; the pool it made.
Recycler* SetUpLevelScene(Scene& scene);

// Everything a level keeps in the process back to a fresh process's state, in layer order:
// the engine's (ResetPlatformProcessState), the random stream, the chunk records and their
// source, the origin shift, the sound manager, the pool, the effect count, the view and
// camera measures, the tile classes and the layer tables (the catalogue is the scene's and
// goes with it). For tests, benchmarks and replays that build one level after another; the
// game itself never calls it.
void ResetLevelProcessState();
