#pragma once
// RunLedger: what one game scene's run counts and what each counted moment does beyond
// counting. The game controller owns one (its scene's), its link tells it every RunEvent
// of the level's objects (actors/run_event.h), and --stats, the replay runner and the
// benchmarks read it through the scene (`RunLedger::In`). A new scene starts a new ledger.
//
// Adding a figure: a RunEvent value (before KINDS) and, when the moment does more than
// count (an achievement, a stored value), one case in `RunLedger::Count`; the figure is
// then `Tally().Of(RunEvent::X)`. A figure that is not a count (a time, a list of splits)
// is a field of RunTally, written by a ledger method and summed in RunTally::Add.
// Every achievement a run earns is unlocked in Count and SetGems, so a run that must earn
// none (an assist) is one flag of the ledger checked there.
//
// The gem balance and lifetime total are the player's, not the run's: they are read from
// the store once per process (InitScores) and kept in `RunLedger::stored`, which the
// ledger writes through to the store.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/run_event.h"
#include "game/run_timer.h"
#include "services/achievements.h"
#include "util/hide_int.h"

class Scene;

// The figures of one run, copyable and summable (a run through several game scenes).
struct RunTally {
    std::array<int, RUN_EVENT_KINDS> counts{};
    // Enemies killed, by kind (walkers too, which no achievement counts).
    struct Kills {
        int bat = 0, walker = 0, runner = 0, shooter = 0;
    } kills;
    // The game-time timer and its splits (run_timer.h): the controller's TimeTrial ticks it.
    RunTimer timer;

    int Of(RunEvent e) const { return counts[size_t(e)]; }
    bool Ended() const { return Of(RunEvent::ENDING) > 0; }
    void Add(const RunTally& other);
};

class RunLedger {
public:
    static constexpr int KILL_ACHIEVEMENT_COUNT = 10;   // kills of a kind in one game
    static constexpr int SWAP_ACHIEVEMENT_COUNT = 100;  // crossings in one game
    // Lifetime gem counts that unlock the two gem achievements.
    static constexpr int GEMS_25_COUNT = 25, GEMS_50_COUNT = 50;

    // The ledger of scene's game; null: the scene has no game.
    static RunLedger* In(const Scene& scene);

    RunLedger();

    // Counts event and answers it: GEM raises the gem count by one (SetGems) and sends
    // the "Gems" screen view outside level testing; KILL counts the enemy of tile id by
    // its kind and the tenth runner, bat or shooter of a game unlocks that kind's
    // achievement; the hundredth CROSSING of a game unlocks the swap achievement; DEATH
    // sends the "Death" screen view; ENDING unlocks the ending's achievement.
    void Count(RunEvent event, const std::string& id = std::string());
    // A new game: the per-game achievement tallies start again.
    void NewGame();
    // This game's achievement tallies (kills of a kind, crossings).
    Achievements::Session& GameTallies() { return tallies; }

    const RunTally& Tally() const { return *tally; }
    // The run's timer, for the controller's TimeTrial to count and split.
    RunTimer& Timer() { return tally->timer; }
    // An assist (such as invincibility) was used in this run: it earns no bests, as a time
    // made with help is no record. Set by whoever turns the assist on; never cleared.
    bool assisted = false;
    // The tally, shared: a runner that follows a run across scenes keeps it (RunTotals).
    std::shared_ptr<const RunTally> SharedTally() const { return tally; }

    // The gem count and the lifetime total.
    static int Gems() { return stored.gems.n(); }
    static int TotalGems() { return stored.totalGems.n(); }
    // Sets the gem count; a rise adds to the lifetime total, submits it to the local
    // leaderboard and runs the gem achievement check. Both are stored; the listener hears
    // the new count.
    void SetGems(int value);
    std::function<void(int gems)> gemsChanged;
    // False while an assist that earns nothing (invincibility) is on: every figure still
    // counts and gems are still taken, but no achievement is unlocked.
    bool earnsAchievements = true;

    // The start-up sequence's hook: erases an older store, reads the stored gem counters
    // and submits the lifetime total.
    static void InitScores();
    static void ResetStatics();

    // The stored checkpoint's chunk ("" when none is stored).
    static std::string CheckpointChunk();
    // Chunks of the chain whose checkpoint is unlocked in the store.
    static int UnlockedCheckpoints();

private:
    void CountKill(const std::string& id);
    void Unlock(Achievements::ID id) const;
    std::shared_ptr<RunTally> tally = std::make_shared<RunTally>();
    Achievements::Session tallies;

    // One per process: the stored counters, masked in memory (each write draws from the
    // random stream, so they are read once, not at every scene).
    struct Stored {
        HideInt gems, totalGems;
    };
    static Stored stored;
};

// The figures of a run through every game scene it passed: Follow after each frame update.
class RunTotals {
public:
    void Follow(const Scene& scene);
    RunTally Now() const;

private:
    std::vector<std::shared_ptr<const RunTally>> seen;
};
