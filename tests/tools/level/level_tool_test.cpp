// dipflux-level: usage, check's messages and exit status, dump's JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "tools/level/level_tool.h"
#include "world/chunk_tables.h"

namespace fs = std::filesystem;

namespace {

// Runs the level tool in-process on files written to a temporary folder and checks its exit
// status, its messages and its JSON. Write creates an input, Run captures both output streams, and
// OutLines splits the standard output into lines that no longer depend on the folder's location.
// The tool works through process-wide state (preferences, chunk tables, log output), so set-up and
// tear-down reset it between tests. Expected statuses are 0 for success, 1 for a failed check or
// dump, and 2 for wrong usage.
class LevelToolTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("dipflux_tool_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Prefs::Reset();
        // Log lines are swallowed here; the tests look at the two streams handed to the tool.
        LogOutput::SetSink([](std::string_view) {});
    }
    void TearDown() override {
        fs::remove_all(folder);
        ChunkTables::Reset();
        LogOutput::Reset();
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before its path is returned. Binary mode keeps the line ends as written on
        // every platform.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied first, so checks after a run see that run's text and nothing
        // from an earlier one.
        out.str("");
        err.str("");
        return RunLevelTool(args, out, err);
    }
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // A line that starts with the folder loses it together with the separator after it,
            // hence the + 1; other lines pass unchanged.
            lines.push_back(line.substr(0, folder.string().size()) == folder.string()
                                ? line.substr(folder.string().size() + 1)
                                : line);
        }
        return lines;
    }
    fs::path folder;
    std::ostringstream out, err;
};

// A layer is a run-length list filled row by row: "-:4" skips the 4 cells of row 0 and "Floor:4"
// fills row 1, where both ends of the ground line lie.
const std::string FLAT =
    "<level w=\"4\" h=\"2\" leftX=\"0\" leftY=\"1\" rightX=\"3\" rightY=\"1\">\n"
    "  <floor>-:4,Floor:4</floor>\n"
    "</level>\n";

TEST_F(LevelToolTest, BadUsageExitsWithTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"check"}, {"dump"}, {"dump", "a", "b"}, {"lint", "a"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err.str().find("usage: dipflux-level"), std::string::npos);
    }
}

TEST_F(LevelToolTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(Run({help}), 0);
        EXPECT_EQ(out.str().rfind("usage: dipflux-level", 0), 0u);
        EXPECT_TRUE(err.str().empty());
    }
    EXPECT_EQ(Run({"check", "--help"}), 1) << "a path called --help is read, and missing";
}

TEST_F(LevelToolTest, CheckPrintsEveryProblemWithFileAndLine) {
    Write("good.xml", FLAT);
    Write("broken.xml", "<level w=\"4\" h=\"2\" leftX=\"0\" leftY=\"1\" rightX=\"3\" rightY=\"1\">\n"
                        "  <floor>-:4,Floor:4</floor>\n"
                        "  <tileA>SolidA:x</tileA>\n"
                        "</level>\n");
    // Row 1 holds Floor at x 0, Spikes at x 1 and Floor at x 2 to 4, so the spike run is a single
    // cell and the warning names (1,1) and its neighbour (2,1). The connection ends at (3,0),
    // inside the skipped first row.
    Write("odd.xml", "<level w=\"5\" h=\"2\" leftX=\"0\" leftY=\"1\" rightX=\"4\" rightY=\"1\">\n"
                     "  <floor>-:5,Floor,Spikes,Floor:3</floor>\n"
                     "  <entity>GemZ</entity>\n"
                     "  <conn sx=\"0\" sy=\"0\" mx=\"3\" my=\"0\"/>\n"
                     "</level>\n");
    Write("extra.xml", FLAT);
    Write("chunk-list.txt", "good\nodd\nmissing\nbroken\n");
    EXPECT_EQ(Run({"check", folder.string()}), 1);
    EXPECT_EQ(OutLines(), (std::vector<std::string>{
                              "broken.xml:3: error: count \"x\" is not a whole number",
                              "odd.xml:3: error: unknown cell name \"GemZ\"",
                              "odd.xml:4: warning: connection (0,0)-(3,0): cell (3,0) holds nothing",
                              "odd.xml:2: warning: single-cell spike run at (1,1): the cell after "
                              "it, (2,1) (\"Floor\"), becomes \"SpikesRight\"; use runs of two or more",
                              "chunk-list.txt:3: error: chunk \"missing\" has no chunk document",
                              "chunk-list.txt:1: warning: chunk \"extra\" is not in the chunk list",
                          }));
    // Warnings alone pass; an unknown name fails the check but not the game's reading.
    const std::string warned = Write("warned.xml", "<level w=\"4\" h=\"2\" leftX=\"0\" leftY=\"1\" "
                                                   "rightX=\"3\" rightY=\"1\"><floor>-:4,Floor,Spikes,"
                                                   "Floor:2</floor></level>");
    EXPECT_EQ(Run({"check", (folder / "good.xml").string(), warned}), 0);
    // The one line is the spike warning of warned.xml; good.xml prints nothing.
    EXPECT_EQ(OutLines().size(), 1u);
    EXPECT_EQ(Run({"check", (folder / "odd.xml").string()}), 1);
    EXPECT_EQ(OutLines().size(), 3u);
    EXPECT_EQ(Run({"check", (folder / "nothing.xml").string()}), 1);
    EXPECT_EQ(OutLines(), (std::vector<std::string>{"nothing.xml:1: error: cannot read this file or folder"}));
}

TEST_F(LevelToolTest, DumpShowsEverythingTheReaderBuilt) {
    // With 4 cells to a row, "-:8" skips rows 0 and 1, so the floor names fill row 2. In the
    // entity layer "-:4" skips row 0, then the switch lands on (0,1), the gem on (1,1), and after
    // one empty cell the player on (3,1).
    const std::string file =
        Write("a.xml", "<level w=\"4\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\">\n"
                       "  <floor>-:8,Floor,SpaceAOff:2,Floor</floor>\n"
                       "  <entity>-:4,SwitchAOn,Gem+,-:1,Player</entity>\n"
                       "  <conn sx=\"0\" sy=\"1\" mx=\"1\" my=\"2\"/>\n"
                       "  <path x=\"1\" y=\"1\" pts=\"[1,1]>[3,1]\"/>\n"
                       "</level>\n");
    ASSERT_EQ(Run({"dump", file}), 0) << err.str();
    // Several values are derived, not copied from the file. The single connection is listed under
    // both of its ends. The two SpaceAOff cells form one group, their columns are null in
    // floorXtoY, and their floor lines leave out the edge they share: (1,2) has no RIGHT and (2,2)
    // no LEFT.
    const nlohmann::json expected = nlohmann::json::parse(R"({
      "chain": ["a"], "width": 4, "totalGems": 1,
      "chunks": [{
        "name": "a", "index": 0, "x": 0, "y": -2, "width": 4, "height": 3,
        "minY": 0, "maxY": 3, "leftMost": [0, 2], "rightMost": [3, 2], "checkpoint": [3, 1],
        "gemsTotal": 1, "gemsCollected": 0, "floorXtoY": [2, null, null, 2],
        "layers": {
          "floor": {"0,2": "Floor", "1,2": "SpaceAOff", "2,2": "SpaceAOff", "3,2": "Floor"},
          "backA": {}, "backB": {},
          "mirror": {"0,1": "FloorB", "1,1": "FloorB", "2,1": "FloorB", "3,1": "FloorB"},
          "tileA": {}, "tileB": {},
          "entity": {"0,1": "SwitchAOn", "1,1": "Gem+", "3,1": "Player"},
          "area": {}, "levelControl": {}
        },
        "paths": {"1,1": "[1,1]>[3,1]"},
        "conn": {"0,1": [[1, 2]], "1,2": [[0, 1]]},
        "floorLines": {"1,2": ["UP", "DOWN", "LEFT"], "2,2": ["UP", "RIGHT", "DOWN"]},
        "spaceGroups": [{"id": "SpaceAOff", "world": "A", "active": false, "cells": [[1, 2], [2, 2]]}]
      }]
    })");
    // Comparing parsed values ignores the order of keys and the layout, so the next check looks at
    // the raw text instead.
    EXPECT_EQ(nlohmann::json::parse(out.str()), expected);
    EXPECT_EQ(out.str().find("\"chain\""), out.str().find('"'));  // keys in the documented order
}

TEST_F(LevelToolTest, DumpListsUnlistedChunksLastAndRefusesUnreadableInput) {
    Write("one.xml", FLAT);
    Write("two.xml", FLAT);
    // The list names "two" alone, so "one" must be found by its file: it comes last, has a null
    // index and stays out of the chain.
    Write("chunk-list.txt", "two");
    ASSERT_EQ(Run({"dump", folder.string()}), 0) << err.str();
    const nlohmann::json dumped = nlohmann::json::parse(out.str());
    EXPECT_EQ(dumped["chain"], nlohmann::json::array({"two"}));
    ASSERT_EQ(dumped["chunks"].size(), 2u);
    EXPECT_EQ(dumped["chunks"][1]["name"], "one");
    EXPECT_TRUE(dumped["chunks"][1]["index"].is_null());

    const std::string broken = Write("broken.xml", "<level w=\"4\"");
    EXPECT_EQ(Run({"dump", broken}), 1);
    // A failed dump leaves standard output empty, so a reader of it never gets half a JSON
    // document.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("broken.xml:1: error: not well-formed XML"), std::string::npos);
}

}  // namespace
