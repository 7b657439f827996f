/*
 * Stops the character at a pole in two stages. The first contact arms a landing action with the
 * checkpoint progress, and that action later calls HitTrigger, which checks that contact still
 * holds before stopping the character. The contacts count links the two stages.
 */
#include "actors/stop_pole.h"

#include "actors/checkpoint_progress.h"
#include "actors/game_link.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "level/level_listener.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/scene_object.h"

StopPole::StopPole(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void StopPole::Built() {
    SetWorldById();
    TakeTrigger();
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("stopPoleScenes"), std::string("idle") + WorldString(world));
    }
}

void StopPole::TakeTrigger() {
    if (!gameObject) return;
    collider = gameObject->Get<BoxCollider>();
    if (!collider || !map) return;
    map->RegisterCollider(collider, this);
    map->AddColliderEnter(collider, [this](Collider& c) { Hit(c); });
    map->AddColliderExit(collider, [this](Collider& c) { Exit(c); });
}

CheckpointProgress* StopPole::Progress() const {
    GameLink* link = GameLink::Of(*this);
    return link ? link->Progress() : nullptr;
}

void StopPole::Hit(Collider&) {
    contacts += 1;
    CheckpointProgress* progress = Progress();
    // A further collider touching the trigger raises the count but doesn't arm the landing again.
    if (contacts != 1 || !progress || !progress->HasCharacter()) return;
    // HitTrigger is virtual, so a derived class answers the landing with its own version.
    progress->ArmLanding(*this, [this] { HitTrigger(); });
}

void StopPole::HitTrigger() {
    CheckpointProgress* progress = Progress();
    // Exit leaves the armed action in place; a count back at zero makes it do nothing here.
    if (contacts <= 0 || !progress || !progress->HasCharacter()) return;
    if (anim) anim->SetScene(std::string("spin") + WorldString(world));
    SoundManager::QueueSound("stop-sign");
    progress->StopCharacter();
}

void StopPole::Exit(Collider&) {
    // Reset may zero the count during a contact, and the late exit must not take it below zero.
    if (contacts > 0) contacts -= 1;
}

void StopPole::Kill(bool) {
    // A landing action still pending for this pole must not outlive it.
    if (CheckpointProgress* progress = Progress()) progress->CancelLanding(*this);
    Tile::Kill(false);
}
