/*
 * Turns the events of a run into figures, stored gem counts and achievements. Count raises the
 * run's tally first, then hands gems to SetGems and kills to CountKill; achievements pass through
 * Unlock, which the earnsAchievements flag can shut. The run's tally belongs to one ledger, while
 * the gem counters are shared by the whole process and must be loaded by InitScores before they
 * are used. RunTotals keeps the tallies of successive scenes and sums them on request.
 */
#include "game/run_ledger.h"

#include "game/game_controller.h"
#include "game/gem_counts.h"
#include "game/init_game.h"
#include "game/stored_progress.h"
#include "platform/preference_store.h"
#include "services/game_services.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

RunLedger::Stored RunLedger::stored;

void RunTally::Add(const RunTally& other) {
    for (size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
    kills.bat += other.kills.bat;
    kills.walker += other.kills.walker;
    kills.runner += other.kills.runner;
    kills.shooter += other.kills.shooter;
    timer.Add(other.timer);
}

RunLedger* RunLedger::In(const Scene& scene) {
    GameController* gc = GameController::In(scene);
    return gc ? &gc->ledger : nullptr;
}

RunLedger::RunLedger() { NewGame(); }

void RunLedger::Unlock(Achievements::ID id) const {
    if (earnsAchievements) Achievements::Unlock(id);
}

void RunLedger::NewGame() {
    // A fresh Session puts the per-game counts back to the start, so the thresholds can be met
    // again in the next game. The run's own tally goes on.
    tallies = Achievements::Session({Achievements::BATS, Achievements::SHOOTERS, Achievements::RUNNERS, Achievements::SWAP});
}

void RunLedger::Count(RunEvent event, const std::string& id) {
    tally->counts[size_t(event)] += 1;
    switch (event) {
        case RunEvent::GEM:
            SetGems(GemCounts::Plus(Gems(), 1));
            if (!GameController::Debugging()) GameController::TrackGameEvents("Gems");
            break;
        case RunEvent::KILL: CountKill(id); break;
        case RunEvent::CROSSING:
            // Equality, not "at least", so the unlock is asked for once in a game, at the
            // hundredth crossing.
            if (tallies.Track(Achievements::SWAP) == SWAP_ACHIEVEMENT_COUNT) Unlock(Achievements::ID::SWAP);
            break;
        case RunEvent::DEATH: GameController::TrackGameEvents("Death"); break;
        case RunEvent::ENDING: Unlock(Achievements::ID::ENDING); break;
        case RunEvent::PIPE_JOURNEY:
        case RunEvent::TELEPORT:
        case RunEvent::SPRING:
        case RunEvent::KINDS: break;
    }
}

void RunLedger::CountKill(const std::string& id) {
    struct Kind {
        const char* part;
        int RunTally::Kills::*count;
        const char* tally;  // the game's achievement tally; null: none
        Achievements::ID achievement;
    };
    // In this order: an id naming two kinds counts for the first.
    static const Kind KINDS[] = {
        {"Runner", &RunTally::Kills::runner, Achievements::RUNNERS, Achievements::ID::RUNNERS},
        {"Bat", &RunTally::Kills::bat, Achievements::BATS, Achievements::ID::BATS},
        {"Shooter", &RunTally::Kills::shooter, Achievements::SHOOTERS, Achievements::ID::SHOOTERS},
        {"Walker", &RunTally::Kills::walker, nullptr, Achievements::ID::RUNNERS},
    };
    // "WalkerB" fails the first three parts and matches the fourth: kills.walker rises, and its
    // null tally skips the achievement. An id that matches no part changes nothing.
    for (const Kind& k : KINDS) {
        if (id.find(k.part) == std::string::npos) continue;
        tally->kills.*k.count += 1;
        if (k.tally && tallies.Track(k.tally) == KILL_ACHIEVEMENT_COUNT) Unlock(k.achievement);
        return;
    }
}

void RunLedger::SetGems(int value) {
    // Only a rise reaches the lifetime total. With 7 gems and a total of 30, SetGems(9) makes the
    // total 32; SetGems(0) then leaves it at 32.
    if (value > stored.gems.n()) {
        stored.totalGems.SetN(GemCounts::Plus(stored.totalGems.n(), int64_t(value) - stored.gems.n()));
        Prefs::SetInt(StoredKeys::TOTAL_GEMS, stored.totalGems.n());
        GameServices::SubmitScore(InitGame::leaderboardId(), stored.totalGems.n());
        // One unlock at most for each rise, the highest that fits: a total of 50 asks for GEMS_50
        // and not GEMS_25, unless 50 is all the gems there are.
        if (stored.totalGems.n() == ChunkTables::Records().totalGems) Unlock(Achievements::ID::ALL_GEMS);
        else if (stored.totalGems.n() >= GEMS_50_COUNT) Unlock(Achievements::ID::GEMS_50);
        else if (stored.totalGems.n() >= GEMS_25_COUNT) Unlock(Achievements::ID::GEMS_25);
    }
    // Set after the total, which needs the old count to work out the rise.
    stored.gems.SetN(value);
    Prefs::SetInt(StoredKeys::GEMS, value);
    if (gemsChanged) gemsChanged(value);
}

void RunLedger::InitScores() {
    // Comes before the reads, so the counters are taken from the store as this check leaves it.
    CheckStoredDataVersion();
    stored.gems.SetN(GemCounts::Stored(StoredKeys::GEMS));
    stored.totalGems.SetN(GemCounts::Stored(StoredKeys::TOTAL_GEMS));
    // The local leaderboard's figure is the lifetime gem count.
    GameServices::SubmitScore(InitGame::leaderboardId(), stored.totalGems.n());
}

void RunLedger::ResetStatics() {
    stored.gems.SetN(0);
    stored.totalGems.SetN(0);
}

std::string RunLedger::CheckpointChunk() { return Prefs::GetString(StoredKeys::CHECKPOINT).value_or(""); }

int RunLedger::UnlockedCheckpoints() {
    int count = 0;
    for (const Chunk* chunk : ChunkTables::Records().chunkList) {
        if (chunk && Prefs::GetInt(StoredKeys::CheckpointUnlocked(chunk->name)) == 1) ++count;
    }
    return count;
}

void RunTotals::Follow(const Scene& scene) {
    const RunLedger* ledger = RunLedger::In(scene);
    if (!ledger) return;
    std::shared_ptr<const RunTally> now = ledger->SharedTally();
    // Compares pointers, not figures: the same scene adds its tally once, however many frames it
    // is followed. The shared pointer keeps the tally alive after its scene has gone.
    if (seen.empty() || seen.back() != now) seen.push_back(std::move(now));
}

RunTally RunTotals::Now() const {
    RunTally sum;
    // Oldest first, as RunTimer::Add takes the open stretch from the later run.
    for (const auto& t : seen) sum.Add(*t);
    return sum;
}
