// The static geometry of tiles: the ground-line floor with its strip and drawn edges, solid
// walls, one-way ledges and flaps with the flap's opening sensor.

#include <cstdint>
#include <cstdlib>

#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_listener.h"
#include "level/tile.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"
#include "world/chunk.h"
#include "world/map_statics.h"

namespace {

// The world the floor lines of map show: the player's, A without a map.
TileWorld LineWorld(const TileContext* map) { return map ? map->PlayerWorld() : TileWorld::A; }

}  // namespace

void Tile::AddGroundStrip() {
    const Lib* lib = Catalogue();
    if (!gameObject || !lib) return;
    // The day sky hangs at the chain's entry line (map row 0) in every column, so its bands
    // stay level where the ground rises or falls; the night, centred on this column's line,
    // covers it below the line. A spike run is a pit cut into world A's ground: its cell
    // shows the day behind the spikes.
    const float entryLine = 8 + float(pos.y) * MapStatics::SCALE;
    SpriteRenderer* day = Recycler::GetSpriteRenderer(Vec3(0, entryLine, 0), lib->GetSprite("groundA"), "ground",
                                                      "groundStrip", gameObject);
    day->Object().SetLocalScale(Vec3(1, GROUND_SCALE, 1));
    day->sortingOrder = 0;  // pooled renderers keep their last order
    renderers.push_back(day);
    SpriteRenderer* night = Recycler::GetSpriteRenderer(Vec3(0, 8, 0), lib->GetSprite("groundB"), "ground",
                                                        "groundNight", gameObject);
    night->Object().SetLocalScale(Vec3(1, GROUND_SCALE, 1));
    night->sortingOrder = 1;
    renderers.push_back(night);
    if (id.rfind("Spikes", 0) == 0) {
        SpriteRenderer* pit = Recycler::GetSpriteRenderer(Vec3(0, 0, 0), lib->GetSprite("groundPit"), "ground",
                                                          "groundPit", gameObject);
        pit->sortingOrder = 2;
        renderers.push_back(pit);
    }
}

void Tile::AddFloor() {
    const Lib* lib = Catalogue();
    if (!gameObject || !lib) return;
    collider = Recycler::GetBoxCollider(Vec3(0, 0, 0), Vec2(16, 16), Vec2(0, 0), Layers().floorLayer[world], id.c_str(),
                                        gameObject);
    if (map) map->RegisterCollider(collider, this);
    if (world != World::A || !map) return;
    const int64_t here = map->GetFloorY(pos.x);
    if (here != pos.y) return;
    const int64_t right = map->GetFloorY(pos.x + 1);
    const int64_t left = map->GetFloorY(pos.x - 1);

    AddGroundStrip();

    if (id.rfind("Spikes", 0) != 0) {
        const SpriteList& line = lib->List("floorLineHoriz");
        SpriteRenderer* r = Recycler::GetSpriteRenderer(Vec3(0, 8, 0), line.frames.empty() ? nullptr : line.frames[0],
                                                        "groundLine", "lineHorizAnim", gameObject);
        anim = map->AddAnim(r, lib->Scenes("floorLineScenes"), std::string("idle") + WorldString(LineWorld(map)));
        if (anim->scene) anim->SetFrame(Rng::GetFloat(float(anim->scene->FrameCount())));
        map->AddFloorAnim(anim);
        renderers.push_back(r);
    }
    const auto edge = [&](int64_t other, float side) {
        if (here >= other) return;  // the ground is not lower on that side (or no chain there)
        // A column without floor (a gap of space cells) reads as lying below everything; its
        // space tiles draw their own edges, and a line reaching INT_MAX rows down is no edge.
        if (TileContext::IsNoFloorRow(other)) return;
        const float h = float(other - here);
        SpriteRenderer* r = Recycler::GetSpriteRenderer(Vec3(8 * side, 8 - 8 * h, 0), lib->GetSprite("floorLineVert"),
                                                        "groundLine", "lineVert", gameObject);
        r->Object().SetLocalScale(Vec3(1, h, 1));
        if (side < 0) r->Object().SetLocalRotation(Lib::TransformsOf(Catalogue()).flipHoriz.localRotation);
        renderers.push_back(r);
    };
    edge(right, 1);
    edge(left, -1);
}

void Tile::AddWall() {
    if (!gameObject) return;
    Vec2 size(16, 16), offset(0, 0);
    if (renderer && renderer->sprite) {
        const Sprite& s = *renderer->sprite;
        size = Vec2(float(s.w), float(s.h));
        offset = Vec2(float(s.w) / 2 - s.pivotX * float(s.w), float(s.h) / 2 - s.pivotY * float(s.h));
    }
    collider = Recycler::GetBoxCollider(Vec3(0, 0, 0), size, offset, Layers().tileLayer[World::C], id.c_str(), gameObject);
    if (map) map->RegisterCollider(collider, this);
}

void Tile::AddPlatform(TileDir, bool flap) {
    if (!gameObject) return;
    const TileDir side = world == World::B ? TileDir::DOWN : TileDir::UP;
    effectorDir = TileDir(RotateBits(int32_t(side), -rot, int32_t(TileDir::ALL_DIRS), 4));
    const bool b = world == World::B;
    int layer = b ? Layers().ledgeLayer[World::B] : Layers().ledgeLayer[World::A];
    if (flap && effectorDir == TileDir::UP) layer = b ? Layers().flapDownLayer[World::B] : Layers().flapUpLayer[World::A];
    if (flap && effectorDir == TileDir::DOWN) layer = b ? Layers().flapUpLayer[World::B] : Layers().flapDownLayer[World::A];

    effector = Recycler::GetEffector(Vec3(0, 0, 0), Vec2(16, 2), Vec2(0, 7), Layers().playerMask[world], layer, id.c_str(),
                                     gameObject);
    collider = effector->Object().Get<BoxCollider>();
    if (map && collider) map->RegisterCollider(collider, this);
    if (b) effector->Object().SetLocalRotation(Lib::TransformsOf(Catalogue()).rotDown.localRotation);
    if (!flap) return;

    BoxCollider* sensor = Recycler::GetBoxCollider(Vec3(0, 0, 0), Vec2(14, 8), Vec2(0, -4.0f * float(WORLD_SCALE[world])),
                                                   Layers().detectorIndex, "sensor", gameObject);
    sensor->SetTrigger(true);
    colliders.push_back(sensor);
    if (map) {
        map->RegisterCollider(sensor, this);
        map->AddColliderExit(sensor, [this](Collider& c) { UpdateFlap(c); });
        if (renderer && Catalogue()) {
            anim = map->AddAnim(renderer, Catalogue()->Scenes("flapScenes"), std::string("idle") + WorldString(world),
                                false, 0, true);
        }
    }
}

void Tile::FlapTrigger() {
    if (anim) anim->SetScene(std::string("flap") + WorldString(world));
    SoundManager::QueueSound("flap-door");
}

void Tile::UpdateFlap(Collider&) {
    Vec3 player;
    if (!transform || !map || !map->Listener() || !map->Listener()->PlayerPosition(player)) return;
    const Vec3 flap = transform->LocalPosition();
    bool through = false;
    switch (effectorDir) {
        case TileDir::UP: through = player.y > flap.y; break;
        case TileDir::DOWN: through = player.y < flap.y; break;
        case TileDir::RIGHT: through = player.x > flap.x; break;
        case TileDir::LEFT: through = player.x < flap.x; break;
        default: break;
    }
    if (through) FlapTrigger();
}
