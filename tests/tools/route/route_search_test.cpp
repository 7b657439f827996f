// The route searches against a small fake game whose rules are known, so what the search
// should find is known too.
#include "tools/route/route_search.h"

#include <gtest/gtest.h>

namespace {

// The fake game: 100 frames to the goal, one gem at frame 5 on any route. LEFT at frame 30
// takes a gem. UP at frame 20 takes two, but then the character dies at frame 50 unless a
// DOWN comes between frames 21 and 49. Every other input does nothing.
RouteOutcome PlayFake(const RoutePlan& plan) {
    RouteOutcome o;
    auto has = [&](int64_t f, TileDir d) {
        auto it = plan.find(f);
        return it != plan.end() && it->second == d;
    };
    auto gemAt = [&](int64_t f) { o.gemFrames[o.gems++] = f; };
    gemAt(5);
    const bool risky = has(20, TileDir::UP);
    if (risky) {
        gemAt(20);
        gemAt(20);
    }
    if (has(30, TileDir::LEFT)) gemAt(30);
    bool rescued = false;
    for (int64_t f = 21; f < 50; ++f) rescued = rescued || has(f, TileDir::DOWN);
    if (risky && !rescued) {
        o.failFrame = 50;
        o.maxX = 50;
        return o;
    }
    o.goalFrame = o.failFrame = 100;
    o.maxX = 100;
    return o;
}

std::vector<RouteOutcome> PlayAllFake(const std::vector<RoutePlan>& plans) {
    std::vector<RouteOutcome> out;
    for (const RoutePlan& p : plans) out.push_back(PlayFake(p));
    return out;
}

TEST(RouteSearchTest, GemPassTakesSafeGemsRepairsRiskyOnesAndDropsIdleInputs) {
    RouteSearchConfig config;
    // Frame 10's RIGHT does nothing: it should be gone at the end.
    const RoutePlan start{{2, TileDir::RIGHT}, {10, TileDir::RIGHT}};
    RoutePlan improved;
    int runs = 0;
    std::string log;
    ImproveGems(config, start, PlayAllFake, improved, runs, log);
    const RouteOutcome o = PlayFake(improved);
    EXPECT_EQ(o.goalFrame, 100) << log;
    // The safe gem, then the risky two with a DOWN the repair found.
    EXPECT_EQ(o.gems, 4) << log;
    EXPECT_EQ(improved.count(10), 0u) << log;
    EXPECT_EQ(improved.at(2), TileDir::RIGHT);
    EXPECT_EQ(o.GemsBefore(20), 1);
    EXPECT_EQ(o.GemsBefore(21), 3);
}

TEST(RouteSearchTest, GemPassLeavesAPlanThatFailsAsItIs) {
    const RoutePlan start{{2, TileDir::RIGHT}, {20, TileDir::UP}};
    RoutePlan improved;
    int runs = 0;
    std::string log;
    ImproveGems(RouteSearchConfig{}, start, PlayAllFake, improved, runs, log);
    EXPECT_EQ(improved, start);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(log.find("does not reach"), std::string::npos);
}

TEST(RouteSearchTest, SearchFindsTheRescueAfterADeath) {
    const RoutePlan start{{2, TileDir::RIGHT}, {20, TileDir::UP}};
    RoutePlan found;
    int runs = 0;
    std::string log;
    ASSERT_TRUE(SearchRoute(RouteSearchConfig{}, start, PlayAllFake, found, runs, log)) << log;
    EXPECT_EQ(PlayFake(found).goalFrame, 100);
    EXPECT_EQ(found.at(20), TileDir::UP);
}

}  // namespace
