/*
 * Builds two kinds of spike hazard that share their contact handling. Both put a trigger on the
 * detector layer, where Runner::Main searches, and carry KILL_RUNNER, which it tests. Contact with
 * the character goes through Hit to HitCharacter, which compares worlds. Spike uses the collider
 * of its own object, while Spikes assembles a floor, a drawing, a sensor and perhaps a side piece
 * from the Recycler.
 */
#include "actors/spikes.h"

#include <functional>
#include <utility>

#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace {
// Copies the definition with the layer replaced, since the base constructor takes it whole.
TileDef OnEntityLayer(const TileDef& def) {
    return TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk};
}

// Spikes harm only the character of their world: the ground line is thin, so a character
// walking under world A's spikes in world B touches their sensor too. One rising onto them
// from a swap is touched again as it turns into their world, and dies.
void HitCharacter(Tile& t) {
    Player* p = EnemyRules::LiveCharacter(t);
    // Spikes of world C harm the character in either world.
    if (p && (t.world == TileWorld::C || p->world == t.world)) p->Hit(&t, true);
}

void Listen(Tile& t, Collider* c, std::function<void(Collider&)> hit) {
    if (!c || !t.map) return;
    // Ties the collider to its tile, so that a lookup by collider, like the one in Runner::Main,
    // can find the spikes.
    t.map->RegisterCollider(c, &t);
    t.map->AddColliderEnter(c, std::move(hit));
}

int FrameCount(const Tile& t) {
    const GameLink* link = GameLink::Of(t);
    return link ? link->FrameCount() : 0;
}
}  // namespace

Spike::Spike(TileContext* m, const TileDef& def) : Tile(m, OnEntityLayer(def)) {}

void Spike::Built() {
    if (!gameObject) return;
    SetWorldById();
    // A trigger: on the detector layer, where runners look for hazards.
    gameObject->SetLayer(Layers().detectorIndex);
    collider = gameObject->Get<BoxCollider>();
    Listen(*this, collider, [this](Collider& c) { Hit(c); });
    prop |= TileProp::KILL_RUNNER;
}

void Spike::Hit(Collider&) { HitCharacter(*this); }

void Spike::Kill(bool) { Tile::Kill(false); }

Spikes::Spikes(TileContext* m, const TileDef& def) : Tile(m, OnEntityLayer(def)) {}

void Spikes::Built() {
    if (!gameObject || !Catalogue()) return;
    AddFloor();
    const Lib& lib = *Catalogue();
    const SpriteList& strip = lib.List("spikes");
    SpriteRenderer* drawing = Recycler::GetSpriteRenderer(
        Vec3(0, 8, 0), strip.frames.empty() ? nullptr : strip.frames[0], "groundSpikes", "spikes", gameObject);
    // Without a drawing the tile remains a plain floor: no sensor and no KILL_RUNNER.
    if (!drawing) return;
    renderers.push_back(drawing);
    // The sensor hangs on the drawing's object, 8 units above the tile's centre. Being 4 high and
    // centred there, it reaches from 6 to 10.
    sensorHolder = &drawing->Object();
    sensorHolder->SetLayer(Layers().detectorIndex);
    sensor = Recycler::GetBoxCollider(Vec3(0, 0, 0), SENSOR_SIZE, Vec2(0, 0), Layers().detectorIndex, "spikesSensor",
                                      sensorHolder);
    if (sensor) {
        sensor->SetTrigger(true);
        colliders.push_back(sensor);
        Listen(*this, sensor, [this](Collider& c) { Hit(c); });
    }
    prop |= TileProp::KILL_RUNNER;
    const int frame = FrameCount(*this);
    if (map) {
        anim = map->AddAnim(drawing, lib.Scenes("spikesScenes"), "idle");
        anim->SetFrame(float(frame));
    }
    // The end pieces sit 16 units to the side, at the strip's height, and get the same frame
    // number so that they move with it.
    if (id == "SpikesLeft") leftAnim = AddPiece(Vec3(-16, 8, 0), "spikesLeft", "left", frame);
    if (id == "SpikesRight") rightAnim = AddPiece(Vec3(16, 8, 0), "spikesRight", "right", frame);
}

Anim* Spikes::AddPiece(Vec3 v, const char* pieceName, const char* scene, int frame) {
    // Both sides start from this list's first frame; the scene passed in tells left from right.
    const SpriteList& side = Catalogue()->List("spikesLeft");
    SpriteRenderer* r = Recycler::GetSpriteRenderer(v, side.frames.empty() ? nullptr : side.frames[0], "groundSpikes",
                                                    pieceName, gameObject);
    if (!r) return nullptr;
    // Recorded before the map check, so the tile owns the piece even when it gets no anim.
    renderers.push_back(r);
    if (!map) return nullptr;
    Anim* a = map->AddAnim(r, Catalogue()->Scenes("spikesScenes"), scene);
    a->SetFrame(float(frame));
    return a;
}

void Spikes::Hit(Collider&) { HitCharacter(*this); }

void Spikes::Kill(bool pool) {
    if (killed) return;
    // Tile::Kill doesn't know these two members, so their anims must be stopped here.
    for (Anim* a : {leftAnim, rightAnim}) {
        if (a) a->active = false;
    }
    leftAnim = rightAnim = nullptr;
    // The sensor goes back to the pool with the tile's colliders.
    sensor = nullptr;
    sensorHolder = nullptr;
    Tile::Kill(pool);
}
