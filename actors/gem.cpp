/*
 * Decides from the store, or from the level state while debugging, whether a gem can still be
 * taken, and gives only such a gem a trigger. Hit plays the effect and sound, reports the gem to
 * the link, records it in the same place ToTake reads, and drops the trigger.
 */
#include "actors/gem.h"

#include "actors/game_link.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "util/stored_keys.h"
#include "world/chunk.h"

const char* Gem::SoundFor(int gemsBefore) {
    static const char* const SOUNDS[] = {"gem1", "gem2", "gem3"};
    // The added 3 keeps the index in range for a negative count: 4 gives 1, "gem2", and -1 gives
    // 2, "gem3".
    return SOUNDS[((gemsBefore % 3) + 3) % 3];
}

Gem::Gem(TileContext* m, const TileDef& def) : PathActor(m, def) {}

bool Gem::ToTake() const {
    const GameLink* link = GameLink::Of(*this);
    if (link && link->Debugging()) {
        const ChunkState* state = map && chunk ? map->Level().Find(*chunk) : nullptr;
        // A chunk without state yet has no taken gems.
        return !state || !state->gemsTakenUnstored.count(chunkPos);
    }
    return Prefs::GetInt(chunkString, 0) == 0;
}

void Gem::Built() {
    SetWorldById();
    PathActor::Built();
    // Must precede ToTake and MakeRoomFor, which both use this key.
    if (chunk) chunkString = StoredKeys::GemCollected(chunk->name, chunkPos.x, chunkPos.y, name);
    if (!gameObject) return;
    gameObject->SetLayer(Layers().detectorIndex);
    const bool toTake = ToTake();
    if (toTake) {
        collider = TakeTrigger(RADIUS, id.c_str(), [this](Collider& c) { Hit(c); });
        // The store's entry made now, as the gem comes in: taking it then allocates nothing.
        Prefs::MakeRoomFor(chunkString);
    }
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("gemScenes"),
                            std::string(toTake ? "idle" : "collected") + WorldString(world), false, 0, true);
    }
}

void Gem::Hit(Collider&) {
    // Each of the character's colliders reports its touch: the first takes the gem.
    if (!active || !collider) return;
    GameLink* link = GameLink::Of(*this);
    if (map && Catalogue() && transform) {
        map->TempAnim(transform->LocalPosition(), "gemCollect", Catalogue()->Scenes("gemScenes"), "collect", 0, 0, "fx");
    }
    if (anim) anim->SetScene(std::string("collected") + WorldString(world));
    // The count is read before Count raises it, so the first gem, at 0, plays "gem1".
    SoundManager::QueueSound(SoundFor(link ? link->Gems() : 0));
    if (link) link->Count(RunEvent::GEM);
    if (link && link->Debugging()) {
        if (map && chunk) map->Level().Of(*chunk).gemsTakenUnstored.insert(chunkPos);
    } else {
        Prefs::SetInt(chunkString, 1);
        if (map && chunk) map->Level().Of(*chunk).gemsCollected += 1;
    }
    // With the pointer cleared, further touches return at the top and the gem counts once.
    ForgetCollider(collider, true);
    collider = nullptr;
}

void Gem::Kill(bool pool) {
    if (anim) anim->active = false;
    anim = nullptr;
    Tile::Kill(pool);
}
