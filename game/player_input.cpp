#include "game/player_input.h"

#include "platform/game_time.h"
#include "platform/input.h"
#include "util/rng.h"

PlayerInput::State PlayerInput::state;

void PlayerInput::Begin(const std::string& sceneName, const Replay* source) {
    state.run = Run{};
    state.run.replay = source && source->scene == sceneName ? source : nullptr;
    state.run.scene = sceneName;
    state.run.startFrame = Time::clock.frameCount;
    state.run.recording.scene = sceneName;
}

int64_t PlayerInput::Frame() { return Time::clock.frameCount - state.run.startFrame; }

TileDir PlayerInput::ReadLive() {
    TileDir d = TileDir::NONE;
    const float vertical = Input::GetAxisRaw("Vertical");
    const float horizontal = Input::GetAxisRaw("Horizontal");
    if (vertical > 0) d = TileDir::UP;
    else if (vertical < 0) d = TileDir::DOWN;
    else if (horizontal > 0) d = TileDir::RIGHT;
    else if (horizontal < 0) d = TileDir::LEFT;
    // Buttons in this order, each held one replacing the result so far. A button pressed
    // and released between two frame updates counts as held in this one, as keys do.
    const auto held = [](PadButton b) { return Input::GetPadButton(b) || Input::GetPadButtonDown(b); };
    if (held(PadButton::Y) || held(PadButton::LEFT_SHOULDER)) d = TileDir::UP;
    if (held(PadButton::A)) d = TileDir::DOWN;
    if (held(PadButton::X)) d = TileDir::LEFT;
    if (held(PadButton::B) || held(PadButton::RIGHT_SHOULDER)) d = TileDir::RIGHT;
    if (state.swipeReader) {
        const TileDir swipe = state.swipeReader();
        if (swipe != TileDir::NONE) d = swipe;
    }
    return d;
}

TileDir PlayerInput::Current() {
    const int64_t frame = Frame();
    if (frame == state.run.lastFrame) return state.run.last;
    state.run.lastFrame = frame;
    state.run.last = state.run.replay ? state.run.replay->InputAt(frame) : ReadLive();
    if (state.run.last != TileDir::NONE && state.keepRecording) state.run.recording.inputs[frame] = state.run.last;
    return state.run.last;
}

Replay PlayerInput::Recorded() {
    Replay out = state.run.recording;
    out.seed = Rng::stream.seed;
    out.scene = state.run.scene;
    out.end = Frame();
    return out;
}

void PlayerInput::Reset() { state = State{}; }
