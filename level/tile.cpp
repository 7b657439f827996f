/*
 * Turns chunk cells into live tiles and takes them apart again. CreateTile resolves a cell name
 * through the vocabulary and the class registry, and ends in an area registration, a tile of a
 * registered class, a plain Tile in its place, or nothing. The constructor fills in identity and
 * the cell lookup; Build then gets the sprite, places it, joins the map and calls Built. Kill
 * undoes those registrations and returns the parts to the pool or destroys them. Registry and
 * looks are shared by all maps until ResetStatics, so a class has to be registered before its
 * cells are created.
 */
#include "level/tile.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "gfx/anim.h"
#include "gfx/recycler.h"
#include "gfx/vector_layer.h"
#include "level/level_listener.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "world/cell_names.h"
#include "world/chunk.h"


namespace {

// The registered classes by name, and the looks they brought by tile id.
struct ClassTable {
    std::unordered_map<std::string, Tile::Creator> creators;
    // Not owned: RegisterClass stores the addresses of the caller's elements, so the array behind
    // its span has to outlive the table's use.
    std::unordered_map<std::string, const TileLook*> looks;
};

// A local static is built on first use, so registration works however early it is called.
ClassTable& Classes() {
    static ClassTable table;
    return table;
}

std::unordered_map<std::string, Tile::Creator>& Registry() { return Classes().creators; }

// Cell names by prefix, for the factory (the vocabulary is a short list scanned by name).
const CellName* FindCell(const std::string& prefix) {
    // Built once, on the first lookup. emplace keeps the first entry if a prefix occurs twice, and
    // the values point into the vocabulary list itself.
    static const std::unordered_map<std::string, const CellName*> index = [] {
        std::unordered_map<std::string, const CellName*> m;
        for (const CellName& c : CellNames::All()) m.emplace(c.prefix, &c);
        return m;
    }();
    const auto it = index.find(prefix);
    return it == index.end() ? nullptr : it->second;
}

// Names already reported as unknown, by chunk name + cell name: one line each.
std::unordered_set<std::string>& UnknownLogged() {
    static std::unordered_set<std::string> logged;
    return logged;
}

// Compared with the full cell name. Such a tile leaves the chunk's tileLookup alone, so it does
// not displace the tile found for the cell it was made in.
const std::unordered_set<std::string> NO_LOOKUP{"Bullet"};
// Compared with the id, that is, the name without its number. These tiles still get rot and dir;
// only the drawn rotation and the flip are withheld.
const std::unordered_set<std::string> NO_ROTATE{"SpringA", "SpringB", "GemA", "GemB", "Floor", "FloorB"};

// Offsets from the usual cell position, keyed by the full name with its number. They are given for
// an unrotated, unflipped tile; PutAtTile mirrors and turns them.
const std::unordered_map<std::string, Vec3>& SpecialCasePosition() {
    static const std::unordered_map<std::string, Vec3> table = [] {
        std::unordered_map<std::string, Vec3> m;
        for (const char* n : {"MineA", "MineB", "TreeA1", "TreeA2"}) m[n] = Vec3(8, -8, 0);
        for (int i = 1; i <= 10; ++i) {
            m["PipeA" + std::to_string(i)] = Vec3(8, -8, 0);
            m["PipeB" + std::to_string(i)] = Vec3(8, -8, 0);
        }
        for (const char* n : {"TreeB1", "TreeB2"}) m[n] = Vec3(8, 8, 0);
        // Backdrop decorations (48 x 32, centred) stand on the ground line two rows up in
        // world A and hang from it one row down in world B; clouds (5, 6) float.
        for (int i : {1, 2, 3, 4, 7, 8}) {
            m["BackgroundA" + std::to_string(i)] = Vec3(0, -8, 0);
            m["BackgroundB" + std::to_string(i)] = Vec3(0, 8, 0);
        }
        for (const char* n : {"Player", "PlayerGo", "RunnerA"}) m[n] = Vec3(0, -8, 0);
        m["RunnerB"] = Vec3(0, 8, 0);
        return m;
    }();
    return table;
}

}  // namespace

const Lib* Tile::Catalogue() const { return map ? map->Catalogue() : nullptr; }

SceneObject* Tile::Anchor() { return Recycler::Current() ? Recycler::Current()->defaultAnchor : nullptr; }

void Tile::RegisterClass(const std::string& tileClass, Creator creator, std::span<const TileLook> looks) {
    Registry()[tileClass] = std::move(creator);
    for (const TileLook& look : looks) Classes().looks[look.id] = &look;
}

bool Tile::IsRegistered(const std::string& tileClass) { return Registry().count(tileClass) != 0; }

const TileLook* Tile::RegisteredLook(const std::string& id) {
    const auto it = Classes().looks.find(id);
    return it == Classes().looks.end() ? nullptr : it->second;
}

// After this every class counts as unregistered until RegisterClass runs again, and unknown names
// are logged afresh.
void Tile::ResetStatics() {
    Registry().clear();
    Classes().looks.clear();
    UnknownLogged().clear();
}

// A name without a number yields n = 1, so "GemA" and "GemA1" come out alike.
std::string Tile::PrefixAndNumber(const std::string& name, int& n) {
    std::optional<int> number;
    const std::string_view prefix = CellNames::PrefixAndNumber(name, number);
    n = number.value_or(1);
    return std::string(prefix);
}

Tile* Tile::MakeClass(const std::string& tileClass, TileContext* map, const TileDef& def) {
    const auto it = Registry().find(tileClass);
    if (it == Registry().end()) return Make<Tile>(map, def);
    Tile* tile = it->second(map, def);
    // A creator may return a tile that is only constructed, and this finishes it. A tile that
    // already has its object or its place in the map is left alone, since a second Build would add
    // it to the map twice. The killed test is needed because Kill clears gameObject, which would
    // make a dead tile look unbuilt.
    if (tile && !tile->gameObject && !tile->killed && tile->allIndex < 0) tile->Build();
    return tile;
}

Tile* Tile::CreateTile(TileContext* map, TileDef def) {
    Chunk* chunk = def.chunk;
    if (!chunk) return nullptr;
    // Done before anything else reads the name, so the vocabulary lookup, the log and the tile
    // itself all see the completed form.
    def.name = std::string(CellNames::WithDefaultWorld(def.name));
    const std::string cellName = def.name;
    const Pos p = def.cell;
    int n = 1;
    const std::string prefix = PrefixAndNumber(cellName, n);
    if (def.layerKey == "levelControl") return nullptr;
    const CellName* entry = FindCell(prefix);
    if (!entry) {
        // insert reports true only for a new key, so a chunk streamed in again does not repeat the
        // line.
        if (UnknownLogged().insert(chunk->name + "/" + cellName).second) {
            Log("unknown cell name %s in chunk %s at %s: shown as the test sprite", cellName.c_str(),
                chunk->name.c_str(), p.ToString().c_str());
        }
        return Make<Tile>(map, def);
    }
    const std::string tileClass = entry->tileClass;
    if (tileClass.empty()) {
        // Area cells: actions on the chunk, no tile. Tutorial numbers outside 0..5 do nothing.
        if (prefix == "Tutorial" && (n < 0 || n > 5)) return nullptr;
        if (map) map->RegisterArea(prefix, n, p, *chunk);
        return nullptr;
    }
    const bool checkpoint = tileClass == "Checkpoint";
    Tile* tile = nullptr;
    const auto it = Registry().find(tileClass);
    if (it != Registry().end()) {
        // A checkpoint's class is told the cell's own name ("Player" or "PlayerGo").
        tile = it->second(map, def);
        if (tile && !tile->gameObject && !tile->killed && tile->allIndex < 0) tile->Build();
    } else {
        if (checkpoint) def.name = "Checkpoint";
        tile = Make<Tile>(map, def);
        // Without a registered class nothing else sets the world, so it is taken from the letter
        // that ends the id.
        if (entry->world == CellWorld::BY_NAME) tile->SetWorldById();
        if (tileClass != "Tile") tile->StandIn();
        if (tileClass == "Tile") tile->prop |= entry->prop & TileProp::PUFFS;
        else tile->prop |= entry->prop;
    }
    if (checkpoint && tile) {
        if (prefix == "PlayerGo" && tile->gameObject && !Registry().count(tileClass)) tile->gameObject->SetActive(false);
        // Comes last, so that the listener receives a tile whose world, flags and visibility are
        // settled.
        if (map && map->Listener()) map->Listener()->PlayerStart(*tile);
    }
    return tile;
}

Tile::Tile(TileContext* m, const TileDef& def)
    : map(m), name(def.name), chunk(def.chunk), chunkPos(def.cell), layerKey(def.layerKey) {
    // Backdrop decorations are looks only: they must not stand in for the cell's real tile
    // (spikes under a decoration would stop killing).
    if (map && chunk && !NO_LOOKUP.count(name) && name.rfind("Background", 0) != 0) {
        // A later tile at the same cell overwrites an earlier one, so the lookup names the last
        // one made. Kill relies on this when it checks whose entry it is.
        map->Level().Of(*chunk).tileLookup[chunkPos] = this;
    }
    id = PrefixAndNumber(name, idN);
    // Brings any turn count into 0..3, negative ones included: -1 gives (-1 + 4) % 4 = 3, and 5
    // gives 1. ROT is indexed with the result, and dir is the bit at that position, so 3 becomes
    // 8.
    rot = ((def.rot % 4) + 4) % 4;
    if (!NO_ROTATE.count(id)) {
        rotation = ROT[size_t(rot)];
        flippedX = def.flippedX;
    }
    dir = TileDir(1 << rot);
    pos = chunk ? chunkPos + chunk->GetPos() : chunkPos;
}

Tile::~Tile() = default;

// Separate from the constructor because Built is virtual and a call from there would not reach the
// derived class. The order matters to overrides: when Built runs, the object, if there is one, is
// already placed and the map knows the tile.
void Tile::Build() {
    GetSprite();
    if (gameObject) SetGfxToTile();
    if (map) map->AddTile(this);
    Built();
}

std::string Tile::ToString() const { return "(" + std::to_string(pos.x) + "," + std::to_string(pos.y) + ") id: " + id; }

void Tile::CheckDeadHide() {
    if (Alive()) return;
    if (anim) anim->SetScene("hide");
    if (gameObject) gameObject->SetActive(false);
}

void Tile::SetupTemplate() {
    renderer = gameObject ? gameObject->Get<SpriteRenderer>() : nullptr;
    transform = gameObject;
    if (SceneObject* anchor = Anchor(); gameObject && anchor) gameObject->SetParent(anchor, false);
}

void Tile::AddOffset(Vec3 v) {
    if (transform) transform->SetLocalPosition(transform->LocalPosition() + v);
}

void Tile::SetWorld(World w) {
    world = w;
    if (gameObject) gameObject->SetLayer(Layers().tileLayer[w]);
}

void Tile::SetLayer(SceneObject& obj, int layer) { obj.SetLayer(layer); }

// Needs a transform; Build calls it only once gameObject exists.
void Tile::SetGfxToTile() { PutAtTile(name, *transform, pos.x, pos.y, rotation, flippedX); }

// Takes y growing downwards and rounds to whole units before adding the fixed offset: (10.4, 20.6)
// becomes x 10 + 8.05 = 18.05 and y -21 - 15.95 = -36.95.
void Tile::SetPos(Vec3 v) {
    if (transform) {
        transform->SetLocalPosition(Vec3(std::nearbyint(v.x) + 8.05f, std::nearbyint(-v.y) - 15.95f, 0));
    }
}

void Tile::PutAtTile(const std::string& tileName, SceneObject& transform, int x, int y, Quat rot, bool flipped) {
    Vec3 position = ScreenVec(x, y);
    Quat r = flipped ? rot * FLIPPEDX : rot;
    transform.SetLocalRotation(r);
    const auto& special = SpecialCasePosition();
    const auto it = special.find(tileName);
    if (it != special.end()) {
        Vec3 offset = it->second;
        // The flip is applied in the tile's own frame, before the turn: (8, -8) becomes (-8, -8)
        // and is then rotated. That is why rot is used on the offset below and not r, which
        // already contains the flip.
        if (flipped) offset = Vec3(-offset.x, offset.y, -offset.z);
        offset = rot * offset;
        position += Vec3(offset.x, offset.y, 0);
    }
    transform.SetLocalPosition(position);
}

// Unregisters before giving back: a pooled collider can be handed to another tile, and an entry
// left behind would send its contacts to this one.
void Tile::ForgetCollider(Collider* c, bool pool) {
    if (!c) return;
    if (map) map->ForgetCollider(c);
    if (pool) Recycler::Put(c);
}

void Tile::Kill(bool pool) {
    if (killed) {
        // A second kill gives nothing back and touches no registration: the parts may
        // belong to other tiles by now.
        Log("killed already: %s", renderer ? renderer->Object().name.c_str() : name.c_str());
        return;
    }
    active = false;
    if (map && chunk) {
        auto& lookup = map->Level().Of(*chunk).tileLookup;
        const auto found = lookup.find(chunkPos);
        // Erases only this tile's own entry; if another tile has since taken the cell, its entry
        // stays.
        if (found != lookup.end() && found->second == this) lookup.erase(found);
    }
    // Clearing collider here makes the general step below skip it, so it is not given back a
    // second time after the effector.
    if (effector) {
        // The effector's collider sits on its object and goes back with it.
        if (collider && map) map->ForgetCollider(collider);
        if (pool) Recycler::Put(effector);
        effector = nullptr;
        collider = nullptr;
    }
    if (collider) ForgetCollider(collider, pool);
    collider = nullptr;
    for (Collider* c : colliders) ForgetCollider(c, pool);
    colliders.clear();
    // The map's anims list owns the Anim, so it is only marked inactive and let go, not deleted.
    if (anim) anim->active = false;
    anim = nullptr;
    if (pool && !fromTemplate) {
        if (renderer) Recycler::Put(renderer);
        for (SpriteRenderer* r : renderers) Recycler::Put(r);
    } else if (pool) {
        // Extra pooled sprites under a template copy go back; the copy itself is destroyed.
        for (SpriteRenderer* r : renderers) Recycler::Put(r);
    }
    renderers.clear();
    id = "dead";
    if (map) map->RemoveTile(this);
    killed = true;
    // Without pooling, or for a template copy, the object itself is destroyed. Otherwise the
    // renderer was given back above and its object must survive for reuse.
    if ((!pool || fromTemplate) && gameObject) gameObject->GetScene().Destroy(gameObject);
    renderer = nullptr;
    gameObject = transform = nullptr;
}

// The new tile shares this tile's cell, unrotated. Unless its name is kept out of the lookup, it
// replaces this tile there. The result is null where CreateTile makes no tile.
Tile* Tile::Spawn(const std::string& spawnName) {
    return CreateTile(map, TileDef{spawnName, chunkPos, "tile", 0, false, chunk});
}

std::string Tile::ChunkString() const { return chunk->name + chunkPos.ToString() + name; }
// Leaves out the tile name, unlike ChunkString, so two tiles in one cell share the same id.
std::string Tile::SwitchId() const { return chunk->name + chunkPos.ToString(); }

// Straight-line distance in whole tiles: an offset of (48, 64) is 80 units, which gives 5. A tile
// without a transform answers 0.
float Tile::TileDist(Vec3 v) const {
    if (!transform) return 0;
    const Vec3 d = transform->LocalPosition() - v;
    return std::nearbyint(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 16);
}

// Answers -1 when there is no listener or it has no player position, so callers have to test for
// that before comparing distances.
float Tile::TileDistToPlayer() const {
    Vec3 player;
    const LevelListener* listener = map ? map->Listener() : nullptr;
    if (!listener || !listener->PlayerPosition(player)) return -1;
    return TileDist(player);
}

void Tile::DebugDraw(bool permanent) {
    SceneObject* anchor = Anchor();
    VectorLayer* layer = anchor ? VectorLayer::In(anchor->GetScene()) : nullptr;
    if (!layer) return;
    const Vec3 centre = ScreenVec(pos);
    layer->Rectangle(centre.x - 8, centre.y - 8, 16, 16, Colour{0, 1, 0, 1}, DEBUG_OUTLINE_WIDTH, permanent);
}

// Counts steps along the grid, not the straight line TileDist measures: 3 across and 4 down give
// 7.
float Tile::DistTo(const Tile& t) const {
    return float(std::abs(pos.x - t.pos.x) + std::abs(pos.y - t.pos.y));
}

// The id has no number any more, so "TreeB2" is judged by the B of "TreeB". An id ending in
// another letter keeps the world it has.
void Tile::SetWorldById() {
    if (id.empty()) return;
    if (id.back() == 'A') SetWorld(World::A);
    else if (id.back() == 'B') SetWorld(World::B);
}

// A chunk with no recorded state has lost nothing yet, so its tiles count as alive, as does a tile
// without a chunk or map.
bool Tile::Alive() const {
    if (!chunk || !map) return true;
    const ChunkState* state = map->Level().Find(*chunk);
    return !state || !state->dead.count(chunkPos);
}
