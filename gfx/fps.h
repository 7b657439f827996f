#pragma once
// FPS: the frame-rate counter of the debug line, a part of the scene's "FPS" object. Each
// frame update counts one; every second the value becomes the count of the second just
// ended. The second is the engine's scaled time unless a clock is given (the desktop gives
// the wall clock, so the line shows the rate the player sees; a paused game's scaled time
// stands still and the value holds). The value is 0 until the first second has passed
// (see Measured()).

#include <functional>

#include "platform/behaviour.h"

class Scene;

class FPS : public Behaviour {
public:
    static constexpr const char* OBJECT = "FPS";
    // The scene's counter, or null.
    static const FPS* In(const Scene& scene);

    // Seconds from any start; empty: the engine's scaled time.
    std::function<double()> clock;

    bool Running() const { return running; }  // counting (started, not gone)
    int Value() const { return value; }       // frame updates in the last whole second
    // Whether a whole second has been measured since the counter started.
    bool Measured() const { return measured; }

    void Start() override;
    void Update() override;

protected:
    void OnDetach() override;

private:
    double Now() const;
    double secondStart = 0;
    bool running = false;
    int value = 0;
    int frames = 0;  // frame updates so far in this second
    bool measured = false;
};
