// SoundManager::PlayQueue in a busy frame: 50 queued effects (some asked for twice), 15
// loops playing, a fade running. Reports heap allocations per steady frame, which
// should be 0.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio_device_free.h"
#include "platform/data_folder.h"


namespace {

namespace fs = std::filesystem;

// A tiny silent 16-bit mono WAV. Each chunk tag is its own literal: a hex escape would
// otherwise swallow the letters after it ("\x00da" is one character).
void WriteClip(const fs::path& path) {
    const char header[] = "RIFF\x2c\x00\x00\x00" "WAVE" "fmt " "\x10\x00\x00\x00\x01\x00\x01\x00"
                          "\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00" "data" "\x08\x00\x00\x00";
    static_assert(sizeof header - 1 == 44, "a canonical WAV header is 44 bytes");
    std::ofstream out(path, std::ios::binary);
    out.write(header, sizeof header - 1);
    out.write("\0\0\0\0\0\0\0\0", 8);
}

void BM_PlayQueueBusyFrame(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("dipflux-sound-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "Audio");
    std::vector<std::string> effects;
    for (int i = 0; i < 40; ++i) effects.push_back("effect-with-a-long-name-" + std::to_string(i));
    for (const std::string& name : effects) WriteClip(root / "Audio" / (name + ".wav"));
    for (int i = 0; i < SoundManager::LOOP_CHANNELS; ++i) WriteClip(root / "Audio" / ("loop" + std::to_string(i) + ".wav"));
    DataFolder::Set(root.string());
    SoundManager::Reset();
    auto backend = std::make_unique<DeviceFreeAudio>();
    DeviceFreeAudio* audio = backend.get();
    InstallAudio(std::move(backend));
    SoundManager::Init();
    if (!SoundManager::HasClip(effects.front()) || !SoundManager::HasClip("loop0")) {
        state.SkipWithError("the bench clips do not decode");
        return;
    }
    for (int i = 0; i < SoundManager::LOOP_CHANNELS; ++i) SoundManager::PlayLoop("loop" + std::to_string(i), 0.5f);
    SoundManager::FadeLoop("loop0", 0.6f, 0.0001f);

    auto frame = [&] {
        for (int i = 0; i < 50; ++i) {
            SoundManager::QueueSound(effects[size_t(i % 40)], float(i % 7) / 7.0f);
        }
        SoundManager::PlayQueue();
        SoundManager::Update();
        audio->Advance(1.0f / 30);
    };
    for (int i = 0; i < 10; ++i) frame();  // the queue's slots and strings are made once
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    // The figures count only if the frames really played: every effect once a frame, and
    // the loops still holding their channels.
    const int oneShots = audio->Counts("Audio/" + effects.front()).oneShots;
    state.counters["effect_plays_per_frame"] = double(oneShots) / double(frames + 10);
    state.counters["loops_playing"] = double(SoundManager::PlayingNames().size());
    if (oneShots < frames) state.SkipWithError("the queued effects were not played");
    SoundManager::Reset();
    InstallAudio(nullptr);
    DataFolder::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_PlayQueueBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
