#pragma once
// BestTimes: the player's best time of each stretch (checkpoint to next checkpoint, or the
// end cannon) and of the whole level, each kept with the replay that made it: a file in
// the bests folder beside the preference store ("c04 to c06.replay", "level.replay"), its
// frames and its file's hash in the store. A best counts only once its replay, played
// back headless, gives that time again; one that does not (an edited file, another level)
// is dropped with a log line, its file removed.
//
// A run offers each split it makes; a faster one (or the first) is kept as a candidate
// with the run's recording so far, and proven at the end of the run (Prove). At the start
// (Verify) every best whose file changed since it was proven is proven again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ghost_track.h"
#include "game/replay_file.h"
#include "game/run_timer.h"

class BestTimes {
public:
    static constexpr const char* LEVEL = "level";  // the stretch name of the whole level
    static constexpr size_t MAX_NAME = 40;         // chunk names longer than this keep no best

    // What a replay gave when played back: its time, splits and whether it reached the end.
    struct Playback {
        int64_t time = 0;
        std::vector<RunSplit> splits;
        bool ended = false;
    };
    // Plays a replay file headless; nullopt when it could not be played.
    using Prover = std::function<std::optional<Playback>(const std::string& file)>;

    // folder: where the replays are kept ("" keeps no bests); prover: plays one back.
    BestTimes(std::string folder, Prover prover);
    bool Keeping() const { return !folder.empty(); }

    // The best frames from checkpoint chunk `from` to `to` (RunTimer::END for the end
    // cannon; BestTimes::LEVEL to LEVEL for the whole level), none when none is kept.
    std::optional<int64_t> Of(const std::string& from, const std::string& to) const;

    // A split of a run, with the run's recording so far and how the character looked on
    // the way (null: not kept): kept as a candidate when it beats the best (or there is
    // none) and its names can be file names.
    void Offer(const RunSplit& split, const Replay& recording, const GhostTrack* track = nullptr);
    // How the character of the kept best looked on the way ("c04 to c06.ghost"); none when
    // there is none or its file is broken (logged).
    std::optional<GhostTrack> GhostOf(const std::string& from, const std::string& to) const;
    // The whole level run in `frames` (first checkpoint to the end cannon in one run).
    void OfferLevel(int64_t frames, const Replay& recording);
    size_t Candidates() const { return candidates.size(); }

    // Plays the run's candidates back (one playback: each is the run's recording up to its
    // split, so the last holds them all): one whose time comes again becomes the best (if it
    // still beats it), the others are dropped with a log line.
    void Prove();
    // The kept bests whose replay changed since it was proven are proven again; one that
    // does not give its time is dropped, its file removed, with a log line.
    void Verify();

    // The store's keys of a stretch: its frames and its replay's hash.
    static std::string FramesKey(const std::string& from, const std::string& to);
    static std::string HashKey(const std::string& from, const std::string& to);
    // The replay's file name ("c04 to c06.replay", "level.replay").
    static std::string FileName(const std::string& from, const std::string& to);
    static std::string GhostName(const std::string& from, const std::string& to);

private:
    struct Candidate {
        RunSplit split;
        std::string file;  // the candidate's replay, beside where the best's goes
    };
    // The frames playback gives for the stretch, none when it does not run it.
    static std::optional<int64_t> FramesIn(const Playback& playback, const RunSplit& stretch);
    std::optional<int64_t> Reproduced(const std::string& file, const RunSplit& stretch) const;
    void Keep(const Candidate& candidate);
    void Drop(const RunSplit& stretch, const std::string& why);
    std::string folder;
    Prover prover;
    std::vector<Candidate> candidates;
};
