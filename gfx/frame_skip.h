#pragma once
// FrameSkip: the half-rate switch. While one is in the scene, its Yes() flips every frame
// update and the panels skip their step whenever it is set, so they run at half rate. No
// scene of the game carries one; a slow machine's build may add it with Create().

#include "platform/behaviour.h"

class Scene;

class FrameSkip : public Behaviour {
public:
    // A kept scene object "FrameSkip" with the switch, in scene.
    static FrameSkip* Create(Scene& scene);
    // Whether the scene's switch is set this update (false without a switch).
    static bool Yes(const Scene& scene);

    void Start() override;
    void Update() override { yes = !yes; }

private:
    bool yes = false;
};
