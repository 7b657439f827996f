// dipflux-route: finds a replay that takes the character from a checkpoint to the next one
// (or to the end cannon) without a death, by playing the game headless. See route_search.h.
//
//   dipflux-route [--levels DIR] [--from NAME] [--to next|end] [--until NAME] [--plan FILE]
//                 [--frames N] [--jobs N] [--seed N] [--stall N] [--gems] [--step N] [--change FROM TO] [--repairs N] [--trace] [--out FILE]
//
// Each candidate plays in a child process of its own, so every run starts from a fresh
// process state; --jobs of them run at once.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/player.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "game/replay_file.h"
#include "game/run_ledger.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "tools/route/route_search.h"
#include "world/map_statics.h"

namespace {

// No new ground to the right for this long is a stall: a pocket or a stop (--stall).
constexpr int STALL_FRAMES = 45;

struct Args {
    std::string levels, from, out, until, plan;
    bool toEnd = false;
    int64_t frames = 3000;
    int jobs = 8;
    uint32_t seed = 12345;
    int stall = STALL_FRAMES;
    bool gems = false;
    bool trace = false;
    int step = 1;
    int64_t changeFrom = 0, changeTo = -1;
    int repairs = RouteSearchConfig{}.repairs;
};


std::string ReplayText(const Args& a, const RoutePlan& plan, int64_t end) {
    Replay r;
    r.seed = a.seed;
    r.inputs = plan;
    r.end = end;
    return FormatReplay(r);
}

// The character's x in the level, whatever the origin shift has moved.
float LevelX(const GameController& gc) { return gc.player->Position().x - MapStatics::origin.offset.x; }

// --trace: a line whenever the character's world, state, cell or gem count changes.
void Trace(int64_t frame, const GameController& gc, int gems) {
    static std::string last;
    const Player& p = *gc.player;
    const Vec2 at = p.Position();
    const int cellX = int(std::floor(LevelX(gc) / 16)), cellY = int(std::floor((at.y - MapStatics::origin.offset.y) / 16));
    char line[160];
    std::snprintf(line, sizeof line, "%s %s cell %d,%d gems %d", p.GetWorld() == TileWorld::A ? "A" : "B",
                  Player::StateName(p.state).c_str(), cellX, cellY, gems);
    if (line == last) return;
    last = line;
    std::printf("frame %lld %s %s\n", static_cast<long long>(frame), RunLedger::CheckpointChunk().c_str(), line);
}

// Plays one plan in this (child) process; gems are counted as they are taken.
RouteOutcome PlayHere(const Args& a, const RoutePlan& plan) {
    RouteOutcome o;
    const std::string file = "/tmp/dipflux-route-" + std::to_string(getpid()) + ".replay";
    std::ofstream(file) << ReplayText(a, plan, a.frames);
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = file;
    config.levelsDir = a.levels;
    config.startCheckpoint = a.from;
    config.draw = false;
    config.frames = a.frames;
    std::string error;
    if (!game.Start(config, error)) {
        std::fprintf(stderr, "dipflux-route: %s\n", error.c_str());
        o.failFrame = 0;
        return o;
    }
    std::remove(file.c_str());
    std::string startChunk;
    int64_t lastProgress = 0;
    bool seenPlayer = false;
    while (!game.Done()) {
        game.Frame();
        game.AfterFrame();
        const int64_t frame = Time::clock.frameCount;
        GameController* gc = GameController::In(game.GetEngine().GetScene());
        if (!gc || !gc->player) continue;
        if (!seenPlayer) {
            seenPlayer = true;
            startChunk = RunLedger::CheckpointChunk();
            o.maxX = LevelX(*gc);
            lastProgress = frame;
        }
        while (o.gems < gc->ledger.Tally().Of(RunEvent::GEM)) {
            if (o.gems < RouteOutcome::MAX_GEM_FRAMES) o.gemFrames[o.gems] = frame;
            ++o.gems;
        }
        if (a.trace) Trace(frame, *gc, o.gems);
        if (gc->ledger.Tally().Of(RunEvent::DEATH) > 0) {
            o.failFrame = frame;
            return o;
        }
        const bool reached = a.toEnd            ? gc->state == GameController::State::ENDING
                             : !a.until.empty() ? RunLedger::CheckpointChunk() == a.until
                                                : RunLedger::CheckpointChunk() != startChunk;
        if (reached) {
            o.goalFrame = frame;
            o.failFrame = frame;
            return o;
        }
        const float x = LevelX(*gc);
        // New ground to the right is progress.
        if (x > o.maxX + 1) {
            o.maxX = x;
            lastProgress = frame;
        } else if (frame - lastProgress > a.stall) {
            // The input that gets it going again may fall in the stall: it fails as it is
            // seen, and says where the progress ended.
            o.failFrame = frame;
            o.stallFrom = lastProgress;
            return o;
        }
    }
    o.failFrame = Time::clock.frameCount;
    return o;
}

// Plays the plans in child processes, jobs at a time.
std::vector<RouteOutcome> PlayAll(const Args& a, const std::vector<RoutePlan>& plans) {
    std::vector<RouteOutcome> outcomes(plans.size());
    struct Running {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Running> running;
    auto collect = [&](const Running& r) {
        RouteOutcome o;
        if (read(r.fd, &o, sizeof o) == ssize_t(sizeof o)) outcomes[r.index] = o;
        close(r.fd);
        int status = 0;
        waitpid(r.pid, &status, 0);
    };
    for (size_t i = 0; i < plans.size(); ++i) {
        if (int(running.size()) >= a.jobs) {
            collect(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (pipe(fds) != 0) break;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const RouteOutcome o = PlayHere(a, plans[i]);
            if (write(fds[1], &o, sizeof o) != ssize_t(sizeof o)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        running.push_back({pid, fds[0], i});
    }
    for (const Running& r : running) collect(r);
    return outcomes;
}

bool ParseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        const bool hasValue = i + 1 < argc;
        if (k == "--levels" && hasValue) a.levels = argv[++i];
        else if (k == "--from" && hasValue) a.from = argv[++i];
        else if (k == "--to" && hasValue) a.toEnd = std::string(argv[++i]) == "end";
        else if (k == "--frames" && hasValue) a.frames = std::stoll(argv[++i]);
        else if (k == "--jobs" && hasValue) a.jobs = std::max(1, std::stoi(argv[++i]));
        else if (k == "--seed" && hasValue) a.seed = uint32_t(std::stoul(argv[++i]));
        else if (k == "--out" && hasValue) a.out = argv[++i];
        else if (k == "--until" && hasValue) a.until = argv[++i];
        else if (k == "--plan" && hasValue) a.plan = argv[++i];
        else if (k == "--stall" && hasValue) a.stall = std::max(1, std::stoi(argv[++i]));
        else if (k == "--gems") a.gems = true;
        else if (k == "--trace") a.trace = true;
        else if (k == "--repairs" && hasValue) a.repairs = std::max(0, std::stoi(argv[++i]));
        else if (k == "--change" && i + 2 < argc) {
            a.changeFrom = std::stoll(argv[++i]);
            a.changeTo = std::stoll(argv[++i]);
        }
        else if (k == "--step" && hasValue) a.step = std::max(1, std::stoi(argv[++i]));
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, a)) {
        std::cerr << "usage: dipflux-route [--levels DIR] [--from NAME] [--to next|end] [--until NAME] [--plan FILE]\n"
                     "                     [--frames N] [--jobs N] [--seed N] [--stall N] [--gems] [--step N] [--change FROM TO] [--repairs N] [--trace] [--out FILE]\n";
        return 2;
    }
    RouteSearchConfig config;
    config.frameLimit = a.frames;
    // The plan to start from: a replay's inputs (a route to an earlier checkpoint, perhaps
    // with a guess at the rest), else setting off from the pole.
    RoutePlan start{{2, TileDir::RIGHT}};
    if (!a.plan.empty()) {
        std::ifstream in(a.plan);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Replay given;
        std::string error;
        if (!ParseReplay(text, given, error)) {
            std::cerr << "dipflux-route: " << a.plan << ": " << error << "\n";
            return 2;
        }
        start = given.inputs;
    }
    config.step = a.step;
    config.changeFrom = a.changeFrom;
    config.changeTo = a.changeTo;
    config.repairs = a.repairs;
    if (a.trace) {
        // One run in this process, its changes on standard output.
        const RouteOutcome o = PlayHere(a, start);
        std::printf("goal at frame %lld, failed at %lld, %d gems\n", static_cast<long long>(o.goalFrame),
                    static_cast<long long>(o.failFrame), o.gems);
        return 0;
    }
    RoutePlan found;
    int runs = 0;
    std::string log;
    const RouteBatchPlayer player = [&](const std::vector<RoutePlan>& plans) { return PlayAll(a, plans); };
    bool ok = true;
    if (a.gems) ImproveGems(config, start, player, found, runs, log);
    else ok = SearchRoute(config, start, player, found, runs, log);
    std::cerr << log;
    if (!ok) {
        std::cerr << "dipflux-route: no route found after " << runs << " runs\n";
        return 1;
    }
    const RouteOutcome best = PlayAll(a, {found}).front();
    std::string text = ReplayText(a, found, best.goalFrame + 30);
    if (!a.from.empty()) text.insert(text.find("scene Main\n") + 11, "start " + a.from + "\n");
    if (a.out.empty()) std::cout << text;
    else std::ofstream(a.out) << text;
    std::cerr << "dipflux-route: " << found.size() << " inputs, goal at frame " << best.goalFrame << ", " << best.gems
              << " gems, " << runs << " runs\n";
    return 0;
}
