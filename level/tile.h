#pragma once
// Tile: one cell of a chunk layer as a live object: scene object, look, colliders, world.
// Base of every level object. The factory CreateTile turns a cell name into its class;
// names whose class is not registered yet become plain tiles with that cell's look.
// Construction is two-phase: the constructor stores the cell, Build() (run by the factory
// and by Make) draws the look, so a subclass's overrides take part in it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "level/tile_context.h"
#include "level/tile_def.h"
#include "level/tile_layers.h"
#include "level/tile_look.h"
#include "platform/colour.h"
#include "platform/math_types.h"
#include "util/node_pool.h"
#include "world/cell_names.h"
#include "world/pos.h"
#include "world/tile_statics.h"

class Anim;
class Lib;
class BoxCollider;
class CircleCollider;
class Chunk;
class Collider;
class Map;
class PlatformEffector;
class SceneObject;
class SpriteRenderer;
struct Sprite;

class Tile : public TileStatics, public TileLayers {
public:
    using Prop = int32_t;
    // Makes a tile of a registered class for map; the factory runs Build() on it.
    using Creator = std::function<Tile*(TileContext* map, const TileDef& def)>;

    // Parent of template copies and live tiles: the running scene's pool's default anchor
    // ("level"); null without a pool.
    static SceneObject* Anchor();
    // The catalogue the tile's look comes from: its map's (null without a map).
    const Lib* Catalogue() const;
    static constexpr float GROUND_SCALE = 44;
    static constexpr float TOLERANCE = 0.0001f;
    static constexpr float ROPE_WIDTH = 10;
    static constexpr int COLLISION_SAMPLES = 1;
    static constexpr float DEBUG_OUTLINE_WIDTH = 0.5f;  // DebugDraw's line
    static constexpr Colour HIDE_COL{1, 1, 1, 0};  // sprite colours of the pool and effects
    static constexpr Colour SHOW_COL{1, 1, 1, 1};

    // The factory: the tile of a cell for map (the marks already decoded into def), or
    // null for names that build nothing (area cells, levelControl).
    static Tile* CreateTile(TileContext* map, TileDef def);
    // Later classes register here by class name ("Gem", "Bat", "Checkpoint", "Shame", ...),
    // with the looks of their ids (level/tile_look.h); again replaces the entry.
    static void RegisterClass(const std::string& tileClass, Creator creator, std::span<const TileLook> looks = {});
    static bool IsRegistered(const std::string& tileClass);
    // The look a registered class brought for id, or null.
    static const TileLook* RegisteredLook(const std::string& id);
    // A built tile of the registered class, or a plain tile with the name's look.
    static Tile* MakeClass(const std::string& tileClass, TileContext* map, const TileDef& def);
    // "PipeA3" -> "PipeA" and 3; no digits: the name and 1.
    static std::string PrefixAndNumber(const std::string& name, int& n);
    static void PutAtTile(const std::string& name, SceneObject& transform, int x, int y, Quat rotation,
                          bool flippedX);
    // Makes a T and builds it.
    template <class T, class... Args>
    static T* Make(Args&&... args) {
        T* t = new T(std::forward<Args>(args)...);
        t->Build();
        return t;
    }
    static void ResetStatics();  // no registered classes, no logged names

    // A tile of map (null: one outside any game) for the cell of def.
    Tile(TileContext* map, const TileDef& def);
    virtual ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;
    // Tiles are made and freed with every column: their memory is pooled (NodePool).
    static void* operator new(size_t size) { return NodePool::Take(size); }
    static void operator delete(void* p, size_t size) noexcept { NodePool::Give(p, size); }
    // Second phase of construction: the look, placement, the map's tile list.
    void Build();
    // After Build: what a subclass adds to the look.
    virtual void Built() {}

    // Virtual operations in slot order.
    virtual std::string ToString() const;
    virtual void GetSprite();
    virtual void CheckDeadHide();
    virtual void SetupTemplate();
    virtual void AddFloor();
    virtual void AddWall();
    virtual void AddPlatform(TileDir d, bool flap);
    virtual void AddOffset(Vec3 v);
    virtual void SetWorld(World w);
    virtual void SetLayer(SceneObject& obj, int layer);
    virtual void SetGfxToTile();
    virtual void SetPos(Vec3 v);
    virtual void Reset() {}
    virtual void SetSpriteDir(TileDir, TileDir) {}
    virtual void GarbageCollect(bool pool) { Kill(pool); }
    virtual void Kill(bool pool);
    virtual Tile* Spawn(const std::string& spawnName);
    // Outlines the tile's cell on the debug line layer: a green 16 x 16 square.
    virtual void DebugDraw(bool permanent);
    virtual void ApplyPower(int) {}
    virtual void CheckCovered() {}
    virtual void Death() {}
    virtual std::string IdString() const { return id; }
    virtual std::string ChunkString() const;
    virtual float TileDist(Vec3 v) const;  // cells, rounded (halves to even)
    // TileDist to the player's local position; -1 while the game has no player.
    virtual float TileDistToPlayer() const;
    virtual float DistTo(const Tile& t) const;  // Manhattan, in cells
    virtual void SwitchState(bool) {}
    virtual std::string SwitchId() const;

    void SetWorldById();
    bool Alive() const;
    void InitSwitch() {}
    // A plain spike strip standing in for its class: the idle animation and the floor.
    void StandIn();
    // The backdrop strip of the ground line's top cell (day above, night below).
    void AddGroundStrip();
    // The flap opens: its animation plays "flap" + world, the sound "flap-door" is queued.
    void FlapTrigger();
    // Leave callback of a flap's sensor: opens when the player left on the far side.
    void UpdateFlap(Collider& c);

    TileContext* map = nullptr;  // the map that made the tile, as far as a tile may use it
    bool active = true;
    std::string name, id;
    int idN = 1;
    World world = World::A;
    Chunk* chunk = nullptr;
    Pos chunkPos, pos;
    Prop prop = TileProp::NONE;
    TileDir dir = TileDir::UP;
    int rot = 0;  // quarter turns of the cell, 0 to 3
    Quat rotation{1, 0, 0, 0};
    bool flippedX = false;
    std::string layerKey;
    bool killed = false;
    bool saveFromGarbage = false;
    SceneObject* gameObject = nullptr;
    SceneObject* transform = nullptr;
    SpriteRenderer* renderer = nullptr;
    Anim* anim = nullptr;
    PooledVector<SpriteRenderer*> renderers;
    Collider* collider = nullptr;
    PooledVector<Collider*> colliders;
    PlatformEffector* effector = nullptr;
    TileDir effectorDir = TileDir::NONE;
    bool fromTemplate = false;  // the scene object is a template copy (not pooled)
    int allIndex = -1;          // place in the map's allTiles

protected:
    // Look helpers for subclasses.
    SpriteRenderer* TakeSprite(const Sprite* sprite, const char* sortingLayer, int order);
    void TakeTemplate(const std::string& field, int index = -1);
    // A pooled trigger circle of radius at the tile's centre on the detector layer,
    // registered as this tile's with onEnter as its enter handler; null without a scene
    // object (or when the pool has none).
    CircleCollider* TakeTrigger(float radius, const char* name, TileContext::PassCollider onEnter);
    void ForgetCollider(Collider* c, bool pool);
};
