/*
 * Builds a test scene of two mirrored worlds, world A above y = 0 and world B below it, and drops
 * boxes into both. Build lays floors, side walls and ledges under one level object, then adds a
 * spawner that counts its own updates and creates the boxes of the drop table on their frames.
 * Drop positions, drop speeds and ledge heights are written for world A, and world B uses them
 * with the sign of y turned.
 */
#include "app/physics_demo.h"

#include "platform/assets.h"
#include "platform/atlas.h"
#include "platform/behaviour.h"
#include "platform/collider.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/effector.h"
#include "platform/frame_loop.h"
#include "platform/rigid_body.h"
#include "platform/scene_registry.h"
#include "platform/sprite_renderer.h"

namespace {

constexpr int CELL = 16;
constexpr int HALF_COLUMNS = 12;  // floor tiles each side of the centre
// Centre of each side wall. Its inner face is at 208 - 8 = 200, where the last floor tile ends (12
// * 16 + 8), so floor and wall meet without a gap.
constexpr float WALL_X = 208;

struct Drop {
    int frame;      // frame update on which the box appears
    bool worldB;    // world B boxes hang upside down and fall up
    float x, y;     // world units, for world A (world B mirrors y)
    float vy;       // starting vertical speed, units per second (world A's sense)
};

// Boxes onto both floors and ledges; two are thrown up through a ledge from below.
const Drop DROPS[] = {
    {1, false, -128, 100, 0},  {1, true, -128, 100, 0},   {4, false, -96, 18, 180},
    {4, true, -96, 18, 180},   {6, false, 88, 100, 0},    {6, true, 88, 100, 0},
    {10, false, 0, 110, 0},    {10, true, 0, 110, 0},     {14, false, -40, 110, 0},
    {14, true, 40, 110, 0},    {18, false, 160, 110, 0},  {18, true, -170, 110, 0},
    {20, false, 118, 18, 160}, {20, true, 118, 18, 160},  {22, false, 14, 110, 0},
    {22, true, -14, 110, 0},
};

class DemoSpawner : public Behaviour {
public:
    void Update() override {
        // The count rises before the table is compared, so the first update is frame 1 and a drop
        // with frame 0 would not appear.
        ++frame;
        for (const Drop& drop : DROPS) {
            if (drop.frame != frame) continue;
            const auto box = Assets::GetTemplate(drop.worldB ? "Demo/box-b" : "Demo/box-a");
            SceneObject* object = box->Instantiate(Object().GetScene(), &Object());
            // A world B drop with y 18 and vy 180 starts at -18 with speed -180, moving away from
            // the centre line just as its world A twin does.
            const float sign = drop.worldB ? -1.0f : 1.0f;
            object->SetLocalPosition(Vec3(drop.x, drop.y * sign, 0));
            if (auto* body = object->Get<RigidBody>()) body->SetVelocity(Vec2(0, drop.vy * sign));
        }
    }

private:
    int frame = 0;
};

SceneObject* Tile(Scene& scene, SceneObject* parent, const char* sprite, const char* layer,
                  Vec2 at, Vec2 size, const char* sortingLayer) {
    SceneObject* tile = scene.Create(sprite, parent);
    tile->SetLayer(CollisionLayers::NameToLayer(layer));
    tile->SetLocalPosition(Vec3(at, 0));
    auto* renderer = tile->Add<SpriteRenderer>();
    renderer->sprite = Sprites::Find(sprite);
    renderer->SetSortingLayer(sortingLayer);
    tile->Add<BoxCollider>()->SetSize(size);
    return tile;
}

void Ledge(Scene& scene, SceneObject* parent, float x, float y, bool worldB) {
    SceneObject* ledge = scene.Create("ledge", parent);
    ledge->SetLayer(CollisionLayers::NameToLayer(worldB ? "ledgeB" : "ledgeA"));
    ledge->SetLocalPosition(Vec3(x, worldB ? -y : y, 0));
    // World B's ledges face down: half a turn, as the level's mirrored tiles are.
    if (worldB) ledge->SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 0, 1)));
    auto* renderer = ledge->Add<SpriteRenderer>();
    renderer->sprite = Sprites::Find("demoLedge");
    renderer->SetSortingLayer("tile");
    auto* effector = ledge->Add<PlatformEffector>();
    effector->surfaceArc = 179;
    effector->useOneWayGrouping = true;
    effector->colliderMask = CollisionLayers::MaskOf(worldB ? "playerB" : "playerA");
    auto* box = ledge->Add<BoxCollider>();
    box->SetSize(Vec2(CELL, 2));
    box->SetUsedByEffector(true);
}

void Build(Engine& engine) {
    // The flag outlives the scene, so a rebuilt scene does not load the atlas again; a failed load
    // leaves it false and the next build tries once more.
    static bool atlasLoaded = false;
    if (!atlasLoaded) {
        atlasLoaded = Sprites::LoadAtlasFile(DataFolder::PathOf("Demo/demo.atlas.json"));
    }
    engine.clearColour = Colour{0.10f, 0.11f, 0.16f, 1};
    Scene& scene = engine.GetScene();
    SceneObject* level = scene.Create("level");
    for (int i = -HALF_COLUMNS; i <= HALF_COLUMNS; ++i) {
        const float x = float(i * CELL);
        Tile(scene, level, "demoFloorA", "floorA", Vec2(x, 4), Vec2(CELL, 8), "ground");
        Tile(scene, level, "demoFloorB", "floorB", Vec2(x, -4), Vec2(CELL, 8), "ground");
    }
    // Fifteen cells a side, with centres from -112 to 112, make each wall reach from y -120 to
    // 120.
    for (int row = -7; row <= 7; ++row) {
        for (float x : {-WALL_X, WALL_X}) {
            Tile(scene, level, "demoWall", "tileC", Vec2(x, float(row * CELL)), Vec2(CELL, CELL), "tile");
        }
    }
    SceneObject* line = scene.Create("groundLine", level);
    // The scale is 2 * 208 / 16 = 26, which stretches a sprite one cell wide from wall centre to
    // wall centre.
    line->SetLocalScale(Vec3(2 * WALL_X / CELL, 1, 1));
    auto* lineRenderer = line->Add<SpriteRenderer>();
    lineRenderer->sprite = Sprites::Find("demoLine");
    lineRenderer->SetSortingLayer("groundLine");
    lineRenderer->colour = Colour{1, 1, 1, 0.6f};
    for (bool worldB : {false, true}) {
        // The ledges stand one CELL apart, which is also their width, so neighbours touch: this
        // group spans x -144 to -80, the next one 72 to 120.
        for (float x : {-136.0f, -120.0f, -104.0f, -88.0f}) Ledge(scene, level, x, 60, worldB);
        for (float x : {80.0f, 96.0f, 112.0f}) Ledge(scene, level, x, 44, worldB);
    }
    scene.Create("boxes", level)->Add<DemoSpawner>();
}

}  // namespace

void RegisterPhysicsDemo() { SceneRegistry::Register(PHYSICS_DEMO_SCENE, Build); }
