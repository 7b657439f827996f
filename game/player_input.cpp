#include "game/player_input.h"

#include "platform/game_time.h"
#include "platform/input.h"
#include "util/rng.h"

std::function<TileDir()> PlayerInput::swipeReader;
PlayerInput::Run PlayerInput::run;
bool PlayerInput::keepRecording = true;

void PlayerInput::Begin(const std::string& sceneName, const Replay* source) {
    run = Run{};
    run.replay = source && source->scene == sceneName ? source : nullptr;
    run.scene = sceneName;
    run.startFrame = Time::frameCount;
    run.recording.scene = sceneName;
}

int64_t PlayerInput::Frame() { return Time::frameCount - run.startFrame; }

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
    if (swipeReader) {
        const TileDir swipe = swipeReader();
        if (swipe != TileDir::NONE) d = swipe;
    }
    return d;
}

TileDir PlayerInput::Current() {
    const int64_t frame = Frame();
    if (frame == run.lastFrame) return run.last;
    run.lastFrame = frame;
    run.last = run.replay ? run.replay->InputAt(frame) : ReadLive();
    if (run.last != TileDir::NONE && keepRecording) run.recording.inputs[frame] = run.last;
    return run.last;
}

Replay PlayerInput::Recorded() {
    Replay out = run.recording;
    out.seed = Rng::seed;
    out.scene = run.scene;
    out.end = Frame();
    return out;
}

void PlayerInput::Reset() {
    swipeReader = nullptr;
    run = Run{};
    keepRecording = true;
}
