#pragma once
// The route search behind dipflux-route: finds a list of input directions that takes the
// character from a checkpoint to the next one (or to the end cannon) without a death, by
// playing the real game headless. It plays the plan so far until it fails (a death, or no
// progress for a while: a pocket), then tries each direction at each frame shortly before
// the failure, keeps the candidates that get furthest and goes on from the best, falling
// back to the next best when a branch leads nowhere.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "world/tile_dir.h"

struct RouteOutcome {
    int64_t goalFrame = -1;  // the frame the goal was reached, -1: not reached
    int64_t failFrame = 0;   // the frame the run failed (death, stall or the frame limit)
    int64_t stallFrom = -1;  // a stall: the last frame with progress before it
    float maxX = 0;          // the furthest right the character came
    int gems = 0;            // gems taken by the end of the run
    // The frames at which the first MAX_GEM_FRAMES gems were taken, in order.
    static constexpr int MAX_GEM_FRAMES = 1024;
    int64_t gemFrames[MAX_GEM_FRAMES] = {};
    // Gems taken before frame f.
    int GemsBefore(int64_t f) const;
};

struct RouteSearchConfig {
    int64_t frameLimit = 3000;  // a run that has not reached the goal by then fails
    int window = 40;            // frames before a failure at which directions are tried
    int step = 1;               // every step-th frame in the window
    int maxDepth = 40;          // inputs added at most
    int maxRuns = 20000;        // runs at most, over the whole search
    int repairs = 6;            // gem search: the near misses repaired by a route search per pass
    // Gem search: inputs are added and left out only in these frames (to -1: the goal).
    int64_t changeFrom = 0, changeTo = -1;
};

using RoutePlan = std::map<int64_t, TileDir>;
// Plays a plan and says how it went; the search calls it once per candidate.
using RoutePlayer = std::function<RouteOutcome(const RoutePlan& plan)>;
// Plays many plans (in parallel where it can); same order as given.
using RouteBatchPlayer = std::function<std::vector<RouteOutcome>(const std::vector<RoutePlan>& plans)>;

// The plan that reaches the goal, or false. runs counts the games played.
bool SearchRoute(const RouteSearchConfig& config, const RoutePlan& start, const RouteBatchPlayer& play,
                 RoutePlan& found, int& runs, std::string& log);

// Starting from a plan that reaches the goal, looks for one that takes more gems on the way
// and still reaches it without a death. Each pass tries one more input (each direction at
// every step-th frame) and one input fewer, keeping the rest of the plan; the best that
// reaches the goal with more gems is taken. When none does, the few that took the most
// gems beyond the plan's before they failed are repaired by SearchRoute. It stops when a
// pass finds nothing better; inputs that then change nothing are left out. improved is
// the best plan found (start when nothing was).
void ImproveGems(const RouteSearchConfig& config, const RoutePlan& start, const RouteBatchPlayer& play,
                 RoutePlan& improved, int& runs, std::string& log);
