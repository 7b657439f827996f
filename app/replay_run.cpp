#include "app/replay_run.h"

#include <climits>
#include <chrono>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "actors/player.h"
#include "app/run_files.h"
#include "app/run_stats.h"
#include "game/assists.h"
#include "game/best_times.h"
#include "game/game_controller.h"
#include "game/level_hash.h"
#include "game/player_input.h"
#include "game/replay_file.h"
#include "game/replay_start.h"
#include "game/run_ledger.h"
#include "gfx/camera_control.h"
#include "platform/input.h"
#include "level/tile.h"
#include "platform/child_process.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "ui/swipe_plate.h"
#include "world/chunk_tables.h"

namespace {

// What a proof's run prints is its log and one line of figures: the last of it is kept.
constexpr size_t MAX_PROOF_OUTPUT = 1 << 20;

// A million inputs take about 20 MB; anything far larger is not a replay.
constexpr uintmax_t MAX_REPLAY_BYTES = 64u << 20;

// The run of this process: one binary run, one replay at most.
struct Run {
    std::unique_ptr<Replay> loadedReplay;
    std::string runScene;       // the scene running now
    std::string recordStart;  // the checkpoint chunk the recorded game started at, if not the first
    // What the last frame update's replayed events pressed, let go in the next one.
    std::vector<Key> keysHeld;
    std::optional<Vec2> pointerHeld;
    RunStats stats;
    RunTotals totals;  // the run's figures, through every game scene it passed
    std::chrono::steady_clock::time_point runStart;
    std::unique_ptr<BestTimes> bests;  // the player's bests; none before PrepareBests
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

// What has been recorded so far, with the checkpoint the recorded game started at.
Replay RecordingNow() {
    Replay recording = PlayerInput::Recorded();
    recording.start = run.recordStart;
    recording.assists = Assists::PlayerRules();
    recording.gameSpeed = Assists::Get().gameSpeed;
    recording.gameVersion = DIPFLUX_VERSION;
    recording.levelHash = LevelHash(ChunkTables::Records());
    return recording;
}

// Replay clicks are from the view's top-left corner, y down; the input's pointer is from
// its centre, y up.
Vec2 ClickToPointer(Vec2 at) {
    return Vec2(at.x - CameraControl::View().halfWidth, CameraControl::View().halfHeight - at.y);
}
Vec2 PointerToClick(Vec2 pointer) {
    return Vec2(pointer.x + CameraControl::View().halfWidth, CameraControl::View().halfHeight - pointer.y);
}

// At the start of each frame update, once the window's input is read: the keys and the
// pointer a replay pressed in the last frame update are let go, this one's are pressed;
// a live run records what was pressed.
void DriveInput() {
    for (Key key : run.keysHeld) Input::SetKey(key, false);
    run.keysHeld.clear();
    if (run.pointerHeld) Input::SetMouse(*run.pointerHeld, 0, false);
    run.pointerHeld.reset();
    if (const Replay* replay = PlayerInput::Source()) {
        const auto found = replay->events.find(PlayerInput::Frame());
        if (found == replay->events.end()) return;
        for (const ReplayEvent& e : found->second) {
            Key key{};
            if (e.kind == ReplayEvent::Kind::KEY && Input::KeyFromName(e.key, key)) {
                Input::SetKey(key, true);
                run.keysHeld.push_back(key);
            } else if (e.kind == ReplayEvent::Kind::CLICK) {
                run.pointerHeld = ClickToPointer(e.at);
                Input::SetMouse(*run.pointerHeld, 0, true);
            }
        }
        return;
    }
    for (Key key : Input::KeysDown()) {
        PlayerInput::RecordEvent({ReplayEvent::Kind::KEY, Input::KeyName(key), {0, 0}});
    }
    if (Input::GetMouseButtonDown(0)) {
        PlayerInput::RecordEvent({ReplayEvent::Kind::CLICK, "", PointerToClick(Input::MousePosition())});
    }
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// A replay played back by this game headless, from fresh progress, as --stats reports it.
std::optional<BestTimes::Playback> PlayBack(const std::string& file) {
    const std::string game = ExecutablePath();
    if (game.empty()) return std::nullopt;
    ChildProcess child;
    std::string why;
    if (!child.Start({game, "--headless", "--mute", "--data", DataFolder::Get(), "--replay", file, "--stats"}, why)) {
        Log("a best's replay cannot be played back: %s", why.c_str());
        return std::nullopt;
    }
    // The run waits for its proof (at its end or start); the output is its log, then the
    // one line of figures.
    std::string output;
    while (child.Running()) {
        output += child.TakeOutput();
        if (output.size() > MAX_PROOF_OUTPUT) output.erase(0, output.size() - MAX_PROOF_OUTPUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    output += child.TakeOutput();
    if (child.ExitStatus() != 0) return std::nullopt;
    const size_t figures = output.rfind("{\"frames\"");
    if (figures == std::string::npos) return std::nullopt;
    const size_t lineEnd = output.find('\n', figures);
    const nlohmann::json report =
        nlohmann::json::parse(output.substr(figures, lineEnd == std::string::npos ? std::string::npos : lineEnd - figures),
                              nullptr, false);
    if (!report.is_object() || !report.contains("splits") || !report["splits"].is_array() ||
        !report.value("time", nlohmann::json()).is_number_integer()) {
        return std::nullopt;
    }
    BestTimes::Playback playback;
    playback.time = report["time"].get<int64_t>();
    playback.ended = report.value("ended", false);
    for (const auto& split : report["splits"]) {
        if (!split.is_object() || !split.value("from", nlohmann::json()).is_string() ||
            !split.value("to", nlohmann::json()).is_string() || !split.value("frames", nlohmann::json()).is_number_integer()) {
            return std::nullopt;
        }
        playback.splits.push_back({split["from"], split["to"], split["frames"].get<int64_t>()});
    }
    return playback;
}

}  // namespace

void PrepareBests(const Options& options) {
    run.bests = std::make_unique<BestTimes>(BestsFolder(options), PlayBack);
    run.bests->Verify();
}

TimeTrial::Options TimeTrialOptions(const Options& options) {
    TimeTrial::Options given;
    given.timer = options.timer;
    given.ghost = options.ghost;
    given.guide = options.guide;
    if (run.bests && run.bests->Keeping()) {
        given.bests = run.bests.get();
        given.recording = [] {
            // Through the frame update under way, in whose steps the checkpoint was reached.
            Replay recording = RecordingNow();
            recording.end += 1;
            return recording;
        };
    }
    return given;
}

bool PrepareRun(Options& options, std::string& error) {
    run.loadedReplay.reset();
    if (options.replayFile.empty()) return true;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(options.replayFile, sizeError);
    if (!sizeError && size > MAX_REPLAY_BYTES) {
        error = options.replayFile + ": " + std::to_string(size) + " bytes is too large for a replay";
        return false;
    }
    std::optional<std::string> text = ReadTextFile(options.replayFile);
    // Editors on some systems open a text file with a byte order mark.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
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

void FixReplayAssists(const Options& options) {
    if (!run.loadedReplay) return;
    PlayerAssists rules = run.loadedReplay->assists;
    if (options.forgivingInput) rules.forgivingFrames = *options.forgivingInput;
    if (options.invincible) rules.invincible = true;
    Assists::FixRules(rules);
}

bool ApplyReplayStart(const Options& options, std::string& error) {
    if (!run.loadedReplay) return true;
    const std::string mismatch =
        ReplayOriginMismatch(*run.loadedReplay, DIPFLUX_VERSION, LevelHash(ChunkTables::Records()));
    if (!mismatch.empty()) Log("warning: replay %s: %s", options.replayFile.c_str(), mismatch.c_str());
    if (run.loadedReplay->start.empty()) return true;
    std::string why;
    if (!StartAtCheckpoint(run.loadedReplay->start, why)) {
        error = options.replayFile + ": line " + std::to_string(run.loadedReplay->startLine) + ": " + why;
        return false;
    }
    Log("replay: the game starts at checkpoint %s", run.loadedReplay->start.c_str());
    return true;
}

void AttachRun(Engine& engine, const Options& options) {
    PlayerInput::SetSwipeReader([] { return SwipePlate::Swipe(); });
    // Only a run that writes its recording keeps one: a long run would grow with its inputs.
    // Or one that keeps bests, each proven by the recording that made it.
    PlayerInput::SetKeepRecording(!options.recordFile.empty() || (run.bests && run.bests->Keeping()));
    run.runScene = engine.CurrentSceneName();
    PlayerInput::Begin(run.runScene, run.loadedReplay.get());
    if (run.loadedReplay && run.loadedReplay->scene != run.runScene) {
        Log("replay of scene '%s' while scene '%s' runs: its inputs are not used",
            run.loadedReplay->scene.c_str(), run.runScene.c_str());
    }
    // The run's first game starts at the stored checkpoint (read when the game scene starts).
    run.recordStart = StartCheckpointToRecord();
    run.keysHeld.clear();
    run.pointerHeld.reset();
    if (run.loadedReplay || !options.recordFile.empty()) engine.afterInput = DriveInput;
    run.stats = RunStats();
    run.totals = RunTotals();
    run.runStart = std::chrono::steady_clock::now();
    engine.afterFrame = [&engine, options] {
        // Every frame's time is kept for the figures: only a run that prints them keeps them.
        if (options.stats) {
            run.stats.AddFrame(engine.LastUpdateSeconds());
            run.totals.Follow(engine.GetScene());
        }
        // Frames count on across scene changes: the replay and the recording go on.
        run.runScene = engine.CurrentSceneName();
    };
}

int FinishRun(Engine& engine, const Options& options, int status) {
    engine.afterFrame = nullptr;
    engine.afterInput = nullptr;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.runStart).count();
    if (run.bests && run.bests->Candidates() > 0) {
        run.bests->Prove();
        Prefs::Save();
    }
    if (!options.recordFile.empty()) {
        const Replay recording = RecordingNow();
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
        run.totals.Follow(engine.GetScene());
        const RunTally tally = run.totals.Now();
        report.deaths = tally.Of(RunEvent::DEATH);
        report.pipes = tally.Of(RunEvent::PIPE_JOURNEY);
        report.teleports = tally.Of(RunEvent::TELEPORT);
        report.ended = tally.Ended();
        report.springs = tally.Of(RunEvent::SPRING);
        report.checkpointChunk = RunLedger::CheckpointChunk();
        report.unlockedCheckpoints = RunLedger::UnlockedCheckpoints();
        report.gems = RunLedger::Gems();
        report.totalGems = RunLedger::TotalGems();
        report.gemsTaken = tally.Of(RunEvent::GEM);
        report.kills = tally.kills;
        report.time = tally.timer.Time();
        report.splits = tally.timer.Splits();
        report.scene = engine.CurrentSceneName();
        report.assists = Assists::Json();
        std::fputs((RunStats::Json(report) + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return status;
}

void ResetRun() { run = Run{}; }
