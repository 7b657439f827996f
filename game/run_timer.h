#pragma once
// RunTimer: the run's game time, counted in frame updates (30 a second) only while the
// character is on its way (not paused, not dead, not waiting at a checkpoint for a
// direction, not behind a curtain, not in the ending), and its splits: the time from
// each checkpoint reached to the next one (or the end cannon). A death keeps the stretch
// running (its retries count), a start somewhere else (the checkpoint browser) drops it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunSplit {
    std::string from, to;  // chunk names; to is END for the end cannon
    int64_t frames = 0;
    bool operator==(const RunSplit&) const = default;
};

class RunTimer {
public:
    static constexpr const char* END = "end";

    // A game starts at checkpoint chunk `at`: the stretch goes on when it is the one the
    // last split ended at (a death, a reset), else a new stretch starts there.
    void StartAt(const std::string& at);
    // One frame update of the character on its way.
    void Tick() {
        ++time;
        ++stretch;
    }
    // The character reached checkpoint chunk `to` (END: the end cannon): the split since
    // the last one, and the next stretch starts there. None when to is where the stretch
    // began or no stretch has begun.
    std::optional<RunSplit> Reach(const std::string& to);

    int64_t Time() const { return time; }
    int64_t Stretch() const { return stretch; }
    const std::string& From() const { return from; }
    const std::vector<RunSplit>& Splits() const { return splits; }
    // Another scene's run after this one (a run through several game scenes).
    void Add(const RunTimer& later);

    // frames as m:ss.cc (minutes unbounded, hundredths rounded down); signed adds + or -.
    static std::string Format(int64_t frames, bool sign = false);

private:
    int64_t time = 0;     // every counted frame of the run
    int64_t stretch = 0;  // counted frames since `from`
    std::string from;     // "" before the first start
    std::vector<RunSplit> splits;
};
