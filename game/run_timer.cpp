/*
 * Cuts a run's time into splits: StartAt opens a stretch, and Reach closes it and opens the next
 * at the same place.
 */
#include "game/run_timer.h"

#include <cstdio>
#include <cstdlib>

#include "platform/game_time.h"

void RunTimer::StartAt(const std::string& at) {
    if (at == from) return;
    from = at;
    stretch = 0;
}

std::optional<RunSplit> RunTimer::Reach(const std::string& to) {
    if (from.empty() || to == from) return std::nullopt;
    RunSplit split{from, to, stretch};
    splits.push_back(split);
    from = to;
    stretch = 0;
    return split;
}

void RunTimer::Add(const RunTimer& later) {
    time += later.time;
    splits.insert(splits.end(), later.splits.begin(), later.splits.end());
    // The later run's open stretch goes on; this one's gets no split, though its frames stay in
    // time.
    from = later.from;
    stretch = later.stretch;
}

std::string RunTimer::Format(int64_t frames, bool sign) {
    const int64_t magnitude = std::llabs(frames);
    // 3725 frames at 30 a second are 12416 hundredths, shown as 2:04.16.
    const int64_t hundredths = magnitude * 100 / Time::FRAMES_PER_SECOND;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld:%02lld.%02lld", sign ? (frames < 0 ? "-" : "+") : (frames < 0 ? "-" : ""),
                  (long long)(hundredths / 6000), (long long)(hundredths / 100 % 60), (long long)(hundredths % 100));
    return text;
}
