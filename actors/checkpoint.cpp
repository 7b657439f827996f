/*
 * Carries a checkpoint pole through its states and keeps them in step with the stored preferences.
 * Built restores the state, HitTrigger reacts to a landing, and BecomeCurrent hands the pole to
 * CheckpointProgress, which returns the one it replaces. Select and Unlocked change just this
 * pole's state and look, so a change of checkpoint has to go through BecomeCurrent to be stored.
 */
#include "actors/checkpoint.h"

#include "actors/checkpoint_progress.h"
#include "actors/game_link.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/flash_setting.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "gfx/score_gfx.h"
#include "platform/collider.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {
std::string UnlockedKey(const Chunk& c) { return StoredKeys::CheckpointUnlocked(c.name); }
}  // namespace

Checkpoint* Checkpoint::Create(TileContext* map, const TileDef& def, bool hidden) {
    return Tile::Make<Checkpoint>(map, def, hidden);
}

std::string Checkpoint::StateStr(State s) {
    switch (s) {
        case State::UNLOCKED: return "unlocked";
        case State::SELECTED: return "selected";
        case State::HIDDEN: return "hide";
        case State::LOCKED: break;
    }
    return "locked";
}

// An index outside the chunk list is ignored. A pole already built does not change, because the
// entry is read in Built.
void Checkpoint::UnlockAt(int n) {
    if (n < 0 || size_t(n) >= ChunkTables::Records().chunkList.size()) return;
    Prefs::SetInt(UnlockedKey(*ChunkTables::Records().chunkList[size_t(n)]), 1);
}

// The cell's definition is copied with its name replaced by "Checkpoint"; cell, layer, rotation,
// mirroring and chunk are kept.
Checkpoint::Checkpoint(TileContext* m, const TileDef& def, bool isHidden)
    : StopPole(m, TileDef{"Checkpoint", def.cell, def.layerKey, def.rot, def.flippedX, def.chunk}), hidden(isHidden) {}

Checkpoint::~Checkpoint() = default;

void Checkpoint::Built() {
    SetWorld(World::A);
    TakeTrigger();
    if (hidden) {
        state = State::HIDDEN;
        // Without an enabled collider the hidden pole gets no touches; HitTrigger, Select and
        // Unlocked also refuse this state.
        if (collider) collider->SetEnabled(false);
    } else if (Prefs::GetInt(UnlockedKey(*chunk), 0) == 1) {
        const auto stored = Prefs::GetString(StoredKeys::CHECKPOINT);
        // The stored current name counts just for a chunk that is also stored as unlocked;
        // otherwise the pole stays LOCKED.
        state = stored && *stored == chunk->name ? State::SELECTED : State::UNLOCKED;
    }
    const Lib* lib = Catalogue();
    if (!gameObject || !lib || !map) return;
    if (renderer) {
        anim = map->AddAnim(renderer, lib->Scenes("checkpointScenes"), StateStr(state));
        anim->SetScene(StateStr(state), true);
    }
    // A start without a pole shows no sign either.
    if (hidden) return;
    SpriteRenderer* sign = Recycler::GetSpriteRenderer(Vec3(SIGN_X, SIGN_Y, 0), lib->GetSprite("checkpointSign"),
                                                       "checkpointSign", "checkpointSign", gameObject);
    renderers.push_back(sign);
    std::vector<const Sprite*> digits(lib->List("checkpointNums").frames.begin(), lib->List("checkpointNums").frames.end());
    // The index counts from 0, so the first chunk's sign shows 1.
    num = std::make_unique<ScoreGfx>(Vec3(NUM_X, NUM_Y, 0), std::move(digits), gameObject, chunk->index + 1, 2, 2, 1);
}

void Checkpoint::HitTrigger() {
    CheckpointProgress* progress = Progress();
    // A landing can arrive after the character has left the pole, so at least one contact is
    // required.
    if (state == State::HIDDEN || contacts <= 0 || !progress || !progress->HasCharacter()) return;
    GameLink* link = GameLink::Of(*this);
    if (link) link->ProtectPhysics();
    progress->StopCharacter();
    // For the pole that is already current, a new landing just stops the character and opens the
    // prompt.
    if (!progress->IsCurrent(*this)) {
        if (state == State::LOCKED) {
            // The controller unlocks it; no prompt: the character waits for a direction.
            if (!link || !link->UnlockCheckpoint(*this)) Unlock();
            return;
        }
        // A pole restored as SELECTED may not be the character's checkpoint yet. It is made
        // current without repeating the effect and sound.
        BecomeCurrent(state != State::SELECTED);
    }
    progress->OpenPrompt();
}

void Checkpoint::BecomeCurrent(bool animate) {
    CheckpointProgress* progress = Progress();
    if (!progress || !progress->HasCharacter() || !chunk) return;
    Checkpoint* previous = progress->MakeCurrent(*this, *chunk);
    // The previous checkpoint may be this same pole or one no longer active, and neither must be
    // turned back to its unlocked look.
    if (previous && previous != this && previous->active) previous->Unlocked();
    Select(animate);
}

void Checkpoint::Select(bool animate) {
    if (state == State::HIDDEN) return;
    state = State::SELECTED;
    if (anim) anim->SetScene("selected");
    if (!animate) return;
    if (map && Catalogue() && transform) {
        map->TempAnim(transform->LocalPosition() + Vec3(-4, 16, 0), "checkpointFx", Catalogue()->Scenes("checkpointScenes"),
                      "fx");
    }
    SoundManager::PlaySound("checkpoint");
}

void Checkpoint::Unlocked() {
    if (state == State::HIDDEN) return;
    state = State::UNLOCKED;
    if (anim) anim->SetScene("unlocked");
}

// The unlock is stored first, so it holds even if BecomeCurrent returns early for lack of a
// character. The flash must come after BecomeCurrent, whose Select sets the "selected" scene and
// would otherwise replace it.
void Checkpoint::Unlock() {
    Prefs::SetInt(UnlockedKey(*chunk), 1);
    BecomeCurrent(true);
    // With flashes off the flag goes straight to its selected look, without the flashing.
    if (anim && FlashSetting::On()) anim->SetScene("flash");
}

void Checkpoint::Kill(bool pool) {
    // The character must not keep a checkpoint whose chunk is collected behind it.
    if (CheckpointProgress* progress = Progress()) progress->Forget(*this);
    if (anim) anim->active = false;
    // The number is released before the pole's own teardown, since it was created under this game
    // object; resetting it makes a repeated Kill skip this part.
    if (num) {
        num->Kill(pool);
        num.reset();
    }
    StopPole::Kill(pool);
}
