#pragma once
// ProveJob: the proof that a user level can be played, run in the background by the
// level tools beside the game: `dipflux-level check` (every error and the pocket check),
// then `dipflux-route` for a route from the first checkpoint to the end cannon without a
// death, then that route traced cell by cell for the ghost and the checkpoints it passes.
// Step() polls once a frame and never blocks; Cancel() ends the tools at once.

#include <memory>
#include <string>
#include <vector>

#include "world/pos.h"

class ChildProcess;

struct ProofPocket {
    std::string chunk;
    char world = 'A';
    Pos from, to;
};

struct ProofResult {
    bool proven = false;
    std::string text;                  // one line: what was found
    std::vector<ProofPocket> pockets;
    std::vector<std::string> errors;   // the checker's, as FILE:LINE: error: ...
    std::vector<std::string> checkpoints;  // chunks whose checkpoint the route passes, in order
    std::vector<Pos> route;            // map cells of the route, in order
};

class ProveJob {
public:
    static constexpr const char* CANCELLED = "proof cancelled";
    // folder: a level folder (*.xml, chunk-list.txt); tools: the folder of dipflux-level
    // and dipflux-route; work: a file path the route may be written to.
    ProveJob(std::string folder, std::string tools, std::string work);
    ~ProveJob();

    // Starts the first tool; false (with Result().text) when it cannot run.
    bool Start();
    // Polls the running tool; true while the proof goes on.
    bool Step(double seconds);
    void Cancel();
    // 0 to 1: the stages done, and a share of the route search's time.
    float Progress() const;
    const char* StageName() const;
    bool Done() const { return stage == Stage::DONE; }
    const ProofResult& Result() const { return result; }

    // Parses the checker's output into errors and pockets (also for tests).
    static void ReadCheck(const std::string& output, ProofResult& result);
    // Parses a route trace ("frame N CHUNK W STATE cell X,Y gems G") into checkpoints and cells.
    static void ReadTrace(const std::string& output, ProofResult& result);

private:
    enum class Stage { IDLE, CHECK, ROUTE, TRACE, DONE };
    bool Run(const std::vector<std::string>& argv);
    void Finish(bool proven, const std::string& text);
    void Next();
    // Whether a document of the level names the end cannon (else no route can reach it).
    bool HasEndCannon() const;

    std::string folder, tools, work;
    Stage stage = Stage::IDLE;
    std::unique_ptr<ChildProcess> child;
    std::string output;
    double stageSeconds = 0;
    ProofResult result;
};

// The folder the running game's executable lies in (where the level tools are built and
// installed beside it).
std::string ProgramFolder();
