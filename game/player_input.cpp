#include "game/player_input.h"

#include "game/assists.h"
#include "game/input_bindings.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "util/rng.h"

PlayerInput::State PlayerInput::state;

void PlayerInput::Begin(const std::string& sceneName, const Replay* source) {
    // A fresh Run sets lastFrame to -1, so the first read at frame 0 is not taken for a repeat.
    // The swipe reader and the recording switch lie outside Run and survive.
    state.run = Run{};
    // Only the pointer is kept, so the replay must outlive the run.
    state.run.replay = source && source->scene == sceneName ? source : nullptr;
    state.run.scene = sceneName;
    state.run.startFrame = Time::clock.frameCount;
    state.run.recording.scene = sceneName;
}

int64_t PlayerInput::Frame() { return Time::clock.frameCount - state.run.startFrame; }

TileDir PlayerInput::ReadFixed(TileWorld world, TileDir facing, bool waiting) {
    using Action = InputBindings::Action;
    // Away from the other world jumps, towards it swaps, against the facing turns.
    const bool b = world == TileWorld::B;
    TileDir d = TileDir::NONE;
    if (InputBindings::Held(Action::JUMP)) d = b ? TileDir::DOWN : TileDir::UP;
    if (InputBindings::Held(Action::SWAP)) d = b ? TileDir::UP : TileDir::DOWN;
    if (InputBindings::Held(Action::TURN)) d = facing == TileDir::LEFT ? TileDir::RIGHT : TileDir::LEFT;
    if (waiting && d != TileDir::NONE) d = facing == TileDir::LEFT ? TileDir::LEFT : TileDir::RIGHT;
    return d;
}

TileDir PlayerInput::ReadLive(TileWorld world, TileDir facing, bool waiting) {
    using Action = InputBindings::Action;
    if (Assists::Get().fixedButtons) {
        TileDir d = ReadFixed(world, facing, waiting);
        if (state.swipeReader) {
            const TileDir swipe = state.swipeReader();
            if (swipe != TileDir::NONE) d = swipe;
        }
        return d;
    }
    // The axes: the bound keys and the d-pad, else the left stick.
    const auto padDir = [](PadButton b) { return Input::GetPadButton(b) || Input::GetPadButtonDown(b); };
    const auto axis = [&](Action plus, PadButton plusPad, Action minus, PadButton minusPad, float stick) {
        const int digital = int(InputBindings::KeyHeld(plus) || padDir(plusPad)) -
                            int(InputBindings::KeyHeld(minus) || padDir(minusPad));
        return digital != 0 ? float(digital) : stick;
    };
    const Vec2 stick = Input::PadStick();
    const float vertical = axis(Action::JUMP_UP, PadButton::DPAD_UP, Action::JUMP_DOWN, PadButton::DPAD_DOWN, stick.y);
    const float horizontal = axis(Action::RIGHT, PadButton::DPAD_RIGHT, Action::LEFT, PadButton::DPAD_LEFT, stick.x);
    TileDir d = TileDir::NONE;
    if (vertical > 0) d = TileDir::UP;
    else if (vertical < 0) d = TileDir::DOWN;
    else if (horizontal > 0) d = TileDir::RIGHT;
    else if (horizontal < 0) d = TileDir::LEFT;
    // The bound pad buttons in this order, each held one replacing the result so far. A
    // button pressed and released between two frame updates counts as held in this one.
    if (InputBindings::PadHeld(Action::JUMP_UP)) d = TileDir::UP;
    if (InputBindings::PadHeld(Action::JUMP_DOWN)) d = TileDir::DOWN;
    if (InputBindings::PadHeld(Action::LEFT)) d = TileDir::LEFT;
    if (InputBindings::PadHeld(Action::RIGHT)) d = TileDir::RIGHT;
    if (state.swipeReader) {
        const TileDir swipe = state.swipeReader();
        if (swipe != TileDir::NONE) d = swipe;
    }
    return d;
}

TileDir PlayerInput::Current(TileWorld world, TileDir facing, bool waiting) {
    const int64_t frame = Frame();
    if (frame == state.run.lastFrame) return state.run.last;
    state.run.lastFrame = frame;
    // A replay without directions is driven by the keys and buttons it presses, read as a
    // live game reads them (so a fixed-button run can be written by hand).
    const Replay* replay = state.run.replay;
    state.run.last = replay && !replay->inputs.empty() ? replay->InputAt(frame) : ReadLive(world, facing, waiting);
    if (state.guide) {
        if (state.run.last != TileDir::NONE) {
            Log("the player takes over from the guide at frame update %lld", (long long)frame);
            state.guide.reset();
        } else {
            state.run.last = state.guide->InputAt(frame - state.guideFrom);
        }
    }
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

void PlayerInput::Guide(std::shared_ptr<const Replay> route, int64_t from) {
    state.guide = std::move(route);
    state.guideFrom = from;
}

// Drops the swipe reader too, and turns recording back on.
void PlayerInput::Reset() { state = State{}; }
