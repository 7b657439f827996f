#pragma once
// The figures of a run for --stats: frame update times (steady clock; measurement only),
// the state hash after the last frame and the game's own figures, printed as one JSON
// object at exit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/run_ledger.h"
#include "game/run_timer.h"

class Scene;

// The running game's character.
struct PlayerFigures {
    float x = 0, y = 0;   // world units
    std::string world;    // "A" or "B"
    std::string state;    // the player's state name ("IDLE", "SWAP", ...)
};

struct UpdateTimes {
    double median = 0, p99 = 0, max = 0;  // milliseconds
};

struct RunReport {
    int64_t frames = 0;
    double seconds = 0;  // wall seconds of the whole run
    UpdateTimes updateMs;
    std::string stateHash;
    std::optional<PlayerFigures> player;
    int deaths = 0;
    std::string checkpointChunk;
    int unlockedCheckpoints = 0;
    int gems = 0, totalGems = 0;  // the gem count and the lifetime total
    int gemsTaken = 0;            // gems taken in this run
    RunTally::Kills kills;         // enemies killed in this run, by kind
    int pipes = 0, teleports = 0;  // pipe journeys finished and portal passages
    std::string scene;            // the active scene at exit
    bool ended = false;  // the end cannon started the ending
    int springs = 0;     // spring boosts
    std::string assists = "{}";  // the assists in force, a JSON object (Assists::Json)
    int64_t time = 0;    // frame updates the timer counted (the character on its way)
    std::vector<RunSplit> splits;  // each stretch run, checkpoint to checkpoint (or the end)
};

class RunStats {
public:
    void AddFrame(double updateSeconds) { updateSeconds_.push_back(updateSeconds); }
    int64_t FrameCount() const { return int64_t(updateSeconds_.size()); }
    // Median (mean of the two middle values for an even count), p99 (nearest rank) and
    // maximum, in milliseconds; all 0 without frames.
    UpdateTimes Times() const;

    // The game state's hash: the running game controller's HashState, else every scene
    // object's name, activity and world position; then the random stream's state.
    static std::string HashState(Scene& scene);
    // The report's JSON object on one line, keys in the documented order.
    static std::string Json(const RunReport& report);

private:
    std::vector<double> updateSeconds_;
};
