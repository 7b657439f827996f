/*
 * Keeps the fewest frames for each stretch between checkpoints and for the whole level, and
 * accepts a time once playing its recording gives the same count. During a run Offer writes faster
 * recordings as candidate files; Prove then plays the latest one and hands each match to Keep,
 * which moves it into place. Verify goes through the folder and checks again what has changed
 * since. A best is spread over two preferences, the frames and the replay's hash, and two files,
 * the replay and an optional ghost, which must be changed together.
 */
#include "game/best_times.h"

#include <filesystem>
#include <fstream>

#include "game/state_hash.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "world/chunk_tables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* REPLAY_EXTENSION = ".replay";
// Added after the full name, as in "a to b.replay.candidate", so a candidate does not end in the
// replay extension and cannot pass for a kept best.
constexpr const char* CANDIDATE_EXTENSION = ".candidate";
constexpr const char* GHOST_EXTENSION = ".ghost";

// Chunk names become file names: letters, digits, "_" and "-" only.
bool FileSafe(const std::string& name) {
    // Shutting out spaces also matters to Verify, which splits file names at " to "; shutting out
    // slashes and dots keeps the file in the bests folder.
    if (name.empty() || name.size() > BestTimes::MAX_NAME) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

// Hash of a file's whole content, nullopt when it cannot be read. Verify compares it with the
// stored one to tell whether a replay needs playing again.
std::optional<std::string> FileHash(const std::string& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) return std::nullopt;
    StateHash hash;
    hash.AddString(*text);
    return hash.Hex();
}

std::string Stretch(const RunSplit& s) {
    if (s.from == BestTimes::LEVEL) return "the level";
    return s.from + " to " + s.to;
}

bool IsLevel(const RunSplit& s) { return s.from == BestTimes::LEVEL; }

}  // namespace

BestTimes::BestTimes(std::string bestsFolder, Prover play) : folder(std::move(bestsFolder)), prover(std::move(play)) {}

std::string BestTimes::FramesKey(const std::string& from, const std::string& to) { return "best:" + from + ">" + to; }
std::string BestTimes::HashKey(const std::string& from, const std::string& to) {
    return "bestReplay:" + from + ">" + to;
}
// Verify takes this form apart again, so a change here needs the same change there, and files
// already kept under the old form would no longer be found.
std::string BestTimes::FileName(const std::string& from, const std::string& to) {
    return (from == LEVEL ? std::string(LEVEL) : from + " to " + to) + REPLAY_EXTENSION;
}

std::string BestTimes::GhostName(const std::string& from, const std::string& to) {
    const std::string name = FileName(from, to);
    return name.substr(0, name.size() - std::string(REPLAY_EXTENSION).size()) + GHOST_EXTENSION;
}

std::optional<GhostTrack> BestTimes::GhostOf(const std::string& from, const std::string& to) const {
    // A ghost is shown only beside a kept best; a ghost file without one is ignored.
    if (!Of(from, to)) return std::nullopt;
    const std::string file = folder + "/" + GhostName(from, to);
    const std::optional<std::string> text = ReadTextFile(file, nullptr, 64u << 20);
    if (!text) return std::nullopt;
    std::optional<GhostTrack> track = GhostTrack::Parse(*text);
    if (!track) Log("ghost %s is broken; no ghost shown", file.c_str());
    return track;
}

std::optional<int64_t> BestTimes::Of(const std::string& from, const std::string& to) const {
    const std::string key = FramesKey(from, to);
    if (!Keeping() || !Prefs::HasKey(key)) return std::nullopt;
    const int32_t frames = Prefs::GetInt(key, -1);
    // A negative count is no best, which also covers the -1 fallback.
    return frames >= 0 ? std::optional<int64_t>(frames) : std::nullopt;
}

// Takes a split only if it beats both the kept best and any candidate waiting for the same
// stretch; a tie is refused. With 300 frames kept, 300 is turned away and 299 is written.
void BestTimes::Offer(const RunSplit& split, const Replay& recording, const GhostTrack* track) {
    if (!Keeping() || (!IsLevel(split) && (!FileSafe(split.from) || !FileSafe(split.to)))) return;
    if (const std::optional<int64_t> best = Of(split.from, split.to); best && split.frames >= *best) return;
    for (const Candidate& c : candidates) {
        if (c.split.from == split.from && c.split.to == split.to && c.split.frames <= split.frames) return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string file = folder + "/" + FileName(split.from, split.to) + CANDIDATE_EXTENSION;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << FormatReplay(recording);
    // Closed before the test, so that an error in writing the last buffered bytes is seen too.
    out.close();
    if (!out) {
        Log("best of %s: its replay cannot be written to %s", Stretch(split).c_str(), file.c_str());
        return;
    }
    const std::string ghost = folder + "/" + GhostName(split.from, split.to) + CANDIDATE_EXTENSION;
    if (track) {
        std::ofstream(ghost, std::ios::binary | std::ios::trunc) << track->Format();
    } else {
        std::error_code gone;
        // An earlier offer for this stretch may have left a ghost, which would otherwise be paired
        // with the new recording.
        fs::remove(ghost, gone);
    }
    // The older candidate goes from the list alone, as its file was just overwritten under the
    // same name. The new one must go to the back, because Prove plays the last entry.
    std::erase_if(candidates, [&](const Candidate& c) { return c.split.from == split.from && c.split.to == split.to; });
    candidates.push_back({split, file});
}

// LEVEL stands for both ends, so the whole level goes through the same checks and candidate list
// as a stretch.
void BestTimes::OfferLevel(int64_t frames, const Replay& recording) { Offer({LEVEL, LEVEL, frames}, recording); }

std::optional<int64_t> BestTimes::FramesIn(const Playback& playback, const RunSplit& stretch) {
    if (IsLevel(stretch)) {
        const auto& chain = ChunkTables::Records().chunkList;
        // A whole-level time counts only if the playback reached the end and its first split began
        // at the first chunk of the list; a run begun at a later checkpoint gives nullopt.
        const bool fromTheStart = !playback.splits.empty() && !chain.empty() && chain.front() &&
                                  playback.splits.front().from == chain.front()->name;
        if (!playback.ended || !fromTheStart) return std::nullopt;
        return playback.time;
    }
    for (auto s = playback.splits.rbegin(); s != playback.splits.rend(); ++s) {
        if (s->from == stretch.from && s->to == stretch.to) return s->frames;
    }
    return std::nullopt;
}

// No prover, a failed playback and a playback without the stretch all give nullopt, and Verify
// then drops the best.
std::optional<int64_t> BestTimes::Reproduced(const std::string& file, const RunSplit& stretch) const {
    if (!prover) return std::nullopt;
    const std::optional<Playback> playback = prover(file);
    return playback ? FramesIn(*playback, stretch) : std::nullopt;
}

void BestTimes::Prove() {
    // The list is taken over whole and then cleared, since a moved-from vector is not guaranteed
    // to be empty; no candidate is tried twice.
    const std::vector<Candidate> proving = std::move(candidates);
    candidates.clear();
    if (proving.empty()) return;
    // Every candidate's replay is the run's recording up to its split, so the one made
    // last holds all the others: one playback of it proves them all.
    const Candidate& last = proving.back();
    const std::optional<Playback> playback = prover ? prover(last.file) : std::nullopt;
    for (const Candidate& c : proving) {
        const std::optional<int64_t> frames = playback ? FramesIn(*playback, c.split) : std::nullopt;
        std::error_code error;
        // An empty optional differs from any number, so a failed playback rejects every candidate,
        // as does a count one frame off.
        if (frames != c.split.frames) {
            Log("best of %s (%lld frames) not kept: its replay gives %s", Stretch(c.split).c_str(),
                (long long)c.split.frames,
                frames ? (std::to_string(*frames) + " frames").c_str() : "no such stretch");
            fs::remove(c.file, error);
            fs::remove(folder + "/" + GhostName(c.split.from, c.split.to) + CANDIDATE_EXTENSION, error);
            continue;
        }
        // The best is looked up again because it may have changed since the offer; on a tie the
        // older one stays.
        if (const std::optional<int64_t> best = Of(c.split.from, c.split.to); best && *best <= *frames) {
            fs::remove(c.file, error);
            fs::remove(folder + "/" + GhostName(c.split.from, c.split.to) + CANDIDATE_EXTENSION, error);
            continue;
        }
        Keep(c);
    }
}

// Moves the replay into place first, then hashes it there, and writes the preferences last, so a
// failed move leaves the stored frames and hash as they were.
void BestTimes::Keep(const Candidate& c) {
    const std::string file = folder + "/" + FileName(c.split.from, c.split.to);
    std::error_code error;
    fs::rename(c.file, file, error);
    const std::optional<std::string> hash = error ? std::nullopt : FileHash(file);
    if (!hash) {
        Log("best of %s: its replay cannot be kept as %s", Stretch(c.split).c_str(), file.c_str());
        fs::remove(c.file, error);
        return;
    }
    Prefs::SetInt(FramesKey(c.split.from, c.split.to), int32_t(c.split.frames));
    Prefs::SetString(HashKey(c.split.from, c.split.to), *hash);
    // The ghost goes with its best: the new one's, or none.
    const std::string ghost = folder + "/" + GhostName(c.split.from, c.split.to);
    if (fs::exists(ghost + CANDIDATE_EXTENSION, error)) fs::rename(ghost + CANDIDATE_EXTENSION, ghost, error);
    else fs::remove(ghost, error);
    Log("best of %s: %s (%lld frames), proven by %s", Stretch(c.split).c_str(), RunTimer::Format(c.split.frames).c_str(),
        (long long)c.split.frames, file.c_str());
}

// Removes all four parts of a best, so that no ghost or hash outlives the time it belongs to.
void BestTimes::Drop(const RunSplit& stretch, const std::string& why) {
    Log("best of %s refused: %s; not kept", Stretch(stretch).c_str(), why.c_str());
    Prefs::Store().DeleteKey(FramesKey(stretch.from, stretch.to));
    Prefs::Store().DeleteKey(HashKey(stretch.from, stretch.to));
    std::error_code error;
    fs::remove(folder + "/" + FileName(stretch.from, stretch.to), error);
    fs::remove(folder + "/" + GhostName(stretch.from, stretch.to), error);
}

// Checks each kept replay against its preferences and plays only those whose hash or frame count
// is missing or whose hash differs.
void BestTimes::Verify() {
    if (!Keeping()) return;
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Names are gathered before any work because the loop below deletes files from this
        // folder; sorting gives the same order of checks and log lines each time.
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.ends_with(CANDIDATE_EXTENSION)) {  // a run that ended before proving it
            fs::remove(folder + "/" + name, error);
            continue;
        }
        if (!name.ends_with(REPLAY_EXTENSION)) continue;
        const std::string stem = name.substr(0, name.size() - std::string(REPLAY_EXTENSION).size());
        // For "a-1 to a-2" the separator is at 3, giving "a-1" and, from 3 + 4, "a-2". A name
        // without it gives an empty stretch, which FileSafe refuses, so such a file is passed over
        // and left in place.
        const size_t to = stem.find(" to ");
        const RunSplit stretch = stem == LEVEL ? RunSplit{LEVEL, LEVEL, 0}
                                 : to == std::string::npos ? RunSplit{}
                                                           : RunSplit{stem.substr(0, to), stem.substr(to + 4), 0};
        if (!IsLevel(stretch) && (!FileSafe(stretch.from) || !FileSafe(stretch.to))) continue;
        const std::string file = folder + "/" + name;
        const std::optional<std::string> hash = FileHash(file);
        const std::optional<int64_t> kept = Of(stretch.from, stretch.to);
        // An unchanged file with a kept time needs no playback, which is the slow part.
        if (hash && kept && Prefs::GetString(HashKey(stretch.from, stretch.to)) == *hash) continue;
        const std::optional<int64_t> frames = Reproduced(file, stretch);
        // A kept 300 against a replay of 310 is dropped. With no kept time, the replay's own count
        // is taken as the best, so a time lost from the preferences comes back from its file.
        if (!frames || (kept && *kept != *frames)) {
            Drop(stretch, "its replay " + file + " gives " +
                              (frames ? std::to_string(*frames) + " frames" : std::string("no such stretch")) +
                              (kept ? ", not the " + std::to_string(*kept) + " kept" : std::string()));
            continue;
        }
        Prefs::SetInt(FramesKey(stretch.from, stretch.to), int32_t(*frames));
        Prefs::SetString(HashKey(stretch.from, stretch.to), hash.value_or(""));
        Log("best of %s: %s, proven again by %s", Stretch(stretch).c_str(), RunTimer::Format(*frames).c_str(),
            file.c_str());
    }
}
