/*
 * Drives a sliding door from its switches and fits its collision box to the animation frame being
 * shown. Built picks the resting state, SwitchToggle starts or reverses a slide, and Main refits
 * the box while state is OPENING or CLOSING. No method here sets state back to OPEN or CLOSED once
 * a slide ends, so the scene's name tells whether the door is still moving.
 */
#include "actors/door.h"

#include <algorithm>
#include <vector>

#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/scene_object.h"

const char* Door::StateStr(State s) {
    switch (s) {
        case State::CLOSED: return "closed";
        case State::OPENING: return "opening";
        case State::CLOSING: return "closing";
        case State::OPEN: break;
    }
    return "open";
}

Door::Door(TileContext* m, const TileDef& def) : Actor(m, def) {}

Door::State Door::DefaultState() const {
    // "Closed" may stand anywhere in the name, not just at its end.
    return name.find("Closed") != std::string::npos ? State::CLOSED : State::OPEN;
}

void Door::Built() {
    prop |= TileProp::PUFFS;
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("doorScenes"), std::string(StateStr(state)) + WorldString(world),
                            false, 0, true);
    }
    if (gameObject) {
        // The barrier is the taller of the template's boxes (the later one on a tie).
        std::vector<BoxCollider*> boxes;
        gameObject->GetAll(boxes);
        for (BoxCollider* b : boxes) {
            if (!barrier || b->Size().y >= barrier->Size().y) barrier = b;
        }
        collider = barrier;
        if (barrier && map) map->RegisterCollider(barrier, this);
    }
    offset = Offset(world);
    const bool on = map && map->GetSwitchSetting(*this);
    // An active switch inverts the default: a "Closed" door starts open, and any other door starts
    // closed.
    const bool closed = (DefaultState() == State::CLOSED) != on;
    state = destState = closed ? State::CLOSED : State::OPEN;
    if (closed) {
        Play("closed");  // the barrier keeps the template's size
    } else {
        // The scene must be set first, because UpdateBarrier recognises an open door by its scene
        // name.
        Play("open");
        UpdateBarrier();
    }
    if (map) map->AddActor(this);
}

void Door::Play(const char* prefix, int startFrame) {
    if (!anim) return;
    anim->SetScene(std::string(prefix) + WorldString(world));
    // A negative start leaves the scene where SetScene put it, and one past the end is held at the
    // last frame.
    if (startFrame >= 0 && anim->scene && anim->scene->FrameCount() > 0) {
        anim->SetFrame(float(std::min(startFrame, anim->scene->FrameCount() - 1)));
    }
}

int Door::FrameIndex() const { return anim ? std::max(0, int(anim->frame)) : 0; }

// A missing scene counts as 0 frames. A reversal then asks for a start of 0 or less, which Play
// handles.
int Door::SceneFrames(const char* prefix) const {
    if (!anim || !anim->scenes) return 0;
    const auto it = anim->scenes->find(std::string(prefix) + "A");
    return it == anim->scenes->end() || !it->second ? 0 : it->second->FrameCount();
}

void Door::UpdateBarrier() {
    if (!barrier || !anim) return;
    const float s = float(WORLD_SCALE[world]);
    const std::string& scene = anim->name;
    const std::string w = WorldString(world);
    const float frame = float(FrameIndex());
    // Resting scenes are tested before the state, so a finished slide gets its exact final size
    // although state still says OPENING or CLOSING.
    if (scene == "open" + w) {
        SetBarrier(0, offset + 48 * s);
    } else if (scene == "closed" + w) {
        SetBarrier(HEIGHT, offset);
    } else if (state == State::CLOSING) {
        // Past the last drawing the barrier rests at its full height until "closed" plays.
        const float n = float(anim->scene ? anim->scene->FrameCount() : 0);
        const float grown = std::min(HEIGHT, (frame + 1) * SIZE_STEP);
        // The offset moves half as much as the height, which keeps one edge still. In a closing
        // scene of 20 frames, frame 3 gives height 20 and a shift of 40 * s; frame 19 gives 96 and
        // no shift.
        SetBarrier(grown, offset + s * std::max(0.f, n - (frame + 1)) * OFFSET_STEP);
    } else if (state == State::OPENING) {
        // Frame 3 gives height 81 and a shift of 7.5 * s; by frame 20 the limits hold them at 0
        // and 48 * s.
        SetBarrier(std::max(0.f, HEIGHT - frame * SIZE_STEP), offset + std::min(frame * OFFSET_STEP, 48.f) * s);
    }
}

void Door::SetBarrier(float height, float y) {
    barrier->SetSize(Vec2(barrier->Size().x, height));
    barrier->SetOffset(Vec2(barrier->Offset().x, y));
    // An open door's barrier has no height: it is switched off rather than made a box
    // too thin to act.
    barrier->SetEnabled(height >= MIN_HEIGHT);
}

void Door::Main() {
    if (state == State::OPENING || state == State::CLOSING) UpdateBarrier();
}

void Door::SwitchToggle(bool animate) {
    const std::string w = WorldString(world);
    const bool sliding = anim && (anim->name == "opening" + w || anim->name == "closing" + w);
    if (state == State::OPENING && sliding) {
        // With 20 opening frames, a door at frame 6 starts closing at frame 14. The current frame
        // is read before Play changes the scene.
        Play("closing", SceneFrames("opening") - FrameIndex());
        state = State::CLOSING;
        destState = State::CLOSED;
    } else if (state == State::OPENING || state == State::OPEN) {
        Play("closing");
        state = State::CLOSING;
        destState = State::CLOSED;
    } else if (state == State::CLOSING && sliding) {
        Play("opening", SceneFrames("closing") - FrameIndex());
        state = State::OPENING;
        destState = State::OPEN;
    } else {
        Play("opening");
        state = State::OPENING;
        destState = State::OPEN;
    }
    if (animate) SoundManager::QueueSound("door");
}

void Door::Reset() {
    const State d = DefaultState();
    // A door already sliding towards its default is left alone, since another toggle would turn it
    // back.
    if (d != state && d != destState) SwitchToggle(true);
}

void Door::Kill(bool) { Tile::Kill(false); }
