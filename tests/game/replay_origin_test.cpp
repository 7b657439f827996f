// A replay names the game and the level it was made with; one played elsewhere says so.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/level_hash.h"
#include "game/replay_file.h"
#include "tests/world/level_fixtures.h"

namespace fs = std::filesystem;

namespace {

// The game line is optional and sits between the header and the seed. A parsed replay must be
// written back with the line in that place, and one read without it must be written without it.
TEST(ReplayOriginTest, TheGameLineRoundTripsAndOldFilesHaveNone) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay("dipflux-replay 1\ngame 0.1.0 level 00ff12\nseed 3\nend 9\n", replay, error)) << error;
    EXPECT_EQ(replay.gameVersion, "0.1.0");
    EXPECT_EQ(replay.levelHash, "00ff12");
    const std::string text = FormatReplay(replay);
    EXPECT_EQ(text.rfind("dipflux-replay 1\ngame 0.1.0 level 00ff12\nseed 3\n", 0), 0u) << text;

    // The same Replay is parsed into again, so an absent game line must also clear the version the
    // first parse left there.
    ASSERT_TRUE(ParseReplay("dipflux-replay 1\nseed 3\nend 9\n", replay, error)) << error;
    EXPECT_EQ(replay.gameVersion, "");
    EXPECT_EQ(FormatReplay(replay).find("game"), std::string::npos);
}

// The cases are a missing level part, a missing hash, a wrong keyword, characters outside
// lower-case hex, 17 digits where a level hash has 16, and a second game line.
TEST(ReplayOriginTest, ABadGameLineNamesItsLine) {
    for (const char* line : {"game 0.1.0", "game 0.1.0 level", "game 0.1.0 lvl 00ff", "game 0.1.0 level 00FG",
                             "game 0.1.0 level 0123456789abcdef0", "game 0.1.0 level ab\ngame 0.1.0 level ab"}) {
        Replay replay;
        std::string error;
        const std::string text = std::string("dipflux-replay 1\n") + line + "\nseed 1\nend 3\n";
        EXPECT_FALSE(ParseReplay(text, replay, error)) << line;
        EXPECT_EQ(error.rfind("line 2", 0) == 0 || error.rfind("line 3", 0) == 0, true) << line << ": " << error;
        EXPECT_NE(error.find("game"), std::string::npos) << line << ": " << error;
    }
}

// When both level and version differ, as in the last case, the text must at least name the level.
TEST(ReplayOriginTest, AMismatchNamesTheLevelFirstThenTheVersion) {
    struct Case {
        const char* version;
        const char* hash;
        const char* says;  // "" for no warning
    };
    const Case cases[] = {
        {"", "", ""},                          // an old replay: nothing to compare
        {"0.1.0", "aaaa", ""},                 // made here
        {"0.0.9", "aaaa", "made with dipflux 0.0.9 (this is 0.1.0)"},
        {"0.1.0", "bbbb", "another level (bbbb, this one is aaaa)"},
        {"0.0.9", "bbbb", "another level"},
    };
    for (const Case& c : cases) {
        Replay replay;
        replay.gameVersion = c.version;
        replay.levelHash = c.hash;
        const std::string said = ReplayOriginMismatch(replay, "0.1.0", "aaaa");
        // Searching for an empty string succeeds in any text, so the cases without a warning need
        // an exact comparison.
        if (*c.says == 0) EXPECT_EQ(said, "") << c.version << " " << c.hash;
        else EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(ReplayOriginTest, TheLevelHashFollowsTheDocumentsBytesAndTheChainsOrder) {
    LevelTestState state;
    // The process id keeps test runs that overlap out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dipflux_level_hash_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto write = [&folder](const std::string& file, const std::string& text) {
        std::ofstream(folder / file, std::ios::binary) << text;
        fs::last_write_time(folder / file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    // Builds a level two rows high: flat(4) has four empty cells over four floor cells, with its
    // right end at x 3.
    const auto flat = [](int width) {
        return LevelDoc("w=\"" + std::to_string(width) + "\" h=\"2\" leftX=\"0\" leftY=\"1\" rightX=\"" +
                            std::to_string(width - 1) + "\" rightY=\"1\"",
                        "<floor>-:" + std::to_string(width) + ",Floor:" + std::to_string(width) + "</floor>");
    };
    // Rewrites the folder and loads it afresh. b.xml is the same each time, so only a's text and
    // the order of the list can change the hash.
    const auto hashOf = [&](const std::string& a, const std::string& list) {
        write("a.xml", a);
        write("b.xml", flat(6));
        write("chunk-list.txt", list);
        ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder.string()});
        ChunkTables::PreprocessChunks();
        return LevelHash(ChunkTables::Records());
    };
    const std::string first = hashOf(flat(4), "a\nb");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(hashOf(flat(4), "a\nb"), first);
    // The added space lies after the document, so the level's content is the same and only its
    // bytes differ.
    EXPECT_NE(hashOf(flat(4) + " ", "a\nb"), first) << "one more byte in a document";
    EXPECT_NE(hashOf(flat(4), "b\na"), first) << "the same chunks in another order";
    fs::remove_all(folder);
}

}  // namespace
