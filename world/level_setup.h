#pragma once
// What every scene with a live level needs before its first tile: the object pool with its
// anchors (idle parts under "poolAnchor", live tiles under "level"), the catalogue, the
// per-world layer and mask tables, and the space tiles' class.

class Recycler;
class Scene;

// Builds them in the scene, in that order; the pool it made.
Recycler* SetUpLevelScene(Scene& scene);

// Forgets what a level leaves in the process: the chain, the pool, the tile classes and
// layer tables, the catalogue and the origin offset. For tests and benchmarks that build
// one level after another.
void ResetLevelStatics();
