#include "gfx/fps.h"

#include "platform/game_time.h"

bool FPS::running = false;
int FPS::value = 0;
int FPS::frames = 0;
bool FPS::measured = false;

void FPS::Reset() {
    running = false;
    value = 0;
    frames = 0;
    measured = false;
}

double FPS::Now() const { return clock ? clock() : Time::clock.time; }

void FPS::Start() {
    frames = 0;
    running = true;
    secondStart = Now();
}

void FPS::Update() {
    if (!running) return;
    // A second that has ended is counted before this update, which opens the next.
    const double now = Now();
    if (now - secondStart >= 1) {
        value = frames;
        frames = 0;
        measured = true;
        // A long stall counts as one second; the next starts now.
        secondStart = now - secondStart < 2 ? secondStart + 1 : now;
    }
    frames += 1;
}

void FPS::OnDetach() {
    running = false;
    Behaviour::OnDetach();
}
