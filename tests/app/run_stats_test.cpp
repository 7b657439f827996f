/*
 * Checks three things: the one-line JSON report made by RunStats, its update-time figures, and how
 * PrepareRun fills run options from a replay file. The JSON test fills a report by hand, parses
 * the line back and compares order, types and values. The timing test feeds frame times in seconds
 * and reads milliseconds. The replay test rewrites one temporary file for each text, first the
 * ones PrepareRun must refuse, then a good one, and finishes with ResetRun after the two runs that
 * were accepted.
 */
#include "app/run_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/replay_run.h"

namespace {

namespace fs = std::filesystem;

TEST(RunStatsTest, JsonHasEveryKeyInOrderWithItsType) {
    RunReport report;
    report.frames = 900;
    report.seconds = 0.5;
    report.updateMs = {0.25, 0.75, 1.5};
    report.stateHash = "00ff00ff00ff00ff";
    report.checkpointChunk = "c03";
    report.unlockedCheckpoints = 2;
    report.deaths = 1;
    report.gems = 7;
    report.totalGems = 9;
    report.gemsTaken = 2;
    report.kills = {3, 1, 0, 4};
    report.pipes = 3;
    report.teleports = 4;
    report.scene = "Title";
    report.ended = true;
    report.springs = 3;
    report.assists = R"({"gameSpeed":60,"invincible":true})";
    report.time = 95;
    report.splits = {{"c00", "c01", 60}, {"c01", "end", 35}};

    const std::string line = RunStats::Json(report);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // ordered_json keeps the keys as written; the plain json type sorts them, so the order check
    // below would mean nothing.
    const auto json = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "seconds", "framesPerSecond", "updateMs", "stateHash",
                                              "player", "deaths", "checkpointChunk", "unlockedCheckpoints",
                                              "gems", "totalGems", "gemsTaken", "kills", "pipes", "teleports",
                                              "ended", "springs", "time", "splits", "scene", "assists"}));
    EXPECT_EQ(json["frames"], 900);
    // 900 frames in 0.5 seconds.
    EXPECT_DOUBLE_EQ(json["framesPerSecond"].get<double>(), 1800);
    EXPECT_EQ(json["updateMs"].dump(), R"({"median":0.25,"p99":0.75,"max":1.5})");
    // No player was set, yet the key must still be there, holding null.
    EXPECT_TRUE(json["player"].is_null());
    EXPECT_EQ(json["checkpointChunk"], "c03");
    EXPECT_EQ(json["gems"], 7);
    EXPECT_EQ(json["totalGems"], 9);
    EXPECT_EQ(json["gemsTaken"], 2);
    // The four counts take their names by position, and a count of 0 is still written.
    EXPECT_EQ(json["kills"].dump(), R"({"bat":3,"walker":1,"runner":0,"shooter":4})");
    EXPECT_EQ(json["pipes"], 3);
    EXPECT_EQ(json["teleports"], 4);
    EXPECT_EQ(json["scene"], "Title");
    EXPECT_EQ(json["ended"], true);
    EXPECT_EQ(json["springs"], 3);
    // The field already holds JSON text, so it must go in as an object; quoted as a string, its
    // dump would differ.
    EXPECT_EQ(json["assists"].dump(), R"({"gameSpeed":60,"invincible":true})") << "in the order given";
    EXPECT_EQ(json["time"], 95);
    EXPECT_EQ(json["splits"].dump(), R"([{"from":"c00","to":"c01","frames":60},{"from":"c01","to":"end","frames":35}])");

    // The same report again, now with a player. 12.5 and -40 are exact as floats, so the dump
    // shows no rounding digits.
    report.player = PlayerFigures{12.5f, -40, "B", "SWAP"};
    report.seconds = 0;  // a run too short to measure reports 0, not infinity
    report.checkpointChunk = "c\xff";  // not UTF-8: replaced, not thrown
    const auto withPlayer = nlohmann::ordered_json::parse(RunStats::Json(report));
    EXPECT_EQ(withPlayer["player"].dump(), R"({"x":12.5,"y":-40.0,"world":"B","state":"SWAP"})");
    EXPECT_EQ(withPlayer["framesPerSecond"], 0.0);
}

TEST(RunStatsTest, UpdateTimesAreMedianNearestRankP99AndMax) {
    RunStats none;
    // With no frames added there is no largest value to pick, and 0 is reported.
    EXPECT_EQ(none.Times().max, 0);

    RunStats odd;
    // Added out of order: the middle one as added is 1 ms, so a median of 2 needs sorting. Nearest
    // rank for p99 is 0.99 * 3 rounded up, the third value.
    for (double s : {0.003, 0.001, 0.002}) odd.AddFrame(s);
    EXPECT_DOUBLE_EQ(odd.Times().median, 2);
    EXPECT_DOUBLE_EQ(odd.Times().p99, 3);

    RunStats hundred;  // 1..100 ms with one slow frame: p99 is the 99th value
    // Slowest first, again unsorted. An even count averages the two middle values, (50 + 51) / 2 =
    // 50.5, and the 500 ms frame shows only in max.
    for (int i = 100; i >= 1; --i) hundred.AddFrame(i == 100 ? 0.5 : i / 1000.0);
    EXPECT_DOUBLE_EQ(hundred.Times().median, 50.5);
    EXPECT_DOUBLE_EQ(hundred.Times().p99, 99);
    EXPECT_DOUBLE_EQ(hundred.Times().max, 500);
}

TEST(ReplayRunTest, BadReplayFilesNameTheirLineAndGoodOnesSetTheRun) {
    // The process id keeps test processes running side by side off each other's file.
    const fs::path file = fs::temp_directory_path() / ("dipflux-replay-" + std::to_string(getpid()) + ".txt");
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* error;
    };
    const std::vector<Case> cases = {
        {"missing file", nullptr, ": cannot be read"},
        {"empty", "", ": line 1: expected \"dipflux-replay 1\""},
        {"bad direction", "dipflux-replay 1\nseed 4\n# note\nframe 3 SIDEWAYS\nend 9\n", ": line 4: expected \"frame"},
        {"unknown line", "dipflux-replay 1\nseed 4\njump 3\nend 9\n", ": line 3: unknown line \"jump\""},
        {"no end", "dipflux-replay 1\nseed 4\nframe 1 UP\n", "the replay needs a seed line and an end line"},
        {"huge", "dipflux-replay 1\n", "is too large for a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so a null text really means no file.
        fs::remove(file);
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // resize or the read.
        if (c.text) std::ofstream(file) << c.text;
        if (std::string(c.name) == "huge") fs::resize_file(file, 65u << 20);  // sparse, not written
        Options options;
        options.replayFile = file.string();
        std::string error;
        EXPECT_FALSE(PrepareRun(options, error));
        // rfind from position 0 can match only at the start: the message must begin with the path.
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }

    std::ofstream(file) << "dipflux-replay 1\nseed 77\nscene Main\nframe 2 UP\nend 300\n";
    Options options;
    options.replayFile = file.string();
    std::string error;
    ASSERT_TRUE(PrepareRun(options, error)) << error;
    EXPECT_EQ(options.seed, 77u);
    EXPECT_EQ(options.scene, "Main");
    EXPECT_EQ(options.frames, 300);

    Options overridden;  // --frames and --scene given on the command line win
    overridden.replayFile = file.string();
    overridden.frames = 10;
    overridden.scene = "physics-demo";
    ASSERT_TRUE(PrepareRun(overridden, error));
    EXPECT_EQ(overridden.frames, 10);
    EXPECT_EQ(overridden.scene, "physics-demo");
    fs::remove(file);
    ResetRun();
}

}  // namespace
