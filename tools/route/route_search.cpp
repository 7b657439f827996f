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

int RouteOutcome::GemsBefore(int64_t f) const {
    const int known = std::min(gems, MAX_GEM_FRAMES);
    return int(std::lower_bound(gemFrames, gemFrames + known, f) - gemFrames);
}

namespace {

// More gems first, then the earlier goal.
bool MoreGems(const RouteOutcome& a, const RouteOutcome& b) {
    if (a.gems != b.gems) return a.gems > b.gems;
    return a.goalFrame < b.goalFrame;
}

// The plan with each of its inputs in the changeable frames left out in turn, the first
// (which sets the character off) kept.
std::vector<RoutePlan> EachLeftOut(const RouteSearchConfig& config, const RoutePlan& plan) {
    std::vector<RoutePlan> plans;
    for (auto it = std::next(plan.begin(), plan.empty() ? 0 : 1); it != plan.end(); ++it) {
        if (it->first < config.changeFrom || (config.changeTo >= 0 && it->first >= config.changeTo)) continue;
        RoutePlan p = plan;
        p.erase(it->first);
        plans.push_back(std::move(p));
    }
    return plans;
}

// One input more at each step-th frame (each direction) and each input left out.
std::vector<RoutePlan> Variations(const RouteSearchConfig& config, const RoutePlan& plan, int64_t goalFrame) {
    std::vector<RoutePlan> plans = EachLeftOut(config, plan);
    const int64_t first = std::max(config.changeFrom, plan.empty() ? int64_t(0) : plan.begin()->first + 1);
    const int64_t end = config.changeTo >= 0 ? std::min(config.changeTo, goalFrame) : goalFrame;
    for (int64_t f = first; f < end; f += config.step) {
        if (plan.count(f)) continue;
        for (TileDir d : {TileDir::UP, TileDir::DOWN, TileDir::RIGHT, TileDir::LEFT}) {
            RoutePlan p = plan;
            p[f] = d;
            plans.push_back(std::move(p));
        }
    }
    return plans;
}

}  // namespace

void ImproveGems(const RouteSearchConfig& config, const RoutePlan& start, const RouteBatchPlayer& play,
                 RoutePlan& improved, int& runs, std::string& log) {
    std::ostringstream out;
    improved = start;
    RouteOutcome base = play({start}).front();
    runs = 1;
    if (base.goalFrame < 0) {
        out << "the plan does not reach the goal\n";
        log = out.str();
        return;
    }
    out << "start: " << base.gems << " gems, goal at frame " << base.goalFrame << "\n";
    while (runs < config.maxRuns) {
        const std::vector<RoutePlan> plans = Variations(config, improved, base.goalFrame);
        const std::vector<RouteOutcome> outcomes = play(plans);
        runs += int(plans.size());
        int best = -1;
        for (size_t i = 0; i < plans.size(); ++i) {
            if (outcomes[i].goalFrame < 0 || outcomes[i].gems <= base.gems) continue;
            if (best < 0 || MoreGems(outcomes[i], outcomes[size_t(best)])) best = int(i);
        }
        if (best >= 0) {
            improved = plans[size_t(best)];
            base = outcomes[size_t(best)];
            out << "pass: " << base.gems << " gems, goal at frame " << base.goalFrame << "\n";
            continue;
        }
        // Near misses: the most gems beyond the plan's by the frame they failed.
        std::vector<size_t> misses;
        for (size_t i = 0; i < plans.size(); ++i) {
            if (outcomes[i].goalFrame < 0 && outcomes[i].gems > base.GemsBefore(outcomes[i].failFrame + 1)) {
                misses.push_back(i);
            }
        }
        auto gain = [&](size_t i) { return outcomes[i].gems - base.GemsBefore(outcomes[i].failFrame + 1); };
        std::stable_sort(misses.begin(), misses.end(), [&](size_t a, size_t b) { return gain(a) > gain(b); });
        bool repaired = false;
        for (size_t k = 0; k < misses.size() && k < size_t(config.repairs) && runs < config.maxRuns; ++k) {
            RoutePlan found;
            int searchRuns = 0;
            std::string searchLog;
            RouteSearchConfig search = config;
            search.maxRuns = std::min(config.maxRuns - runs, 3000);
            const bool ok = SearchRoute(search, plans[misses[k]], play, found, searchRuns, searchLog);
            runs += searchRuns;
            if (!ok) continue;
            const RouteOutcome o = play({found}).front();
            ++runs;
            if (o.goalFrame >= 0 && o.gems > base.gems) {
                improved = found;
                base = o;
                repaired = true;
                out << "repair: " << base.gems << " gems, goal at frame " << base.goalFrame << "\n";
                break;
            }
        }
        if (!repaired) break;
    }
    // Inputs that do nothing any more (a swap that now falls in a jump) are left out, one
    // at a time, as long as the goal and every gem are still reached.
    for (bool pruned = true; pruned && improved.size() > 1;) {
        pruned = false;
        const std::vector<RoutePlan> fewer = EachLeftOut(config, improved);
        if (fewer.empty()) break;
        const std::vector<RouteOutcome> outcomes = play(fewer);
        runs += int(fewer.size());
        for (size_t i = 0; i < fewer.size(); ++i) {
            if (outcomes[i].goalFrame >= 0 && outcomes[i].gems >= base.gems) {
                improved = fewer[i];
                base = outcomes[i];
                pruned = true;
                break;
            }
        }
    }
    out << "best: " << base.gems << " gems after " << runs << " runs\n";
    log = out.str();
}
