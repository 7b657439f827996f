#pragma once
// TileContext: what a tile may ask of the map that made it, and nothing else (no
// streaming, no resets, no stepping). The map implements it and hands itself to every
// tile it makes (Tile::map); it outlives its tiles.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/anim_scene.h"
#include "platform/contact_events.h"
#include "platform/math_types.h"
#include "world/pos.h"
#include "world/tile_dir.h"

class Anim;
class Chunk;
class Collider;
class LevelListener;
class Lib;
class LevelState;
class SpriteRenderer;
class Tile;

class TileContext {
public:
    using PassCollider = std::function<void(Collider&)>;
    using PassCollision = std::function<void(const Collision&)>;

    virtual ~TileContext() = default;

    // The catalogue of the map's scene (null without one): sprites, templates and scenes.
    virtual const Lib* Catalogue() const = 0;

    // Animations: a renderer's animation (stepped by the map), a one-shot effect at v, the
    // ground line's animations (they follow the player's world), and that world.
    virtual Anim* AddAnim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
                          bool destroyOnFinish = false, int delayScene = 0, bool noDefaultTrans = false) = 0;
    virtual Anim* TempAnim(Vec3 v, const std::string& name, std::shared_ptr<AnimScenes> scenes,
                           const std::string& sceneSet, int delayScene = 0, float zPos = 0,
                           const std::string& layer = "fx") = 0;
    virtual void AddFloorAnim(Anim* anim) = 0;
    virtual TileWorld PlayerWorld() const = 0;
    virtual void SetPlayerWorld(TileWorld w) = 0;  // the player is in w now
    virtual void FlipFloorAnims(TileWorld w) = 0;  // the player crossed into w: lines turn

    // Colliders: which tile a collider belongs to, the player's contacts it hears, and
    // their dispatch (the player's part calls Pass...).
    virtual void RegisterCollider(Collider* c, Tile* t) = 0;
    virtual void ForgetCollider(Collider* c) = 0;
    virtual Tile* TileOf(const Collider* c) const = 0;
    virtual void AddColliderEnter(Collider* c, PassCollider call) = 0;
    virtual void AddColliderExit(Collider* c, PassCollider call) = 0;
    virtual void AddCollisionEnter(Collider* c, PassCollision call) = 0;
    virtual bool PassTriggerEnter(Collider& c) = 0;
    virtual bool PassTriggerExit(Collider& c) = 0;
    virtual bool PassTriggerStay(Collider& c) = 0;
    virtual bool PassCollisionEnter(const Collision& collision) = 0;

    // Floor and level queries. The row of the top of the ground line in column x;
    // NO_FLOOR outside the chain; a column without floor gives INT_MAX + the chunk's y
    // (below every floor).
    static constexpr int64_t NO_FLOOR = INT_MIN;
    virtual int64_t GetFloorY(int x) = 0;
    // Whether a GetFloorY value is that of a column without floor (INT_MAX + y; real rows
    // stay far below half of INT_MAX, since a chunk holds at most 262,144 cells).
    static bool IsNoFloorRow(int64_t row) { return row != NO_FLOOR && row > INT_MAX / 2; }
    virtual Chunk* GetChunkAt(int x, int searchDir) = 0;
    virtual float firstX() const = 0;
    // Whether world point v lies over the live columns (half a cell beyond the end ones).
    virtual bool OnMap(Vec3) const { return true; }
    virtual float lastX() const = 0;
    virtual Tile* TileAt(const Chunk& chunk, Pos p) const = 0;
    virtual LevelState& Level() = 0;
    virtual LevelListener* Listener() const = 0;

    // A tile's own registration: in the map's list once built, out of it when killed; an
    // area cell's actions.
    virtual void AddTile(Tile* t) = 0;
    virtual void RemoveTile(Tile* t) = 0;
    // An actor's own entry in the list the game steps every frame update (Map::actors).
    virtual void AddActor(Tile* actor) = 0;
    // The chunk-name labels alive now (each Shame tile joins and leaves it); null
    // where the context keeps none.
    virtual std::vector<Tile*>* ShameList() { return nullptr; }
    // An animation of the tile's own kind (a drift, a movie) stepped with the others.
    virtual Anim* AdoptAnim(std::unique_ptr<Anim> anim) = 0;
    // The switch settings of this game: a switch's own, or for any other tile whether a
    // switch wired to its cell is on; a switch flips its own.
    virtual bool GetSwitchSetting(const Tile& t) const = 0;
    virtual void ToggleSwitch(const Tile& s) = 0;
    virtual void RegisterArea(const std::string& prefix, int n, Pos p, Chunk& chunk) = 0;
};
