#include "actors/stop_pole.h"

#include "actors/checkpoint.h"
#include "actors/player.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "world/map.h"

void StopPole::Register() {
    Tile::RegisterClass("StopPole", [](Map* map, const TileDef& def) -> Tile* { return Tile::Make<StopPole>(map, def); });
    // The factory hands a checkpoint the cell's own name: "PlayerGo" makes a hidden one.
    Tile::RegisterClass("Checkpoint", [](Map* map, const TileDef& def) -> Tile* {
        return Checkpoint::Create(map, def, def.name == "PlayerGo");
    });
}

StopPole::StopPole(Map* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void StopPole::Built() {
    SetWorldById();
    TakeTrigger();
    if (renderer && map && Lib::inst) {
        anim = map->AddAnim(renderer, Lib::inst->Scenes("stopPoleScenes"), std::string("idle") + WorldString(world));
    }
}

void StopPole::TakeTrigger() {
    if (!gameObject) return;
    collider = gameObject->Get<BoxCollider>();
    if (!collider || !map) return;
    map->colliderTileLookup[collider] = this;
    map->AddColliderEnter(collider, [this](Collider& c) { Hit(c); });
    map->AddColliderExit(collider, [this](Collider& c) { Exit(c); });
}

Player* StopPole::Character() const { return Player::inst; }

void StopPole::Hit(Collider&) {
    contacts += 1;
    Player* p = Character();
    if (contacts != 1 || !p) return;
    p->landingCallback = [this] { HitTrigger(); };
    p->landingSource = this;
}

void StopPole::HitTrigger() {
    Player* p = Character();
    if (contacts <= 0 || !p) return;
    if (anim) anim->SetScene(std::string("spin") + WorldString(world));
    SoundManager::QueueSound("stop-sign");
    p->StopAndWait();
}

void StopPole::Exit(Collider&) {
    if (contacts > 0) contacts -= 1;
}

void StopPole::Kill(bool) {
    // A landing action still pending for this pole must not outlive it.
    if (Player* p = Character(); p && p->landingSource == this) {
        p->landingCallback = nullptr;
        p->landingSource = nullptr;
    }
    Tile::Kill(false);
}
