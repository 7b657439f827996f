// The look rule of Tile: by id, a sprite from the catalogue on a pooled sprite renderer or
// a copy of a catalogue template, the world, the sorting order, and the geometry of the
// ground-line, wall and platform rows.

#include <cstring>
#include <unordered_map>

#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/tile.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "util/rng.h"
#include "world/chunk.h"

namespace {

using Kind = TileLook::Kind;
using Geo = TileLook::Geo;
using Order = TileLook::Order;
using Look = TileLook;
using W = TileWorld;

// The level's own looks: the ground line, terrain, scenery and gaps. The spike strips are
// ground-line cells too: their floor and idle animation stand in until their class comes.
const Look LOOKS[] = {
    {"Floor", Kind::SPRITE, "blank", "tile", W::A, Geo::FLOOR},
    {"FloorB", Kind::SPRITE, "blank", "tile", W::B, Geo::FLOOR},
    {"LedgeA", Kind::SPRITE, "ledgeA", "tile", W::A, Geo::LEDGE},
    {"LedgeB", Kind::SPRITE, "ledgeB", "tile", W::B, Geo::LEDGE},
    {"FlapA", Kind::FIRST, "flapA", "tile", W::A, Geo::FLAP},
    {"FlapB", Kind::FIRST, "flapB", "tile", W::B, Geo::FLAP},
    {"SolidA", Kind::NTH, "wallsA", "tile", W::A, Geo::WALL},
    {"SolidB", Kind::NTH, "wallsB", "tile", W::A, Geo::WALL},
    {"EdgeA", Kind::SPRITE, "texTest", "tile", W::A},
    {"EdgeB", Kind::SPRITE, "texTest", "tile", W::A},
    {"EdgeAOff", Kind::SPRITE, "texTest", "tile", W::A},
    {"EdgeBOff", Kind::SPRITE, "texTest", "tile", W::A},
    {"Wall", Kind::SPRITE, "texTest", "tile", W::A},
    {"SolidFillA", Kind::NTH, "fillsA", "tile", W::A},
    {"SolidFillB", Kind::NTH, "fillsB", "tile", W::A},
    {"BackFillA", Kind::SPRITE, "backFillA", "back", W::A, Geo::NONE, Order::LESS_WIDTH},
    {"BackFillB", Kind::SPRITE, "backFillB", "back", W::A, Geo::NONE, Order::LESS_WIDTH},
    {"BackgroundA", Kind::NTH_LESS_ONE, "backgroundA", "back", W::A, Geo::NONE, Order::LESS_WIDTH_CLOUD},
    {"BackgroundB", Kind::NTH_LESS_ONE, "backgroundB", "back", W::A, Geo::NONE, Order::LESS_WIDTH_CLOUD},
    {"ArrowA", Kind::FIRST, "arrowA", "back", W::A, Geo::NONE, Order::COLUMN, "arrowScenes"},
    {"ArrowB", Kind::FIRST, "arrowB", "back", W::B, Geo::NONE, Order::COLUMN, "arrowScenes"},
    {"SpaceA", Kind::SPRITE, "blank", "space", W::A},
    {"SpaceAOff", Kind::SPRITE, "blank", "space", W::A},
    {"SpaceB", Kind::SPRITE, "blank", "space", W::B},
    {"SpaceBOff", Kind::SPRITE, "blank", "space", W::B},
    {"Spikes", Kind::SPRITE, "blank", "tile", W::A},
    {"SpikesLeft", Kind::SPRITE, "blank", "tile", W::A},
    {"SpikesRight", Kind::SPRITE, "blank", "tile", W::A},
};

// Looks the id up in the level's own rows first and asks the registered classes only on a miss, so
// a registered look can't replace a row of LOOKS. Null when neither knows the id.
const Look* FindLook(const std::string& id) {
    // Built once, on the first call. The pointers stay valid because LOOKS is a constant array,
    // and emplace keeps the first row if an id is listed twice.
    static const std::unordered_map<std::string, const Look*> index = [] {
        std::unordered_map<std::string, const Look*> m;
        for (const Look& l : LOOKS) m.emplace(l.id, &l);
        return m;
    }();
    const auto it = index.find(id);
    return it == index.end() ? Tile::RegisteredLook(id) : it->second;
}

// Bounds-checked list access: a bad index is logged and shows the test sprite, so a cell numbered
// past the end of its list still gets a renderer.
const Sprite* Entry(const Lib& lib, const char* field, int index) {
    const SpriteList& list = lib.List(field);
    if (index < 0 || index >= int(list.frames.size())) {
        Log("catalogue list %s has no entry %d", field, index);
        return lib.texTest;
    }
    return list.frames[size_t(index)];
}

}  // namespace

SpriteRenderer* Tile::TakeSprite(const Sprite* sprite, const char* sortingLayer, int order) {
    // Taken without a parent, since this object becomes the tile's own root; strips, edges and
    // colliders are later hung under it.
    SpriteRenderer* r = Recycler::GetSpriteRenderer(Vec3(0, 0, 0), sprite, sortingLayer, id.c_str(), nullptr);
    if (!r) return nullptr;
    // Set on every take, because a pooled renderer keeps the order of its last use.
    r->sortingOrder = order;
    renderer = r;
    gameObject = transform = &r->Object();
    return r;
}

// The circle is not stored in collider or colliders; the caller gets the only pointer this method
// hands out. Without a map the trigger is still made, but onEnter is dropped and nothing hears it.
CircleCollider* Tile::TakeTrigger(float radius, const char* name, TileContext::PassCollider onEnter) {
    if (!gameObject) return nullptr;
    CircleCollider* circle =
        Recycler::GetCircleCollider(Vec3(0, 0, 0), radius, Vec2(0, 0), Layers().detectorIndex, name, gameObject);
    if (!circle) return nullptr;
    circle->SetTrigger(true);
    if (map) {
        map->RegisterCollider(circle, this);
        map->AddColliderEnter(circle, std::move(onEnter));
    }
    return circle;
}

void Tile::TakeTemplate(const std::string& field, int index) {
    if (!Catalogue()) return;
    // A negative index means the field names a single template, not a list entry.
    auto source = index < 0 ? Catalogue()->GetTemplate(field) : Catalogue()->GetTemplate(field, index);
    if (!source) {
        Log("catalogue template list %s has no entry %d; %s shown as the test sprite", field.c_str(), index,
            name.c_str());
        // The fallback is an ordinary pooled sprite, so fromTemplate stays false and SetupTemplate
        // is not run.
        TakeSprite(Catalogue()->texTest, "tile", pos.x);
        return;
    }
    gameObject = Recycler::Get(Vec3(0, 0, 0), *source, id.c_str(), Anchor());
    if (!gameObject) return;
    fromTemplate = true;
    SetupTemplate();
}

// Works in a fixed order: sprite or template, sorting order, world, animation, geometry. Each
// later step reads what the earlier ones set, such as gameObject, renderer and world.
void Tile::GetSprite() {
    world = World::A;
    const Lib* lib = Catalogue();
    if (!lib) return;
    // The tile's column in the map, so tiles further right sort above those to their left.
    const int order = chunk->x + chunkPos.x;
    if (id.empty()) {
        TakeSprite(lib->blank, "tile", order);
        return;
    }
    const Look* look = FindLook(id);
    // An unknown id shows the test sprite in world A and returns before any geometry, so it gets
    // no collider here.
    if (!look) {
        TakeSprite(lib->texTest, "tile", order);
        SetWorld(World::A);
        return;
    }
    switch (look->kind) {
        case Kind::SPRITE: TakeSprite(lib->GetSprite(look->field), look->sortingLayer, order); break;
        case Kind::FIRST: TakeSprite(Entry(*lib, look->field, 0), look->sortingLayer, order); break;
        // The two numbered kinds count differently: with idN 3, NTH reads frames[3] while
        // NTH_LESS_ONE reads frames[2].
        case Kind::NTH: TakeSprite(Entry(*lib, look->field, idN), look->sortingLayer, order); break;
        case Kind::NTH_LESS_ONE: TakeSprite(Entry(*lib, look->field, idN - 1), look->sortingLayer, order); break;
        case Kind::TEMPLATE: TakeTemplate(look->field); break;
        case Kind::TEMPLATE_NTH_LESS_ONE: TakeTemplate(look->field, idN - 1); break;
    }
    // Wide backdrops sink by their width: column 105 with a sprite 64 wide gives 41, and with a
    // cloud sprite under LESS_WIDTH_CLOUD 41 - 1000 = -959.
    if (renderer && look->order != Order::COLUMN && renderer->sprite) {
        renderer->sortingOrder -= renderer->sprite->w;
        if (look->order == Order::LESS_WIDTH_CLOUD && renderer->sprite->name.find("cloud") != std::string::npos) {
            renderer->sortingOrder -= 1000;
        }
    }
    // Must come before the animation and the geometry, which pick the scene suffix and the
    // collision layers by world. A look with NONE leaves the world as it stands.
    if (look->world != World::NONE) SetWorld(look->world);
    if (look->scenes && renderer && map) {
        anim = map->AddAnim(renderer, lib->Scenes(look->scenes), std::string("idle") + WorldString(world));
    }
    // Runs last because AddWall sizes its box from the renderer's sprite and a flap animates that
    // renderer.
    switch (look->geo) {
        case Geo::FLOOR: AddFloor(); break;
        case Geo::WALL: AddWall(); break;
        // Tile::AddPlatform ignores this direction and works the side out from world and rot; only
        // an override could read it.
        case Geo::LEDGE: AddPlatform(world == World::B ? TileDir::DOWN : TileDir::UP, false); break;
        case Geo::FLAP: AddPlatform(world == World::B ? TileDir::DOWN : TileDir::UP, true); break;
        case Geo::NONE: break;
    }
}

namespace {

// What a plain tile shows for a spike strip while its class is not registered: its idle
// animation and the ground line's floor, so the ground line reads right without it.
struct StandIn {
    const char* id;
    const char* scenes;
    const char* scene;
    // When true, the world's suffix is appended to the scene name.
    bool worldSuffix;
    bool floor;
};

const StandIn STAND_INS[] = {
    {"Spikes", "spikesScenes", "idle", false, true},
    {"SpikesLeft", "spikesScenes", "left", false, true},
    {"SpikesRight", "spikesScenes", "right", false, true},
};

}  // namespace

// Matches the whole id, unlike the "Spikes" prefix test in AddFloor, so a new spike id needs its
// own row here. Without a map not even the floor is made.
void Tile::StandIn() {
    if (!Catalogue() || !map) return;
    for (const auto& s : STAND_INS) {
        if (id != s.id) continue;
        if (renderer) {
            const std::string scene = std::string(s.scene) + (s.worldSuffix ? WorldString(world) : "");
            anim = map->AddAnim(renderer, Catalogue()->Scenes(s.scenes), scene);
            // A random start frame keeps neighbouring strips from moving in step.
            if (anim->scene) anim->SetFrame(Rng::GetFloat(float(anim->scene->FrameCount())));
        }
        // The spike rows in LOOKS carry no geometry, so this is where their floor comes from.
        // AddFloor skips the ground line's animation for spike ids, which leaves the anim set
        // above in place.
        if (s.floor) AddFloor();
        return;
    }
}
