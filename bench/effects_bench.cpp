// A frame of effects as a busy level has them: 200 eased moves stepped, 40 checkpoint
// numbers laid out again from pooled digits, and the end-of-run state hash over 2,000
// tiles' names, cells and positions.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state_hash.h"
#include "gfx/ease_gfx.h"
#include "gfx/recycler.h"
#include "gfx/score_gfx.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {

void BM_EaseMovesPerFrame(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    Scene scene;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(scene.Create("mover"));
    // Declared after the scene, so the moves are destroyed before the objects they were given.
    std::vector<std::unique_ptr<EaseGfx>> moves;
    for (SceneObject* o : objects) {
        moves.push_back(std::make_unique<EaseGfx>(o, Vec3(0, 0, 0), Vec3(64, 32, 0), Easing::QuartEaseIn,
                                                  1e9f, EaseGfx::Transit::POSITION));
    }
    for (auto _ : state) {
        for (auto& move : moves) move->Main();
    }
    // Each iteration steps all 200 moves, so the reported rate is moves per second, not frames.
    state.SetItemsProcessed(state.iterations() * int64_t(moves.size()));
}
BENCHMARK(BM_EaseMovesPerFrame);

void BM_CheckpointNumbersLaidOut(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    Recycler::Reset();
    Scene scene;
    Recycler::Create(scene, "defaultAnchor");
    // The digits point into this vector, so it must not grow or move while the numbers are in use.
    std::vector<Sprite> drawings(10);
    std::vector<const Sprite*> digits;
    for (const Sprite& s : drawings) digits.push_back(&s);
    std::vector<std::unique_ptr<ScoreGfx>> numbers;
    for (int i = 0; i < 40; ++i) {
        numbers.push_back(std::make_unique<ScoreGfx>(Vec3(-10.5f, 96, 0), digits, scene.Create("checkpoint"),
                                                     i + 1, 2, 2, 1.0f));
    }
    int value = 0;
    for (auto _ : state) {
        // The value runs on across iterations: the first number gets 1, 41, 81, 21, 61 and then 1
        // again. With 40 numbers and a modulus of 100, no number is given the value it already
        // shows, so each call has a real change to lay out.
        for (auto& number : numbers) number->SetValue(Vec3(-10.5f, 96, 0), ++value % 100, 2, 2, 1);
        // Part of the timed work, so objects waiting for destruction do not pile up from one
        // iteration to the next.
        scene.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(numbers.size()));
    Recycler::Reset();
}
BENCHMARK(BM_CheckpointNumbersLaidOut);

void BM_StateHashOfALevel(benchmark::State& state) {
    std::vector<std::string> names(2000);
    // Names are built before the timed loop, which then measures hashing alone. Every third tile
    // gets a numbered name: 0, 3, 6 and 9 give SolidA0, SolidA3, SolidA6 and SolidA2.
    for (size_t i = 0; i < names.size(); ++i) names[i] = i % 3 ? "Floor" : "SolidA" + std::to_string(i % 7);
    for (auto _ : state) {
        StateHash hash;
        for (size_t i = 0; i < names.size(); ++i) {
            hash.AddString(names[i]);
            hash.AddCell(Pos(int32_t(i), int32_t(i % 16)));
            hash.AddWorld(TileWorld::A);
            // Tile 17 has cell (17, 1) and position (280.05, -23.95). The row is converted to
            // float before it is negated, because negating the unsigned index would wrap round.
            hash.AddPosition(Vec3(float(i) * 16 + 8.05f, -float(i % 16) * 16 - 7.95f, 0));
        }
        hash.AddRng();
        // Keeps the compiler from discarding the hash, whose value is otherwise unused.
        benchmark::DoNotOptimize(hash.Value());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(names.size()));
}
BENCHMARK(BM_StateHashOfALevel);

}  // namespace
