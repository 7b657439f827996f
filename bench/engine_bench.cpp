// The engine's costs on one core: a frame's two physics steps of a level-sized scene, and
// drawing 2,000 sprites with the software renderer.

#include <benchmark/benchmark.h>

#include "platform/atlas.h"
#include "platform/collider.h"
#include "platform/collision_layers.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/renderer.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"

namespace {

// 2,000 static boxes (a floor and a ceiling of 1,000 tiles each) and 50 bodies bouncing
// between them without friction or loss, so they keep moving for the whole run.
void BM_PhysicsTwoStepsOfALevel(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    CollisionLayers::Reset();
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        for (float y : {0.0f, 96.0f}) {
            SceneObject* tile = scene.Create("tile");
            tile->SetLocalPosition({i * 16.0f, y, 0});
            tile->Add<BoxCollider>()->SetSize({16, 16});
            tile->Get<BoxCollider>()->SetMaterial({0, 1});
        }
    }
    Rng::Init(7);
    for (int i = 0; i < 50; ++i) {
        SceneObject* box = scene.Create("body");
        box->SetLocalPosition({160.0f + i * 300.0f, 48, 0});
        auto* collider = box->Add<BoxCollider>();
        collider->SetSize({12, 12});
        collider->SetMaterial({0, 1});
        auto* body = box->Add<RigidBody>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        body->SetVelocity({Rng::GetFloat(160) - 80, Rng::GetFloat(160) - 80});
    }
    for (int i = 0; i < 60; ++i) scene.Physics().Step(1.0f / 60);
    for (auto _ : state) {
        scene.Physics().Step(1.0f / 60);
        scene.Physics().Step(1.0f / 60);
    }
    state.counters["bodies"] = scene.Physics().BodyCount();
}
BENCHMARK(BM_PhysicsTwoStepsOfALevel)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Draw2000Sprites(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    Sprites::Reset();
    // Pixel art as the game has it: opaque colours inside, a transparent rim around each.
    std::vector<uint8_t> rgba(64 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &rgba[size_t((y * 64 + x) * 4)];
            const bool rim = y == 0 || y == 15 || x % 16 == 0 || x % 16 == 15;
            // Argument 1: every pixel half transparent, the software blender's slowest case.
            const uint8_t alpha = state.range(0) ? 128 : (rim ? 0 : 255);
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 16), p[2] = uint8_t(x ^ y), p[3] = alpha;
        }
    }
    const int image = Sprites::AddImage("bench", 64, 16, rgba);
    const Sprite* sprites[4];
    for (int i = 0; i < 4; ++i) {
        Sprite s;
        s.name = "bench" + std::to_string(i);
        s.image = image;
        s.x = i * 16;
        sprites[i] = Sprites::AddSprite(s);
    }
    auto renderer = Renderer::CreateOffscreen(427, 240);
    Scene scene;
    Rng::Init(11);
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = scene.Create("sprite");
        o->SetLocalPosition({Rng::GetFloat(427) - 213, Rng::GetFloat(240) - 120, 0});
        auto* r = o->Add<SpriteRenderer>();
        r->sprite = sprites[i % 4];
        r->sortingOrder = i % 7;
    }
    Camera camera;
    for (auto _ : state) {
        renderer->BeginFrame(Colour{0, 0, 0, 1});
        renderer->DrawScene(scene, camera);
    }
    state.counters["drawn"] = renderer->SpritesDrawn();
    state.counters["drawCalls"] = renderer->DrawCalls();
}
BENCHMARK(BM_Draw2000Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
