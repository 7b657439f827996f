#pragma once
// Achievements: which achievements were reported in this process, the per-game tallies
// (kills and swaps, a Session the game owns) and the lifetime counters stored as "tracking_" + name. A report goes
// to the game service through the report function (SetReport); the desktop has no such service, so by default a
// report is only logged.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class Achievements {
public:
    enum class ID { GEMS_25 = 0, GEMS_50 = 1, ALL_GEMS = 2, BATS = 3, SHOOTERS = 4, RUNNERS = 5, SWAP = 6, ENDING = 7 };

    static constexpr const char* BATS = "bats";
    static constexpr const char* SHOOTERS = "shooters";
    static constexpr const char* RUNNERS = "runners";
    static constexpr const char* SWAP = "swap";
    static constexpr const char* NOT_YET_IMPLEMENTED = "NOT YET IMPLEMENTED";

    // Hands an identifier to the game service; returns an error text, empty on success.
    using Report = std::function<std::string(const std::string& identifier)>;
    static void SetReport(Report report) { state.report = std::move(report); }
    // Told each achievement unlocked in this process, before it is reported (the screen's
    // banner); unset: nothing is told.
    using UnlockListener = std::function<void(ID id)>;
    static void SetUnlockListener(UnlockListener listener) { state.unlockListener = std::move(listener); }

    static std::string Name(ID id);        // "GEMS_25", ...
    static std::string Identifier(ID id);  // the service's identifier of id

    // Forgets what was reported and loads the named lifetime counters.
    static void Init(const std::vector<std::string>& trackingNames);
    // Adds 1 to a lifetime counter, stores it and returns the new count.
    static int Track(const std::string& name);
    // Reports id once per process: logs "Achievement! NAME" and hands it to the report function.
    static void Unlock(ID id);
    static bool Unlocked(ID id) { return state.unlocked.count(id) > 0; }

    static void Reset();

    // The tallies of one game (kills of a kind, swaps), owned by that game and dropped
    // with it; each named one starts at 0.
    class Session {
    public:
        Session() = default;
        explicit Session(const std::vector<std::string>& trackingNames);
        int Track(const std::string& name);  // adds 1 and returns the new count
    private:
        std::map<std::string, int> tallies;
    };

private:
    // One per process: what was reported lives as long as the game service's session.
    struct State {
        Report report;
        UnlockListener unlockListener;
        std::set<ID> unlocked;
        std::map<std::string, int> tracking;  // lifetime counters, as stored
    };
    static State state;
};
