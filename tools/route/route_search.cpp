#include "tools/route/route_search.h"

#include <algorithm>
#include <sstream>

namespace {

// Better outcomes first: a reached goal (the earlier the better), else the later failure,
// else the further right.
bool Better(const RouteOutcome& a, const RouteOutcome& b) {
    if ((a.goalFrame >= 0) != (b.goalFrame >= 0)) return a.goalFrame >= 0;
    if (a.goalFrame >= 0) return a.goalFrame < b.goalFrame;
    if (a.failFrame != b.failFrame) return a.failFrame > b.failFrame;
    return a.maxX > b.maxX;
}

struct Node {
    RoutePlan plan;
    RouteOutcome outcome;
};

}  // namespace

bool SearchRoute(const RouteSearchConfig& config, const RoutePlan& start, const RouteBatchPlayer& play,
                 RoutePlan& found, int& runs, std::string& log) {
    std::ostringstream out;
    runs = 0;
    std::vector<Node> first{{start, play({start}).front()}};
    ++runs;
    // Each level holds the candidates not yet tried at that depth, best last.
    std::vector<std::vector<Node>> levels{first};
    while (!levels.empty() && runs < config.maxRuns) {
        if (levels.back().empty()) {
            levels.pop_back();
            continue;
        }
        Node node = levels.back().back();
        levels.back().pop_back();
        if (node.outcome.goalFrame >= 0) {
            found = node.plan;
            out << "goal at frame " << node.outcome.goalFrame << " after " << runs << " runs\n";
            log = out.str();
            return true;
        }
        if (int(levels.size()) > config.maxDepth) continue;
        const int64_t fail = node.outcome.failFrame;
        // Inputs planned for after the failure never came into play: the search goes on
        // from the failure without them.
        node.plan.erase(node.plan.lower_bound(fail), node.plan.end());
        const int64_t last = node.plan.empty() ? 0 : node.plan.rbegin()->first;
        std::vector<RoutePlan> plans;
        // Before a stall the window reaches back to where the progress ended: the move that
        // was wanted (a swap under a wall) came before the character stood still.
        const int64_t from = node.outcome.stallFrom >= 0 ? std::min(fail - config.window, node.outcome.stallFrom - 30)
                                                         : fail - config.window;
        for (int64_t f = std::max(last + 1, from); f < fail; f += config.step) {
            for (TileDir d : {TileDir::UP, TileDir::DOWN, TileDir::RIGHT, TileDir::LEFT}) {
                RoutePlan p = node.plan;
                p[f] = d;
                plans.push_back(std::move(p));
            }
            // A swap or jump and then a direction: what sets off again after a stop.
            for (TileDir d : {TileDir::UP, TileDir::DOWN}) {
                RoutePlan p = node.plan;
                p[f] = d;
                p[f + 3] = TileDir::RIGHT;
                plans.push_back(std::move(p));
            }
        }
        if (plans.empty()) continue;
        const std::vector<RouteOutcome> outcomes = play(plans);
        runs += int(plans.size());
        std::vector<Node> next;
        for (size_t i = 0; i < plans.size(); ++i) {
            // Only what gets further than this node is worth a level of its own.
            if (outcomes[i].goalFrame >= 0 || outcomes[i].failFrame > fail + config.step ||
                outcomes[i].maxX > node.outcome.maxX + 8) {
                next.push_back({plans[i], outcomes[i]});
            }
        }
        std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return Better(b.outcome, a.outcome); });
        // A few of the best, so a dead end falls back to a near alternative.
        if (next.size() > 4) next.erase(next.begin(), next.end() - 4);
        out << "depth " << levels.size() << ": failed at " << fail << " (x " << int(node.outcome.maxX) << "), "
            << next.size() << " ways on\n";
        levels.push_back(std::move(next));
    }
    log = out.str();
    return false;
}
