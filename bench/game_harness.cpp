/*
 * Plays the game one frame at a time for the benchmarks and carries the figures of a run back to
 * the parent process. The body given to RunInChild drives a BenchGame in the child: Start, then
 * Frame and AfterFrame until Done. Its figures, or its error message, return through a pipe as one
 * packet that the parent checks before unpacking. Start has to succeed first, because the frame
 * calls go straight through the engine pointer.
 */
#include "bench/game_harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/command_line.h"
#include "app/engine_start.h"
#include "app/game_scene.h"
#include "app/game_start.h"
#include "app/replay_run.h"
#include "editor/editor_scene.h"
#include "app/sound_driver.h"
#include "audio/sound_manager.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "platform/audio.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/sorting_layers.h"
#include "util/stored_keys.h"

bool BenchGame::Start(const BenchGameConfig& config, std::string& error) {
    // Nothing reads the log, as in a headless run without a log file: debug lines are
    // not even formatted.
    LogOutput::SetEchoToStderr(false);
    LogOutput::SetSink(nullptr);
    Options options;
    options.headless = true;
    options.mute = true;
    options.dataDir = DIPFLUX_DATA_DIR;
    options.replayFile = config.replayFile;
    options.levelsDir = config.levelsDir;
    if (!PrepareRun(options, error)) return false;
    // Comes after PrepareRun so that a limit from the config, 0 included, has the last word. With
    // no limit from either, frames stays 0 and Done holds at once.
    if (config.frames >= 0) options.frames = config.frames;
    frames = options.frames.value_or(0);
    if (config.prefsFile.empty()) {
        Prefs::Store().OpenInMemory();
    } else {
        Prefs::Store().Open(config.prefsFile);
    }
    // Both keys need the store opened just above, and are written before the start-up and the
    // scene load so that these find them in place.
    if (!config.startCheckpoint.empty()) {
        Prefs::SetString(StoredKeys::CHECKPOINT, config.startCheckpoint);
        Prefs::SetInt(StoredKeys::CheckpointUnlocked(config.startCheckpoint), 1);
    }
    // The binary's own start-up, so the same replay draws the same random numbers.
    StartUpGame(options);
    if (!ApplyReplayStart(options, error)) return false;

    SetUpEngineTablesAndScenes();
    engine = new Engine();
    EngineOptions engineOptions;
    engineOptions.offscreen = config.draw;
    engineOptions.noDrawing = !config.draw;
    engineOptions.frames = frames;
    if (!engine->Start(engineOptions)) {
        error = "the engine did not start";
        return false;
    }
    AddSoundDriver(engine->GetScene());
    if (!config.editFile.empty()) OpenInEditor(engine->GetScene(), config.editFile);
    if (!engine->LoadSceneNow(config.scene.empty() ? std::string(GAME_SCENE) : config.scene)) {
        error = "the scene did not load";
        return false;
    }
    // The level-testing modes start at the chain's start unless the browser chose a chunk:
    // the asked checkpoint is that choice.
    if (!config.levelsDir.empty() && !config.startCheckpoint.empty()) {
        // The controller exists only once the scene is loaded, and no frame has run yet, so the
        // choice is in place before the first one.
        if (GameController* gc = GameController::In(engine->GetScene())) gc->chosenStart = config.startCheckpoint;
    }
    AttachRun(*engine, options);
    return true;
}

bool BenchGame::Done() const { return Time::clock.frameCount >= frames; }

void BenchGame::Frame() { engine->RunFrame(); }

// Separate from Frame so that a caller can read its clock or allocation count between the two and
// leave the bookkeeping out.
void BenchGame::AfterFrame() {
    if (engine->afterFrame) engine->afterFrame();
}

BenchGame::~BenchGame() { delete engine; }

bool RunInChild(const std::function<bool(std::vector<double>&, std::string&)>& body, std::vector<double>& out,
                std::string& error) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        error = "no pipe";
        return false;
    }
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        std::vector<double> figures;
        std::string why;
        const bool ok = body(figures, why);
        // Message length, message, figure count, figures.
        const uint32_t length = ok ? 0 : uint32_t(why.size() + 1);
        const uint64_t count = figures.size();
        std::string packet(reinterpret_cast<const char*>(&length), sizeof length);
        if (!ok) packet += why + '\0';
        packet.append(reinterpret_cast<const char*>(&count), sizeof count);
        packet.append(reinterpret_cast<const char*>(figures.data()), figures.size() * sizeof(double));
        // A pipe may take only part of a large packet in one call, so writing resumes at the first
        // unsent byte.
        for (size_t sent = 0; sent < packet.size();) {
            const ssize_t n = write(pipes[1], packet.data() + sent, packet.size() - sent);
            if (n <= 0) break;
            sent += size_t(n);
        }
        close(pipes[1]);
        // Leaves without running the static destructors and exit handlers inherited from the
        // parent.
        _exit(ok ? 0 : 1);
    }
    // While the parent holds a write end open, its read loop would not see the end of the data.
    close(pipes[1]);
    std::string packet;
    char buffer[65536];
    // Drains the pipe before waitpid: a child whose packet exceeds the pipe's capacity blocks in
    // write until someone reads, and waiting first would hang both.
    for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;) packet.append(buffer, size_t(n));
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Reached when a signal ended the child or not even the length arrived; a plain failure exits
    // with 1 and is told by its message below.
    if (!WIFEXITED(status) || packet.size() < sizeof(uint32_t)) {
        error = "the run died";
        return false;
    }
    uint32_t length = 0;
    std::memcpy(&length, packet.data(), sizeof length);
    size_t at = sizeof length;
    // The length counts the closing zero byte, so even an empty message gives 1 and still reads as
    // failure. "no pipe" would travel as 8 and be cut back to 7 characters.
    if (length) {
        error = packet.substr(at, length - 1);
        return false;
    }
    uint64_t count = 0;
    if (packet.size() < at + sizeof count) {
        error = "the run's figures were cut short";
        return false;
    }
    std::memcpy(&count, packet.data() + at, sizeof count);
    at += sizeof count;
    // Three figures need 4 + 8 + 24 = 36 bytes; a shorter packet is refused before out is touched.
    if (packet.size() < at + count * sizeof(double)) {
        error = "the run's figures were cut short";
        return false;
    }
    out.resize(count);
    std::memcpy(out.data(), packet.data() + at, count * sizeof(double));
    return WEXITSTATUS(status) == 0;
}

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The index rounds down: four values at 0.5 give index 2, the upper of the middle pair.
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Skips the six characters of the label; atol passes over the blanks and stops at the unit
        // after the number.
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}
