// 1,000 pool requests and returns per frame, with the frame's two physics steps, a few
// ray casts and overlaps and the end-of-update flush, counting heap allocations through a replaced global operator new.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "gfx/recycler.h"
#include "platform/log.h"
#include "platform/physics_world.h"


namespace {

void BM_PoolCyclesPerFrame(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    Recycler::Reset();
    Scene scene;
    Recycler::Create(scene, "defaultAnchor");
    SceneObject* level = scene.Create("level");
    const Sprite sprite;
    std::vector<Component*> live;
    live.reserve(100);
    // Each frame: 10 rounds of 100 requests (sprites, boxes and effectors) and their returns.
    auto frame = [&] {
        for (int round = 0; round < 10; ++round) {
            for (int i = 0; i < 100; ++i) {
                const Vec3 at(float(i * 16), 0, 0);
                if (i % 4 == 0) live.push_back(Recycler::GetBoxCollider(at, {16, 16}, {0, 0}, 8, "floor", level));
                else if (i % 4 == 1) live.push_back(Recycler::GetEffector(at, {16, 2}, {0, 7}, 1u << 19, 13, nullptr, level));
                else live.push_back(Recycler::GetSpriteRenderer(at, &sprite, "tile", "tile", level));
            }
            for (int i = int(live.size()) - 1; i >= 0; --i) Recycler::Put(live[size_t(i)]);
            live.clear();
        }
        scene.Physics().Step(1.0f / 60);
        scene.Physics().Step(1.0f / 60);
        // The probes actors make each frame.
        for (int i = 0; i < 10; ++i) {
            benchmark::DoNotOptimize(scene.Physics().RayCast({i * 16.0f, 20}, {0, -1}, 40, ~0u));
            benchmark::DoNotOptimize(scene.Physics().OverlapCircle({i * 16.0f, 0}, 6, ~0u));
        }
        scene.FlushDestroyed();
    };
    for (int i = 0; i < 5; ++i) frame();  // fills the pool to its steady size
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocationsPerFrame"] = double(AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_PoolCyclesPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
