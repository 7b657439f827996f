#pragma once
// FPS: the frame-rate counter of the debug line. Each frame update counts one; every second
// the value becomes the count of the second just ended. The second is the engine's scaled
// time unless a clock is given (the desktop gives the wall clock, so the line shows the
// rate the player sees; a paused game's scaled time stands still and the value holds).
// The value is 0 until the first second has passed (see Measured()).

#include <functional>

#include "platform/behaviour.h"

class FPS : public Behaviour {
public:
    static bool Running() { return state.running; }  // a counter is counting
    static int Value() { return state.value; }       // frame updates in the last whole second

    // Seconds from any start; empty: the engine's scaled time.
    std::function<double()> clock;

    // Whether a whole second has been measured since the counter started.
    static bool Measured() { return state.measured; }
    static void Reset();  // not running, nothing counted

    void Start() override;
    void Update() override;

protected:
    void OnDetach() override;

private:
    double Now() const;
    // Process-wide: the counter of the running scene, read by the debug line.
    struct State {
        bool running = false;
        int value = 0;   // frame updates in the last whole second
        int frames = 0;  // frame updates so far in this second
        bool measured = false;
    };
    static State state;
    double secondStart = 0;
};
