#pragma once
// FrameSkip: the half-rate switch. While one exists, `yes` flips every frame update and the
// panels skip their step whenever it is set, so they run at half rate. No scene of the game
// carries one; a slow machine's build may add it with Create().

#include "platform/behaviour.h"

class SceneObject;

class FrameSkip : public Behaviour {
public:
    static bool yes;
    static SceneObject* host;

    // A kept scene object "FrameSkip" with the switch, in scene.
    static FrameSkip* Create(class Scene& scene);

    void Start() override;
    void Update() override { yes = !yes; }

    static void Reset();  // no switch, not skipping

protected:
    void OnDetach() override;
};
