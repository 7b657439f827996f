/*
 * Proves a level by running command-line tools in child processes, one after another: a check, a
 * route search, then a trace of the route. Start launches the first; the caller then keeps calling
 * Step, which gathers output and, once the child has exited, has Next judge it and launch the next
 * stage or end the job. Finish stores the verdict in result and drops the child. The trace reads
 * its plan from the work folder given to the search as output, so the order of the stages matters.
 */
#include "editor/prove_job.h"

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/child_process.h"
#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

// The route search gets about this long (its candidates play whole games) before the bar
// has come most of the way; it is only a guide to the eye.
constexpr double ROUTE_SECONDS = 20;
constexpr const char* ROUTE_FRAMES = "6000";

}  // namespace

// On Linux /proc/self/exe links to the running program; if it cannot be read, the current folder
// is used.
std::string ProgramFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

ProveJob::ProveJob(std::string f, std::string t, std::string w) : folder(std::move(f)), tools(std::move(t)), work(std::move(w)) {}

ProveJob::~ProveJob() = default;

// Clears the output so that each stage's reader sees only its own tool's text. A failed launch
// finishes the job, so stage must be set before this call; set afterwards, it would overwrite
// DONE.
bool ProveJob::Run(const std::vector<std::string>& argv) {
    child = std::make_unique<ChildProcess>();
    output.clear();
    stageSeconds = 0;
    std::string why;
    if (child->Start(argv, why)) return true;
    Finish(false, why);
    return false;
}

bool ProveJob::Start() {
    stage = Stage::CHECK;
    return Run({tools + "/dipflux-level", "check", folder});
}

void ProveJob::Finish(bool proven, const std::string& text) {
    result.proven = proven;
    result.text = text;
    stage = Stage::DONE;
    child.reset();
}

void ProveJob::Cancel() {
    if (child) child->Kill();
    Finish(false, CANCELLED);
}

bool ProveJob::Step(double seconds) {
    if (stage == Stage::DONE || stage == Stage::IDLE || !child) return false;
    stageSeconds += seconds;
    output += child->TakeOutput();
    if (child->Running()) return true;
    // Drained again after the exit, or text written since the first read would be lost.
    output += child->TakeOutput();
    Next();
    return stage != Stage::DONE;
}

void ProveJob::Next() {
    const int status = child->ExitStatus();
    switch (stage) {
        case Stage::CHECK: {
            ReadCheck(output, result);
            // Tested before the exit status because an error line tells the player more than a
            // failure code.
            if (!result.errors.empty()) return Finish(false, result.errors.front());
            if (status != 0) return Finish(false, "the level check failed: " + output.substr(0, 120));
            if (!result.pockets.empty()) {
                const ProofPocket& p = result.pockets.front();
                return Finish(false, "pocket in world " + std::string(1, p.world) + " of " + p.chunk + ", (" +
                                         std::to_string(p.from.x) + "," + std::to_string(p.from.y) + ") to (" +
                                         std::to_string(p.to.x) + "," + std::to_string(p.to.y) + ")");
            }
            // Tested before the search, which would otherwise spend its time on a goal that is not
            // there.
            if (!HasEndCannon()) return Finish(false, "the level has no end cannon to reach");
            stage = Stage::ROUTE;
            Run({tools + "/dipflux-route", "--levels", folder, "--to", "end", "--frames", ROUTE_FRAMES, "--jobs", "4",
                 "--out", work});
            return;
        }
        case Stage::ROUTE:
            if (status != 0) {
                const size_t at = output.find("no route found");
                return Finish(false, at != std::string::npos ? "no route to the end without a death"
                                                             : "the route finder failed: " + output.substr(0, 120));
            }
            stage = Stage::TRACE;
            Run({tools + "/dipflux-route", "--levels", folder, "--to", "end", "--frames", ROUTE_FRAMES, "--plan", work, "--trace"});
            return;
        case Stage::TRACE: {
            ReadTrace(output, result);
            // The route finder's route has no death in it: each checkpoint it passes is reached.
            const size_t n = result.checkpoints.size();
            return Finish(true, "end reached past " + std::to_string(n) + (n == 1 ? " checkpoint" : " checkpoints") + ", no pocket");
        }
        default: return;
    }
}

bool ProveJob::HasEndCannon() const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".xml") continue;
        // A plain text search, not an XML parse; a file that yields no text is passed over.
        const auto text = ReadTextFile(entry.path().string(), nullptr, 4u << 20);
        if (text && text->find("EndCannon") != std::string::npos) return true;
    }
    return false;
}

float ProveJob::Progress() const {
    // After 20 seconds route is about 0.63 and the bar stands near 0.61. It cannot pass 0.9 in
    // this stage, so it does not jump back when TRACE shows 0.92.
    const float route = float(1 - std::exp(-stageSeconds / ROUTE_SECONDS));
    switch (stage) {
        case Stage::IDLE: return 0;
        case Stage::CHECK: return 0.05f;
        case Stage::ROUTE: return 0.1f + 0.8f * route;
        case Stage::TRACE: return 0.92f;
        case Stage::DONE: return 1;
    }
    return 0;
}

const char* ProveJob::StageName() const {
    switch (stage) {
        case Stage::CHECK: return "checking errors and pockets";
        case Stage::ROUTE: return "finding a route to the end";
        case Stage::TRACE: return "tracing the route";
        default: return "";
    }
}

void ProveJob::ReadCheck(const std::string& out, ProofResult& r) {
    // Matches, for example, chunk "cave" has a pocket in world B from cell (3,4) to (7,6), and
    // captures the name, the letter and the four numbers.
    static const std::regex POCKET(R"re(chunk "([^"]+)" has a pocket in world ([AB]) from cell \((-?\d+),(-?\d+)\) to \((-?\d+),(-?\d+)\))re");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.find(": error: ") != std::string::npos) r.errors.push_back(line);
        else if (std::regex_search(line, m, POCKET))
            r.pockets.push_back({m[1], m[2].str()[0], Pos(std::stoi(m[3]), std::stoi(m[4])), Pos(std::stoi(m[5]), std::stoi(m[6]))});
    }
}

void ProveJob::ReadTrace(const std::string& out, ProofResult& r) {
    static const std::regex LINE(R"(^frame -?\d+ (\S*) [AB] \S+ cell (-?\d+),(-?\d+) gems)");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, LINE)) continue;
        const std::string chunk = m[1];
        // Compared with the last entry only, so a run of frames in one chunk counts once, but a
        // return to it after another chunk counts again.
        if (!chunk.empty() && (r.checkpoints.empty() || r.checkpoints.back() != chunk)) r.checkpoints.push_back(chunk);
        // The trace counts rows upwards; map rows count down.
        const Pos cell(std::stoi(m[2]), -std::stoi(m[3]) - 1);
        // Trace row -1 has become map row 0, and -5 row 4. Frames spent in the same cell add it
        // once.
        if (r.route.empty() || r.route.back() != cell) r.route.push_back(cell);
    }
}
