#include "app/replay_run.h"

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "actors/player.h"
#include "app/run_stats.h"
#include "game/game_controller.h"
#include "game/player_input.h"
#include "game/replay_file.h"
#include "game/run_figures.h"
#include "level/tile.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "ui/swipe_plate.h"

namespace {

// A million inputs take about 20 MB; anything far larger is not a replay.
constexpr uintmax_t MAX_REPLAY_BYTES = 64u << 20;

// The run of this process: one binary run, one replay at most.
struct Run {
    std::unique_ptr<Replay> loadedReplay;
    std::optional<Replay> finishedRecording;  // the recording, once its scene has been left
    std::string runScene;
    RunStats stats;
    std::chrono::steady_clock::time_point runStart;
};
Run run;

// The running game's player: its move point, world and state; none without one.
std::optional<PlayerFigures> PlayerFiguresNow(const Scene& scene) {
    const GameController* gc = GameController::In(scene);
    if (!gc || !gc->player) return std::nullopt;
    const Player& p = *gc->player;
    const Vec3 at = p.endMove;
    return PlayerFigures{at.x, at.y, Tile::WorldString(p.GetWorld()), Player::StateName(p.state)};
}

void OnSceneChange(Engine& engine, const Options& options) {
    const std::string& scene = engine.CurrentSceneName();
    if (!options.recordFile.empty() && !run.finishedRecording) {
        run.finishedRecording = PlayerInput::Recorded();
        Log("scene '%s' ended the recording; the replay covers scene '%s'", scene.c_str(),
            run.finishedRecording->scene.c_str());
    }
    // A replay plays its scene's first run only.
    PlayerInput::Begin(scene, nullptr);
    run.runScene = scene;
}

}  // namespace

bool PrepareRun(Options& options, std::string& error) {
    run.loadedReplay.reset();
    if (options.replayFile.empty()) return true;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(options.replayFile, sizeError);
    if (!sizeError && size > MAX_REPLAY_BYTES) {
        error = options.replayFile + ": " + std::to_string(size) + " bytes is too large for a replay";
        return false;
    }
    const std::optional<std::string> text = ReadTextFile(options.replayFile);
    if (!text) {
        error = options.replayFile + ": cannot be read";
        return false;
    }
    auto replay = std::make_unique<Replay>();
    std::string why;
    if (!ParseReplay(*text, *replay, why)) {
        error = options.replayFile + ": " + why;
        return false;
    }
    options.seed = replay->seed;
    if (options.scene.empty()) options.scene = replay->scene;
    if (!options.frames) options.frames = replay->end;
    run.loadedReplay = std::move(replay);
    return true;
}

void AttachRun(Engine& engine, const Options& options) {
    PlayerInput::SetSwipeReader([] { return SwipePlate::Swipe(); });
    // Only a run that writes its recording keeps one: a long run would grow with its inputs.
    PlayerInput::SetKeepRecording(!options.recordFile.empty());
    run.runScene = engine.CurrentSceneName();
    PlayerInput::Begin(run.runScene, run.loadedReplay.get());
    if (run.loadedReplay && run.loadedReplay->scene != run.runScene) {
        Log("replay of scene '%s' while scene '%s' runs: its inputs are not used",
            run.loadedReplay->scene.c_str(), run.runScene.c_str());
    }
    run.finishedRecording.reset();
    run.stats = RunStats();
    run.runStart = std::chrono::steady_clock::now();
    engine.afterFrame = [&engine, options] {
        // Every frame's time is kept for the figures: only a run that prints them keeps them.
        if (options.stats) run.stats.AddFrame(engine.LastUpdateSeconds());
        if (engine.CurrentSceneName() != run.runScene) OnSceneChange(engine, options);
    };
}

int FinishRun(Engine& engine, const Options& options, int status) {
    engine.afterFrame = nullptr;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.runStart).count();
    if (!options.recordFile.empty()) {
        const Replay recording = run.finishedRecording ? *run.finishedRecording : PlayerInput::Recorded();
        std::ofstream out(options.recordFile, std::ios::binary | std::ios::trunc);
        out << FormatReplay(recording);
        out.close();
        if (!out) {
            Log("the replay could not be written to %s", options.recordFile.c_str());
            std::fprintf(stderr, "dipflux: the replay could not be written to %s\n", options.recordFile.c_str());
            if (status == 0) status = 1;
        } else {
            Log("replay of %lld frame updates written to %s", (long long)recording.end,
                options.recordFile.c_str());
        }
    }
    if (options.stats) {
        RunReport report;
        report.frames = Time::clock.frameCount;
        report.seconds = seconds;
        report.updateMs = run.stats.Times();
        report.stateHash = RunStats::HashState(engine.GetScene());
        report.player = PlayerFiguresNow(engine.GetScene());
        report.deaths = RunFigures::deaths;
        report.ended = RunFigures::ended;
        report.springs = RunFigures::springs;
        report.checkpointChunk = RunFigures::CheckpointChunk();
        report.unlockedCheckpoints = RunFigures::UnlockedCheckpoints();
        report.gems = GameController::shared.gems.n();
        report.totalGems = GameController::shared.totalGems.n();
        std::fputs((RunStats::Json(report) + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return status;
}

void ResetRun() { run = Run{}; }
