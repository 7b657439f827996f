#include "gfx/fps.h"

#include "platform/game_time.h"

FPS::State FPS::state;

void FPS::Reset() { state = State{}; }

double FPS::Now() const { return clock ? clock() : Time::clock.time; }

void FPS::Start() {
    state.frames = 0;
    state.running = true;
    secondStart = Now();
}

void FPS::Update() {
    if (!state.running) return;
    // A second that has ended is counted before this update, which opens the next.
    const double now = Now();
    if (now - secondStart >= 1) {
        state.value = state.frames;
        state.frames = 0;
        state.measured = true;
        // A long stall counts as one second; the next starts now.
        secondStart = now - secondStart < 2 ? secondStart + 1 : now;
    }
    state.frames += 1;
}

void FPS::OnDetach() {
    state.running = false;
    Behaviour::OnDetach();
}
