/*
 * Shows the level chain under a free camera. BuildLevelViewer prepares the recycler, the level
 * scene, the level objects and the view's measures, then adds a LevelViewer, whose Begin makes the
 * map and the camera control from them. On each update the viewer turns keys and mouse into a
 * camera target, lets the map check its chunks and step its animations, moves the camera, and
 * draws the outlines last. The camera control holds the target between updates, so scrolling,
 * dragging and jumps all work through it.
 */
#include "app/level_viewer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/level_objects.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "gfx/vector_layer.h"
#include "level/level_setup.h"
#include "level/map.h"
#include "level/space.h"
#include "level/tile.h"
#include "platform/behaviour.h"
#include "platform/collider.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/renderer.h"
#include "platform/scene_registry.h"
#include "platform/sprite_renderer.h"
#include "world/chunk.h"

namespace {

constexpr float SCROLL_SPEED = 4;  // world units per frame update; Shift: four times that
constexpr float OUTLINE_WIDTH = 1;

class LevelViewer : public Behaviour {
public:
    // Called once, right after the component is added, because Update is not given the engine. The
    // jump comes last as it needs the camera control.
    void Begin(Engine& engine) {
        camera = &engine.GetCamera();
        cameraControl = std::make_unique<CameraControl>(camera);
        cameraControl->SetLevel(Map::origin.offset.x, float(ChunkTables::Records().width - 1) * Map::SCALE);
        map = std::make_unique<Map>(camera, nullptr);
        JumpToChunk(0);
    }

    // The test covers a viewer detached before Begin has made its map.
    void OnDetach() override {
        // The scene is being torn down (its level objects are freed first): forget the tiles.
        if (map) map->Abandon();
        map.reset();
        Behaviour::OnDetach();
    }

    void Update() override {
        // Counted per update and not scaled by time: 4 units, or 16 with either Shift held.
        const float speed = SCROLL_SPEED * (Input::GetKey(Key::LEFT_SHIFT) || Input::GetKey(Key::RIGHT_SHIFT) ? 4 : 1);
        // Steps start from the current target, not the camera's position, so held keys add up.
        Vec3 goal = cameraControl->target;
        goal.x += speed * Input::GetAxisRaw("Horizontal");
        goal.y += speed * Input::GetAxisRaw("Vertical");
        if (Input::GetMouseButton(0)) {
            const Vec2 mouse = Input::MousePosition();
            // The camera moves against the mouse, so the level follows the pointer: from x 10 to x
            // 7 the goal gains 3. The first update of a press only notes the position; otherwise
            // the view would leap by the distance from the last drag.
            if (dragging) goal += Vec3(lastMouse.x - mouse.x, lastMouse.y - mouse.y, 0);
            lastMouse = mouse;
            dragging = true;
        } else {
            dragging = false;
        }
        // One chain, so a jump is not followed by setting the goal, which was worked out from the
        // old target and would undo it.
        if (Input::GetKeyDown(Key::N)) JumpToChunk(chunkIndex + 1);
        else if (Input::GetKeyDown(Key::P)) JumpToChunk(chunkIndex - 1);
        else if (Input::GetKeyDown(Key::BACKSPACE)) JumpToChunk(0);
        else if (Input::GetKeyDown(Key::W)) FlipWorld();
        else cameraControl->setTarget(goal, Vec2(0.5f, 0.5f));
        if (Input::GetKeyDown(Key::C)) outlines = !outlines;

        map->ChunkCheck();
        map->StepAnims();
        cameraControl->Main();
        DrawOutlines();
    }

private:
    void JumpToChunk(int index) {
        const int n = int(Map::Records().chunkList.size());
        if (n == 0) {
            // Leaves the index and camera alone; going on would divide by zero below.
            Log("level viewer: the chain is empty");
            return;
        }
        // Wraps both ways. The remainder keeps the sign in C++, hence the added n: with 5 chunks,
        // -1 gives 4 and 5 gives 0.
        chunkIndex = ((index % n) + n) % n;
        const Chunk& c = *Map::Records().chunkList[size_t(chunkIndex)];
        // The ground line at the chunk's entry sits in the middle of the view: both worlds show.
        const Vec3 entry = Tile::ScreenVec(c.x + c.leftMost.x, c.y + c.leftMost.y);
        // Places the entry 32 units in from the left edge: with a half width of 200 the centre is
        // at entry + 168, so the edge is at entry - 32.
        cameraControl->setTarget(Vec3(entry.x + CameraControl::View().halfWidth - 32, entry.y + 8, 0), Vec2(0.5f, 0.5f));
        // Follows setTarget, so that it acts on the new target and the view does not travel across
        // the level.
        cameraControl->SkipPan();
        Log("level viewer: chunk %s (%d of %d) at column %d", c.name.c_str(), chunkIndex + 1, n, c.x);
    }

    // The chosen world is kept across jumps; only this method changes it.
    void FlipWorld() {
        world = world == TileWorld::A ? TileWorld::B : TileWorld::A;
        map->FlipFloorAnims(world);
        Log("level viewer: world %s", Tile::WorldString(world));
    }

    void DrawOutlines() {
        VectorLayer* layer = VectorLayer::In(Object().GetScene());
        if (!outlines || !layer) return;
        // Must precede the reading of bounds, so that the boxes match where the tiles are now.
        Object().GetScene().Physics().Sync();
        for (const auto& [collider, tile] : map->colliderTileLookup) {
            // Colliders that are switched off, or whose object is inactive, get no outline.
            if (!collider->Enabled() || !collider->Object().ActiveInHierarchy()) continue;
            Vec2 lo, hi;
            collider->Bounds(lo, hi);
            // The corners become an origin and a size: (10, 20) and (26, 28) give a box 16 wide
            // and 8 high.
            layer->Rectangle(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y, ColourOf(collider->Object().Layer(), collider->IsTrigger()),
                             OUTLINE_WIDTH);
        }
        // The cells of the acting objects (enemies, doors, followers) in green.
        for (Tile* actor : map->actors)
            if (actor && actor->active) actor->DebugDraw(false);
    }

    // The trigger test comes first, so a trigger shows its own colour whatever its layer. The two
    // ledge layers share one colour.
    static Colour ColourOf(int layer, bool trigger) {
        if (trigger) return {1, 0.3f, 1, 1};
        if (layer == Tile::Layers().floorAIndex) return {0.3f, 1, 0.3f, 1};
        if (layer == Tile::Layers().floorBIndex) return {0.3f, 0.7f, 1, 1};
        if (layer == Tile::Layers().tileCIndex) return {1, 0.3f, 0.3f, 1};
        if (layer == Tile::Layers().ledgeAIndex || layer == Tile::Layers().ledgeBIndex) return {1, 1, 0.3f, 1};
        return {1, 0.6f, 0.2f, 1};  // flaps
    }

    // Borrowed from the engine; the map and the camera control are given the same pointer.
    Camera* camera = nullptr;
    std::unique_ptr<CameraControl> cameraControl;
    std::unique_ptr<Map> map;
    // Position in the chunk list, kept from 0 to one below its length by JumpToChunk; the log
    // counts from 1.
    int chunkIndex = 0;
    TileWorld world = TileWorld::A;
    bool outlines = false;
    bool dragging = false;
    // Has meaning only while dragging is true.
    Vec2 lastMouse{0, 0};
};

}  // namespace

void BuildLevelViewer(Engine& engine) {
    Scene& scene = engine.GetScene();
    engine.clearColour = Colour{0.10f, 0.11f, 0.16f, 1};
    Recycler::Init();
    SetUpLevelScene(scene);
    // Every level object as in play: poles with their signs and stored state, path
    // followers at the start of their paths, saws with their drawn paths.
    LevelObjects::Register();
    const Renderer* renderer = engine.GetRenderer();
    // Without a renderer the view is taken as 427 by 240. Set before Begin, whose first jump reads
    // the half width.
    CameraControl::Init(renderer ? renderer->ViewWidth() : 427, renderer ? renderer->ViewHeight() : 240);

    scene.Create("Debug")->Add<VectorLayer>();  // the collider outlines
    SceneObject* viewer = scene.Create("levelViewer");
    viewer->Add<LevelViewer>()->Begin(engine);
}

void RegisterLevelViewer() { SceneRegistry::Register(LEVEL_VIEWER_SCENE, BuildLevelViewer); }
