// Bests kept only when their replay, played back, gives their time again.

#include "game/best_times.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/world/level_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Plays "replays" back from a table: the seed line of each names what it gives.
class BestTimesTest : public ::testing::Test {
protected:
    // Holds the captured log in lines, which Logged searches. As the first member it is destroyed
    // last, so it outlives bests.
    LevelTestState state;
    bool Logged(const std::string& text) const {
        for (const std::string& line : state.lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The process id keeps test programs running side by side out of each other's folder. It must
    // stay above bests, because members are initialised in the order they are declared and bests
    // takes the folder's path.
    fs::path folder = fs::temp_directory_path() / ("dipflux_bests_" + std::to_string(::getpid()));
    std::map<uint32_t, BestTimes::Playback> playbacks;  // by the replay's seed
    // Counts playbacks, which is how the test sees whether Verify played a file again or passed
    // over it.
    int played = 0;
    // The playback reads the file it is handed, so the replay must really be on disk and parse. A
    // file that does not parse, or whose seed is not in the table, gives nullopt; otherwise the
    // table's entry for the seed stands in for running the game.
    BestTimes bests{folder.string(), [this](const std::string& file) -> std::optional<BestTimes::Playback> {
                        ++played;
                        std::ifstream in(file);
                        std::string text((std::istreambuf_iterator<char>(in)), {});
                        Replay replay;
                        std::string error;
                        if (!ParseReplay(text, replay, error) || !playbacks.count(replay.seed)) return std::nullopt;
                        return playbacks[replay.seed];
                    }};
    // The seed is all that tells one recording from another here. Seed and end are both needed in
    // the file, since ParseReplay refuses a replay that lacks either.
    static Replay Recording(uint32_t seed) {
        Replay r;
        r.seed = seed;
        r.end = 10;
        return r;
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(BestTimesTest, OnlyAFasterSplitThatItsReplayGivesAgainIsKept) {
    playbacks[1] = {600, {{"c00", "c04", 600}}, false};
    playbacks[2] = {590, {{"c00", "c04", 599}}, false};  // plays differently from the run
    playbacks[3] = {580, {{"c00", "c04", 580}}, false};
    // Nothing is kept for this pair yet, so any time is an improvement; the replay of seed 1 gives
    // 600 again and the file is stored under the pair's names.
    bests.Offer({"c00", "c04", 600}, Recording(1));
    bests.Prove();
    EXPECT_EQ(bests.Of("c00", "c04"), 600);
    EXPECT_TRUE(fs::exists(folder / "c00 to c04.replay"));

    bests.Offer({"c00", "c04", 650}, Recording(1));
    EXPECT_EQ(bests.Candidates(), 0u) << "slower: not even tried";
    // 590 beats the kept 600, so it becomes a candidate, but seed 2 plays back as 599. The two
    // must be equal: 599 would also beat 600 and is still not kept in its place.
    bests.Offer({"c00", "c04", 590}, Recording(2));
    bests.Prove();
    EXPECT_EQ(bests.Of("c00", "c04"), 600) << "a time its replay does not give";
    EXPECT_TRUE(Logged("best of c00 to c04 (590 frames) not kept: its replay gives 599 frames"));

    bests.Offer({"c00", "c04", 580}, Recording(3));
    // One frame would beat every other time, so only the name can be what turns it away. The
    // single candidate counted below is the 580 from the line before.
    bests.Offer({"c00/../x", "c04", 1}, Recording(3));  // names that are no file names keep nothing
    EXPECT_EQ(bests.Candidates(), 1u);
    bests.Prove();
    EXPECT_EQ(bests.Of("c00", "c04"), 580);
    // Counts the folder's entries. The one left is the kept replay, so neither the refused 590 nor
    // the proved 580 leaves a working file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no candidate is left";

    // Unchanged files are not played again at the start; a changed one is, and goes when
    // it no longer gives the time kept.
    played = 0;
    bests.Verify();
    EXPECT_EQ(played, 0);
    // The added comment line changes the file but not its seed, so it is played once, gives 580
    // again and stays.
    std::ofstream(folder / "c00 to c04.replay", std::ios::app) << "# a note\n";
    bests.Verify();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(bests.Of("c00", "c04"), 580) << "an edit that changes nothing it plays";
    // Seed 1 plays back as 600 while the time kept is 580, so both the best and its file have to
    // go.
    std::ofstream(folder / "c00 to c04.replay", std::ios::trunc) << "dipflux-replay 1\nseed 1\nend 10\n";
    bests.Verify();
    EXPECT_EQ(bests.Of("c00", "c04"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "c00 to c04.replay"));
    EXPECT_TRUE(Logged("best of c00 to c04 refused: its replay"));
}

TEST_F(BestTimesTest, TheLevelsBestIsARunFromTheFirstCheckpointToTheEnd) {
    auto first = std::make_shared<Chunk>("c00");
    // The list holds a plain pointer to a chunk owned by this test, so it is cleared at the end
    // before the chunk is destroyed.
    ChunkTables::EditRecords().chunkList = {first.get()};
    playbacks[1] = {900, {{"c04", "end", 900}}, true};                      // began later
    playbacks[2] = {900, {{"c00", "c04", 400}, {"c04", "end", 500}}, false};  // never reached the end
    playbacks[3] = {900, {{"c00", "c04", 400}, {"c04", "end", 500}}, true};
    // All three total 900 frames, so only the splits and the finished flag can decide. The good
    // one comes last; offered earlier, it would already stand as the best when the others are
    // refused.
    for (uint32_t seed : {1u, 2u, 3u}) {
        bests.OfferLevel(900, Recording(seed));
        bests.Prove();
        EXPECT_EQ(bests.Of(BestTimes::LEVEL, BestTimes::LEVEL), seed == 3 ? std::optional<int64_t>(900) : std::nullopt)
            << seed;
    }
    EXPECT_TRUE(fs::exists(folder / "level.replay"));
    ChunkTables::EditRecords().chunkList.clear();
}

TEST_F(BestTimesTest, WithoutAFolderNothingIsKept) {
    // There is no playback to call either, so the offer must come to nothing before Prove or
    // Verify would need one.
    BestTimes none("", nullptr);
    none.Offer({"c00", "c04", 1}, Recording(1));
    none.Prove();
    none.Verify();
    EXPECT_FALSE(none.Keeping());
    EXPECT_EQ(none.Of("c00", "c04"), std::nullopt);
}

}  // namespace
