#pragma once
// FPS: the frame-rate counter of the debug line. Each frame update counts one; every second
// `value` becomes the count of the second just ended. The second is the engine's scaled
// time unless a clock is given (the desktop gives the wall clock, so the line shows the
// rate the player sees; a paused game's scaled time stands still and the value holds).
// `value` is 0 until the first second has passed (see Measured()).

#include <functional>

#include "platform/behaviour.h"

class FPS : public Behaviour {
public:
    static bool running;  // a counter is counting
    static int value;     // frame updates in the last whole second
    static int frames;    // frame updates so far in this second

    // Seconds from any start; empty: the engine's scaled time.
    std::function<double()> clock;

    // Whether a whole second has been measured since the counter started.
    static bool Measured() { return measured; }
    static void Reset();  // not running, nothing counted

    void Start() override;
    void Update() override;

protected:
    void OnDetach() override;

private:
    double Now() const;
    static bool measured;
    double secondStart = 0;
};
