#pragma once
// FrameSkip: the half-rate switch. While one exists, Yes() flips every frame update and the
// panels skip their step whenever it is set, so they run at half rate. No scene of the game
// carries one; a slow machine's build may add it with Create().

#include "platform/behaviour.h"

class SceneObject;

class FrameSkip : public Behaviour {
public:
    static bool Yes() { return state.yes; }
    static SceneObject* Host() { return state.host; }  // the switch's kept object, or null

    // A kept scene object "FrameSkip" with the switch, in scene.
    static FrameSkip* Create(class Scene& scene);

    void Start() override;
    void Update() override { state.yes = !state.yes; }

    static void Reset();  // no switch, not skipping

protected:
    void OnDetach() override;

private:
    // Process-wide: the one switch, kept across scene loads.
    struct State {
        bool yes = false;
        SceneObject* host = nullptr;
    };
    static State state;
};
