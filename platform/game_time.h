#pragma once
// Game time: 30 frame updates per second, two fixed physics steps of 1/60 s in each at
// time scale 1. Time is counted in frames, never read from a clock.

#include <cstdint>

class Time {
public:
    static constexpr int FRAMES_PER_SECOND = 30;
    static constexpr float FRAME_SECONDS = 1.0f / FRAMES_PER_SECOND;
    // Two 1/60 s steps per 30 Hz frame keep Box2D at the step it is tuned for.
    static constexpr int PHYSICS_STEPS_PER_FRAME = 2;
    static constexpr float FIXED_STEP = FRAME_SECONDS / PHYSICS_STEPS_PER_FRAME;

    // The wall-clock pacing of a windowed run, set by the game's start-up: frames per second
    // and the vertical blanks each frame waits for. A frame rate of 0 (nothing set): the
    // frames run as fast as they come.
    struct Pacing {
        int targetFrameRate = 0;
        int vSyncCount = 0;
    };
    // The engine clock: one per process, as every frame update of every scene counts on it,
    // with the pacing a window runs it at.
    class Clock {
    public:
        float timeScale = 1;     // 0 stops the fixed steps and scaled time; updates go on
        int64_t frameCount = 0;  // frame updates run so far
        double time = 0;         // scaled seconds so far
        Pacing pacing;

    private:
        friend class Time;
        double stepClock = 0;  // scaled time not yet covered by fixed steps
    };
    static Clock clock;

    static float DeltaTime() { return FRAME_SECONDS * clock.timeScale; }
    // The number of fixed steps the next frame runs, and advances the step clock.
    static int TakeFixedSteps();
    static void Reset() { clock = Clock{}; }
};
