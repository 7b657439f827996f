#include "actors/switch.h"

#include "actors/actor.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "level/space.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "world/chunk.h"

Switch::Switch(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Switch::Built() {
    // World B's floor is the ground line's top side: a B pad written in the row under the
    // line moves up one cell to lie on it, in reach of the character (world A's, mirrored).
    if (world == World::B) AddOffset(Vec3(0, B_LIFT, 0));
    power = map && map->GetSwitchSetting(*this);
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("switchScenes"),
                            std::string(PowerStr(power)) + WorldString(world), false, 0, true);
    }
    if (!gameObject || !map) return;
    collider = gameObject->Get<BoxCollider>();
    if (!collider) return;
    map->RegisterCollider(collider, this);
    map->AddColliderEnter(collider, [this](Collider& c) { Hit(c); });
    map->AddColliderExit(collider, [this](Collider& c) { Exit(c); });
}

void Switch::Hit(Collider&) {
    if (contacts > 0) {
        contacts += 1;
        return;
    }
    if (map) map->ToggleSwitch(*this);
    RefreshPower();
    Propagate();
    contacts = 1;
}

void Switch::Exit(Collider&) {
    if (contacts > 0) contacts -= 1;
}

void Switch::RefreshPower() {
    power = map && map->GetSwitchSetting(*this);
    if (anim) anim->SetScene(std::string(power ? "hit" : "off") + WorldString(world));
    SoundManager::QueueSound(power ? "switch-on" : "switch-off");
}

void Switch::Propagate() {
    if (!map || !chunk) return;
    const auto* wired = chunk->conn.Find(chunkPos);
    if (!wired) return;
    for (const Pos& p : *wired) {
        if (p == chunkPos) continue;
        Tile* t = map->TileAt(*chunk, p);
        if (auto* actor = dynamic_cast<Actor*>(t)) {
            actor->SwitchToggle(true);
            continue;
        }
        // A gap toggles as a group, whether its cell is live or not: its state is the
        // level's. Other tiles (other switches among them) are left alone.
        const auto group = chunk->spaceGroupLookup.find(p);
        if (group != chunk->spaceGroupLookup.end() && group->second) Space::ToggleGroup(map->Level(), *group->second);
    }
}

void Switch::Reset() {
    contacts = 0;
    RefreshPower();
}

void Switch::Kill(bool) { Tile::Kill(false); }
