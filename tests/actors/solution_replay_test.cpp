// The shipped level under the shipped solution replay, headless: it reaches the end
// cannon without a death, the ending starts a new game at the first checkpoint, and two
// runs of it end in the same state hash.

#include "game/replay_file.h"
#include "game/state_hash.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "tests/actors/player_harness.h"

namespace {

class SolutionReplayTest : public PlayerHarness {
protected:
    struct Outcome {
        std::string hash, checkpoint;
        int deaths = 0;
        int unlocked = 0;
        bool ended = false;
        int games = 0;
        int gemsTaken = 0;
    };
    // A fresh scene and process state each time, as for a new process (the harness's
    // set-up starts from ResetProcessState).
    Outcome Play(const Replay& replay) {
        TearDown();
        SetUp();
        Rng::Init(replay.seed);
        ChunkTables::PreprocessChunks();
        std::map<int, TileDir> script;
        for (const auto& [f, d] : replay.inputs) script[int(f)] = d;
        inputs = script;
        BeginController();
        Frames(int(replay.end) - 1);
        StateHash hash;
        gc->HashState(hash);
        hash.AddRng();
        return {hash.Hex(), Prefs::GetString("checkpoint").value_or(""), gc->ledger.Tally().Of(RunEvent::DEATH),
                RunLedger::UnlockedCheckpoints(), gc->ledger.Tally().Ended(), gc->games, gc->ledger.Tally().Of(RunEvent::GEM)};
    }
};

TEST_F(SolutionReplayTest, ReachesTheEndCannonWithoutADeathTheSameWayTwice) {
    const auto text = ReadTextFile(DataFolder::PathOf("Replays/solution.replay"));
    ASSERT_TRUE(text.has_value());
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(*text, replay, error)) << error;
    const Outcome first = Play(replay);
    EXPECT_TRUE(first.ended);
    EXPECT_EQ(first.deaths, 0);
    int checkpoints = 0, gems = 0;
    for (const Chunk* c : ChunkTables::Records().chunkList) {
        checkpoints += c->hasCheckpoint ? 1 : 0;
        gems += c->gemsTotal;
    }
    EXPECT_GE(checkpoints, 8);
    EXPECT_EQ(first.unlocked, checkpoints) << "every checkpoint on the way";
    // The route takes four fifths of the gems or more.
    EXPECT_GE(first.gemsTaken * 5, gems * 4) << first.gemsTaken << " of the chain's " << gems << " gems";
    EXPECT_EQ(first.games, 2) << "the ending started a new game";
    EXPECT_EQ(first.checkpoint, "c00") << "at the first checkpoint";
    const Outcome second = Play(replay);
    EXPECT_EQ(second.hash, first.hash);
    // With only the first direction (which sets off from the start pole) the character
    // walks to and fro between the first chunk's low wall and the level's left end, alive
    // and no further: the script matters.
    Replay setOff = replay;
    setOff.inputs = {*replay.inputs.begin()};
    setOff.end = 1200;
    const Outcome stopped = Play(setOff);
    EXPECT_EQ(stopped.deaths, 0);
    EXPECT_EQ(stopped.unlocked, 1) << "no checkpoint but the first";
    EXPECT_FALSE(stopped.ended);
}

}  // namespace
