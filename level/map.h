#pragma once
// Map: the live level of one game. Keeps the columns within LOOK_TILES of the camera
// instantiated ("strips") and collects those that leave, owns the live tiles and
// animations, the collider-to-tile table and the contact callback tables through which the
// player's contacts reach the tiles, and the game's switch settings.

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/anim_scene.h"
#include "level/level_listener.h"
#include "level/level_state.h"
#include "level/tile_context.h"
#include "platform/camera.h"
#include "platform/contact_events.h"
#include "util/node_pool.h"
#include "world/chunk_tables.h"
#include "world/map_statics.h"
#include "world/tile_dir.h"

class Anim;
class Lib;
struct Sprite;
class Collider;
class SpriteRenderer;
class Tile;

class Map : public ChunkTables, public MapStatics, public TileContext {
public:
    static constexpr int LOOK_TILES = 32;  // at least; a wider view keeps its half width and 2
    static constexpr int MAX_STRIPS_PER_CALL = 100;

    // Streams around camera (its x, less the origin shift); a checkpoint chunk starts the
    // window at its checkpoint column. The listener (null: none) hears the player's start
    // and the area cells, and is handed to every tile; it must outlive the map.
    explicit Map(const Camera* camera, Chunk* checkpointChunk = nullptr, LevelListener* listener = nullptr);
    ~Map() override;  // destroys every live tile's scene object
    // Forgets every tile without touching a scene object: for a scene being torn down,
    // whose objects are freed already.
    void Abandon();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // The streaming step: adds and collects at most 100 columns per side and call.
    void ChunkCheck();
    Chunk* GetChunkAt(int x, int searchDir) override;
    // A game reset: switch settings, the level state's new life, every live tile's Reset.
    void Reset();
    int64_t GetFloorY(int x) override;
    bool OnMap(Vec3 v) const override;
    float firstX() const override;
    float lastX() const override;
    Tile* GetConnected(const Tile& t) const;
    // The live tile made from chunk cell p (the last one made there), or null.
    Tile* TileAt(const Chunk& chunk, Pos p) const override;
    bool GetSwitchSetting(const Tile& t) const override;
    void ToggleSwitch(const Tile& s) override;

    // The catalogue of the scene whose pool is running when the map is made.
    const Lib* Catalogue() const override { return catalogue; }
    Anim* AddAnim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
                  bool destroyOnFinish = false, int delayScene = 0, bool noDefaultTrans = false) override;
    Anim* TempAnim(Vec3 v, const std::string& name, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
                   int delayScene = 0, float zPos = 0, const std::string& layer = "fx") override;
    void AddFloorAnim(Anim* anim) override { floorAnims.push_back(anim); }
    TileWorld PlayerWorld() const override { return playerWorld; }
    void SetPlayerWorld(TileWorld w) override { playerWorld = w; }
    // Steps every live animation, last first, and drops the finished ones.
    void StepAnims();
    void FlipFloorAnims(TileWorld w) override;

    void RegisterCollider(Collider* c, Tile* t) override { colliderTileLookup[c] = t; }
    void AddColliderEnter(Collider* c, PassCollider call) override { colliderEnters[c] = std::move(call); }
    void AddColliderExit(Collider* c, PassCollider call) override { colliderExits[c] = std::move(call); }
    void AddColliderStay(Collider* c, PassCollider call) { colliderStays[c] = std::move(call); }
    void AddCollisionEnter(Collider* c, PassCollision call) override { collisionEnters[c] = std::move(call); }
    void RemoveColliderEnter(Collider* c) { colliderEnters.erase(c); }
    void RemoveColliderExit(Collider* c) { colliderExits.erase(c); }
    void RemoveColliderStay(Collider* c) { colliderStays.erase(c); }
    void RemoveCollisionEnter(Collider* c) { collisionEnters.erase(c); }
    // Dispatch of the player's contacts; colliders without a registration are ignored.
    bool PassTriggerEnter(Collider& c) override;
    bool PassTriggerExit(Collider& c) override;
    bool PassTriggerStay(Collider& c) override;
    bool PassCollisionEnter(const Collision& collision) override;
    // Every registration and the lookup entry of c.
    void ForgetCollider(Collider* c) override;
    Tile* TileOf(const Collider* c) const override;

    // Called by tiles.
    void AddTile(Tile* t) override;
    void RemoveTile(Tile* t) override;
    void AddActor(Tile* actor) override { actors.push_back(actor); }
    Anim* AdoptAnim(std::unique_ptr<Anim> anim) override;
    void RegisterArea(const std::string& prefix, int n, Pos p, Chunk& chunk) override;

    LevelState level;  // what this game changed of the chunk records
    LevelState& Level() override { return level; }
    LevelListener* Listener() const override { return listener; }

    int LiveColumns() const { return int(strips.size()); }
    int LiveTiles() const { return int(allTiles.size()); }

    std::vector<std::unique_ptr<Anim>> anims;
    // Every actor with per-frame logic, in the order made. The game walks it from the last
    // to the first; a killed actor's entry turns null and the walk drops it.
    std::vector<Tile*> actors;
    std::vector<Anim*> floorAnims;
    std::vector<Tile*> allTiles;
    std::vector<Tile*> shameList;  // the chunk-name labels (Shame) of the live columns
    std::vector<Tile*>* ShameList() override { return &shameList; }
    std::deque<std::vector<Tile*>> strips;
    int leftX = -1, rightX = 0;
    int chunkLook = 0;
    std::unordered_map<std::string, bool> switchSettings;
    // Entries come and go with every column: their nodes are pooled.
    template <class V>
    using ColliderTable = std::unordered_map<const Collider*, V, std::hash<const Collider*>, std::equal_to<>,
                                             PoolAllocator<std::pair<const Collider* const, V>>>;
    ColliderTable<Tile*> colliderTileLookup;
    ColliderTable<PassCollider> colliderEnters, colliderExits, colliderStays;
    ColliderTable<PassCollision> collisionEnters;
    TileWorld playerWorld = TileWorld::A;  // the world the floor lines show
    bool debugging = false;                // the single-chunk mode: every column is the test chunk
    const Camera* camera = nullptr;
    LevelListener* listener = nullptr;  // the game's, handed to every tile

private:
    const Lib* catalogue = nullptr;
    const Sprite* Blank() const;  // the catalogue's blank sprite
    void MakeStrip(int column, int searchDir, std::vector<Tile*>& strip);
    void CollectStrip(std::vector<Tile*>& strip);
    std::vector<Tile*> TakeSpareStrip();  // an emptied strip with its capacity, or a new one
    // Index in the chain of the chunk holding column x, -1 for none: the last hit and its
    // neighbours first, else a binary search of the placed chain.
    int ChainIndexAt(int x) const;
    void FreeDead();
    std::vector<std::vector<Tile*>> spareStrips;  // emptied strips, kept for reuse
    std::vector<Tile*> dead;                        // killed tiles, freed at the next step
    bool collectingStrip = false;                   // CollectStrip is running
};
