#include "level/map.h"

#include <algorithm>
#include <cmath>

#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/tile.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"
#include "world/cell_names.h"
#include "world/chunk.h"

Map::Map(const Camera* cam, Chunk* checkpointChunk, LevelListener* levelListener)
    : camera(cam), listener(levelListener),
      catalogue(Recycler::Current() ? Lib::In(Recycler::Current()->Object().GetScene()) : nullptr) {
    if (checkpointChunk) {
        const int c = checkpointChunk->x + checkpointChunk->checkpoint.x;
        leftX = c - 1;
        rightX = c;
        if (checkpointChunk->index >= 0) chunkLook = checkpointChunk->index;
    }
    ChunkCheck();
}

Map::~Map() {
    // Newest first, so template copies never outlive a parent they were placed under.
    while (!allTiles.empty()) allTiles.back()->Kill(false);
    FreeDead();
}

void Map::Abandon() {
    // The tiles go without Kill (their parts are freed already); the level state that
    // names them goes with them.
    level = LevelState();
    for (Tile* t : allTiles) delete t;
    allTiles.clear();
    actors.clear();
    FreeDead();
    strips.clear();
    floorAnims.clear();
    anims.clear();
    colliderTileLookup.clear();
    colliderEnters.clear();
    colliderExits.clear();
    colliderStays.clear();
    collisionEnters.clear();
}

void Map::FreeDead() {
    for (Tile* t : dead) delete t;
    dead.clear();
}

void Map::AddTile(Tile* t) {
    t->allIndex = int(allTiles.size());
    allTiles.push_back(t);
}

void Map::RemoveTile(Tile* t) {
    // The walk over the actors may be running: the entry turns null, the walk drops it.
    for (Tile*& a : actors)
        if (a == t) a = nullptr;
    // A tile that kills itself (a bird flown off, a runner that left the view) is still in
    // its column's strip, which would collect it after it is freed: its entry turns null.
    // Tiles collected with their strip need no search.
    if (!collectingStrip) {
        for (std::vector<Tile*>& strip : strips)
            for (Tile*& s : strip)
                if (s == t) s = nullptr;
    }
    const int i = t->allIndex;
    if (i < 0 || i >= int(allTiles.size()) || allTiles[size_t(i)] != t) return;
    allTiles[size_t(i)] = allTiles.back();
    allTiles[size_t(i)]->allIndex = i;
    allTiles.pop_back();
    t->allIndex = -1;
    dead.push_back(t);
}

void Map::ChunkCheck() {
    FreeDead();
    const float camX = camera ? camera->position.x : 0;
    const int cam = int(std::ceil((camX - origin.offset.x) / SCALE));
    // Every column a wide window shows is live, with two to spare at each edge.
    const int look = std::max(LOOK_TILES, int(std::ceil(CameraControl::View().halfWidth / SCALE)) + 2);
    // Columns leaving the window are collected first, so the columns entering it take the
    // parts they gave back from the pool instead of making new ones.
    // An empty window (nothing of the chain in it) moves as a whole.
    for (int n = 0; n < MAX_STRIPS_PER_CALL && rightX > cam + look; ++n) {
        if (strips.empty()) {
            --leftX;
        } else {
            CollectStrip(strips.back());
            spareStrips.push_back(std::move(strips.back()));
            strips.pop_back();
        }
        --rightX;
    }
    for (int n = 0; n < MAX_STRIPS_PER_CALL && leftX < cam - look; ++n) {
        if (strips.empty()) {
            ++rightX;
        } else {
            CollectStrip(strips.front());
            spareStrips.push_back(std::move(strips.front()));
            strips.pop_front();
        }
        ++leftX;
    }
    for (int n = 0; n < MAX_STRIPS_PER_CALL && rightX < cam + look && rightX < Records().width - 1; ++n) {
        std::vector<Tile*> strip = TakeSpareStrip();
        MakeStrip(rightX, 1, strip);
        strips.push_back(std::move(strip));
        ++rightX;
    }
    for (int n = 0; n < MAX_STRIPS_PER_CALL && leftX > cam - look && leftX >= 0; ++n) {
        std::vector<Tile*> strip = TakeSpareStrip();
        MakeStrip(leftX, -1, strip);
        strips.push_front(std::move(strip));
        --leftX;
    }
    for (size_t i = floorAnims.size(); i-- > 0;) {
        if (!floorAnims[i]->active) floorAnims.erase(floorAnims.begin() + long(i));
    }
}

std::vector<Tile*> Map::TakeSpareStrip() {
    if (spareStrips.empty()) return {};
    std::vector<Tile*> strip = std::move(spareStrips.back());
    spareStrips.pop_back();
    return strip;
}

void Map::CollectStrip(std::vector<Tile*>& strip) {
    collectingStrip = true;
    for (Tile* t : strip) {
        if (t && t->active) t->GarbageCollect(true);
    }
    collectingStrip = false;
    strip.clear();
}

void Map::MakeStrip(int column, int searchDir, std::vector<Tile*>& strip) {
    Chunk* chunk = GetChunkAt(column, searchDir);
    if (!chunk) return;
    const int a = column - chunk->x;
    ChunkState& state = level.Of(*chunk);
    for (int layerIndex = 0; layerIndex < Chunk::LAYER_COUNT; ++layerIndex) {
        const Chunk::Layer& layer = chunk->layers[size_t(layerIndex)];
        if (layer.empty()) continue;
        const std::string key = Chunk::LAYER_KEYS[size_t(layerIndex)];
        for (int i = chunk->minY; i <= chunk->maxY; ++i) {
            const Pos cell(a, i);
            const std::string* cellName = layer.Find(cell);
            if (!cellName || cellName->empty()) continue;
            if (layerIndex == Chunk::ENTITY && state.disabled.count(cell)) continue;
            const TileDef def = TileDef::FromCell(*cellName, cell, key, chunk);
            if (def.name.empty()) continue;
            Tile* tile = Tile::CreateTile(this, def);
            if (def.name == "Floor" && a == 0) {
                // The chunk's name label over its first column, unturned. The label keeps
                // the cell's tile lookup for the ground tile under it.
                Tile* label = Tile::MakeClass("Shame", this, TileDef{"Shame", cell, "tile", 0, false, chunk});
                if (tile) state.tileLookup[cell] = tile;
                if (label) strip.push_back(label);
            }
            if (tile) strip.push_back(tile);
        }
    }
}

Chunk* Map::GetChunkAt(int x, int searchDir) {
    (void)searchDir;  // the chain is sorted and never overlaps: one answer whatever the search order
    if (debugging && Records().testChunk) return Records().testChunk;
    const int i = ChainIndexAt(x);
    if (i < 0) return nullptr;
    chunkLook = i;
    return Records().chunkList[size_t(i)];
}

int Map::ChainIndexAt(int x) const {
    const int n = int(Records().chunkList.size());
    if (n == 0) return -1;
    // The last hit first (streaming and the probes stay in one chunk for many calls), then
    // its neighbours, then a binary search: the placed chain runs left to right.
    const auto holds = [&](int i) {
        const Chunk* c = Records().chunkList[size_t(i)];
        return c && c->x <= x && x < c->x + c->width;
    };
    const int look = ((chunkLook % n) + n) % n;
    for (int i : {look, look + 1, look - 1}) {
        if (i >= 0 && i < n && holds(i)) return i;
    }
    int lo = 0, hi = n;  // the first chunk starting right of x is at hi
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Records().chunkList[size_t(mid)] && Records().chunkList[size_t(mid)]->x <= x) lo = mid + 1;
        else hi = mid;
    }
    return lo > 0 && holds(lo - 1) ? lo - 1 : -1;
}

void Map::Reset() {
    switchSettings.clear();
    level.NewLife();
    const std::vector<Tile*> live = allTiles;  // a reset may kill or make tiles
    for (Tile* t : live) {
        if (t->active) t->Reset();
    }
}

int64_t Map::GetFloorY(int x) {
    const int i = ChainIndexAt(x);
    if (i < 0) return NO_FLOOR;
    const Chunk* c = Records().chunkList[size_t(i)];
    const size_t col = size_t(x - c->x);
    const int row = col < c->floorXtoY.size() ? c->floorXtoY[col] : Chunk::NO_FLOOR_ROW;
    return int64_t(c->y) + int64_t(row);
}

bool Map::OnMap(Vec3 v) const {
    const float left = Tile::ScreenVec(leftX, 0).x;
    const float right = Tile::ScreenVec(rightX, 0).x;
    return v.x >= left - 8 && v.x < right + 8;
}

// The cell centre x of the end columns, taken from the columns themselves so that a
// column without any tile still answers.
float Map::firstX() const { return Tile::ScreenVec(leftX + 1, 0).x; }
float Map::lastX() const { return Tile::ScreenVec(rightX - 1, 0).x; }

Tile* Map::GetConnected(const Tile& t) const {
    if (!t.chunk) return nullptr;
    const auto* group = t.chunk->conn.Find(t.chunkPos);
    if (!group) return nullptr;
    for (const Pos& p : *group) {
        if (p == t.chunkPos) continue;  // the partner, never the tile itself
        Tile* partner = TileAt(*t.chunk, p);
        if (partner && typeid(*partner) == typeid(t)) return partner;
    }
    return nullptr;
}

Tile* Map::TileAt(const Chunk& chunk, Pos p) const {
    const ChunkState* state = level.Find(chunk);
    if (!state) return nullptr;
    const auto it = state->tileLookup.find(p);
    return it == state->tileLookup.end() ? nullptr : it->second;
}

bool Map::GetSwitchSetting(const Tile& t) const {
    const auto setting = [&](const std::string& key) {
        const auto it = switchSettings.find(key);
        return it != switchSettings.end() && it->second;
    };
    const CellName* cell = CellNames::Find(t.id);
    if (cell && std::string(cell->tileClass) == "Switch") return setting(t.SwitchId());
    if (!t.chunk) return false;
    const auto* group = t.chunk->conn.Find(t.chunkPos);
    if (!group) return false;
    for (const Pos& p : *group) {
        if (setting(t.chunk->name + p.ToString())) return true;
    }
    return false;
}

void Map::ToggleSwitch(const Tile& s) {
    bool& v = switchSettings[s.SwitchId()];
    v = !v;
}

const Sprite* Map::Blank() const { return catalogue && catalogue->blank ? catalogue->blank : Lib::Blank(); }

Anim* Map::AddAnim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
                   bool destroyOnFinish, int delayScene, bool noDefaultTrans) {
    auto anim = std::make_unique<Anim>(renderer, std::move(scenes), sceneSet, noDefaultTrans);
    anim->destroyOnFinish = destroyOnFinish;
    if (delayScene > 0) {
        if (renderer) renderer->sprite = Blank();
        anim->sceneDelay = delayScene;
    }
    anims.push_back(std::move(anim));
    return anims.back().get();
}

Anim* Map::AdoptAnim(std::unique_ptr<Anim> anim) {
    if (!anim) return nullptr;
    anims.push_back(std::move(anim));
    return anims.back().get();
}

Anim* Map::TempAnim(Vec3 v, const std::string& effectName, std::shared_ptr<AnimScenes> scenes,
                    const std::string& sceneSet, int delayScene, float, const std::string& layer) {
    SpriteRenderer* r = Recycler::GetSpriteRenderer(v, Blank(), layer, effectName.c_str(), nullptr);
    return AddAnim(r, std::move(scenes), sceneSet, true, delayScene, false);
}

void Map::StepAnims() {
    for (size_t i = anims.size(); i-- > 0;) {
        if (anims[i]->active) anims[i]->Main();
    }
    for (size_t i = floorAnims.size(); i-- > 0;) {
        if (!floorAnims[i]->active) floorAnims.erase(floorAnims.begin() + long(i));
    }
    anims.erase(std::remove_if(anims.begin(), anims.end(), [](const auto& a) { return !a->active; }), anims.end());
}

void Map::FlipFloorAnims(TileWorld w) {
    playerWorld = w;
    for (Anim* a : floorAnims) {
        if (!a->active || a->name == "off") continue;
        a->SetScene(std::string("idle") + Tile::WorldString(w));
        if (a->scene) a->SetFrame(Rng::GetFloat(float(a->scene->FrameCount())));
    }
}

namespace {
template <class Table, class Arg>
bool Dispatch(const Table& table, const Collider* key, Arg& arg) {
    const auto it = table.find(key);
    if (it == table.end() || !it->second) return false;
    const auto call = it->second;  // the callback may replace or remove its own entry
    call(arg);
    return true;
}
}  // namespace

bool Map::PassTriggerEnter(Collider& c) { return Dispatch(colliderEnters, &c, c); }
bool Map::PassTriggerExit(Collider& c) { return Dispatch(colliderExits, &c, c); }
bool Map::PassTriggerStay(Collider& c) { return Dispatch(colliderStays, &c, c); }
bool Map::PassCollisionEnter(const Collision& collision) {
    return Dispatch(collisionEnters, collision.other, collision);
}

void Map::ForgetCollider(Collider* c) {
    colliderEnters.erase(c);
    colliderExits.erase(c);
    colliderStays.erase(c);
    collisionEnters.erase(c);
    colliderTileLookup.erase(c);
}

Tile* Map::TileOf(const Collider* c) const {
    const auto it = colliderTileLookup.find(c);
    return it == colliderTileLookup.end() ? nullptr : it->second;
}

void Map::RegisterArea(const std::string& prefix, int n, Pos p, Chunk& chunk) {
    AreaAction action;
    // The actions live in this map's level state, so the map they call outlives them.
    if (prefix == "CamPushUp") {
        action.enter = [this] { if (listener) listener->PushUp(); };
        action.leave = [this] { if (listener) listener->PushClear(); };
    } else if (prefix == "CamPushDown") {
        action.enter = [this] { if (listener) listener->PushDown(); };
        action.leave = [this] { if (listener) listener->PushClear(); };
    } else if (prefix == "Tutorial") {
        action.enter = [this, n] { if (listener) listener->Tutorial(n); };
        action.leave = [this] { if (listener) listener->KillTutorial(); };
    } else {
        return;
    }
    action.id = prefix == "Tutorial" ? prefix + std::to_string(n) : prefix;
    level.Of(chunk).areaSwitch[p] = std::move(action);
}
