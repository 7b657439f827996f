#pragma once
// The whole game as the binary runs it with --headless --replay, one frame at a time:
// input, fixed steps, frame updates, audio clock, deferred destruction and, unlike a
// headless run, drawing every frame into an offscreen picture. Each run is made in a child
// process (RunInChild), so every process-wide table starts fresh.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;

struct BenchGameConfig {
    std::string replayFile;       // the replay's seed and inputs; required
    std::string levelsDir;        // --levels DIR; empty: the shipped level
    std::string startCheckpoint;  // stored as the checkpoint (and unlocked) before the start
    std::string prefsFile;        // --prefs FILE; empty: progress kept in memory
    bool draw = true;             // draw each frame offscreen
    int64_t frames = -1;          // -1: the replay's end
    std::string scene;            // the scene to load; empty: the game ("Main")
    std::string editFile;         // the level editor opens this chunk document first
};

class BenchGame {
public:
    // Sets the game up and loads the scene ("Main" unless config names another). False with
    // the reason in error.
    bool Start(const BenchGameConfig& config, std::string& error);
    bool Done() const;   // the frame limit is reached
    void Frame();        // one whole frame (Engine::RunFrame)
    void AfterFrame();   // the run's bookkeeping after it (figures, scene changes)
    Engine& GetEngine() { return *engine; }
    int64_t FramesToRun() const { return frames; }
    ~BenchGame();

private:
    Engine* engine = nullptr;
    int64_t frames = 0;
};

// Runs body in a forked child; what it writes to its out vector comes back. False (with
// the child's message in error) when the child failed or died.
bool RunInChild(const std::function<bool(std::vector<double>& out, std::string& error)>& body,
                std::vector<double>& out, std::string& error);

// Median and 99th percentile of a list of figures (sorted in place).
double Percentile(std::vector<double>& values, double fraction);

// Resident memory of this process in KiB (VmRSS), 0 when unknown.
long ResidentKiB();
