// dipflux-sound: synthesizes every clip of the game from its readable source.
//   dipflux-sound build SOUND_DIR OUT_DIR   every name of SOUND_DIR/clip-names.txt, from
//                                           effects/NAME.sfx or music/NAME.mix, to
//                                           OUT_DIR/NAME.wav
//   dipflux-sound render SOURCE OUT.wav     one .sfx or .mix file
//   dipflux-sound levels SOURCE.mix         each instrument's share of the mix, in dB
//   dipflux-sound --help                    the usage
// Exit status 1 with "file:line: message" on a bad source, 2 on bad usage (the usage on
// stderr), 0 otherwise.

#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/sound/effect.h"
#include "tools/sound/music.h"
#include "tools/sound/wav_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* NAME_LIST = "clip-names.txt";

// The extension alone picks the path, matched in lower case only. Both paths read their sources
// fully before they write, so a bad source leaves an existing output file untouched.
bool RenderFile(const std::string& source, const std::string& out, std::string& error) {
    const std::string extension = fs::path(source).extension().string();
    if (extension == ".sfx") {
        EffectParams effect;
        if (!ReadEffect(source, effect, error)) return false;
        // One channel; the music below comes as interleaved left and right samples, hence its 2.
        if (!WriteWav(out, RenderEffect(effect), 1)) {
            error = out + ": cannot be written";
            return false;
        }
        return true;
    }
    if (extension == ".mix") {
        MixParams mix;
        Song song;
        // The song's path comes out of the mix, so the mix must be read first; the || stops before
        // ReadSong when that fails.
        if (!ReadMix(source, mix, error) || !ReadSong(mix.songPath, song, error)) return false;
        if (!WriteWav(out, RenderMusic(song, mix), 2)) {
            error = out + ": cannot be written";
            return false;
        }
        return true;
    }
    error = source + ": a sound source ends in .sfx or .mix";
    return false;
}

// The listed names, and a check that the list and the source files agree both ways.
bool ListedSources(const fs::path& dir, std::vector<std::pair<std::string, std::string>>& jobs,
                   std::string& error) {
    ParamFile list;
    if (!ReadParamFile((dir / NAME_LIST).string(), list, error)) return false;
    std::set<std::string> names;
    for (const ParamLine& line : list.lines) {
        // A line with anything after the name fails, and so does a name the set already holds.
        if (!line.values.empty() || !names.insert(line.key).second) {
            error = LineError(list, line, "one clip name a line, each once");
            return false;
        }
        const fs::path effect = dir / "effects" / (line.key + ".sfx");
        const fs::path music = dir / "music" / (line.key + ".mix");
        // The effect is looked for first, so a name with both files is built from the .sfx.
        if (fs::is_regular_file(effect)) {
            jobs.emplace_back(line.key, effect.string());
        } else if (fs::is_regular_file(music)) {
            jobs.emplace_back(line.key, music.string());
        } else {
            error = LineError(list, line, "no effects/" + line.key + ".sfx or music/" + line.key + ".mix");
            return false;
        }
    }
    for (const char* folder : {"effects", "music"}) {
        // A folder that can't be opened gives an empty loop instead of an exception, so a project
        // with effects only still passes.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir / folder, ignored)) {
            const fs::path& file = entry.path();
            const std::string ext = file.extension().string();
            // Other file types may lie in these folders; just the two source types must be listed.
            if ((ext == ".sfx" || ext == ".mix") && !names.count(file.stem().string())) {
                error = file.string() + ": not in " + NAME_LIST + "; list it or remove it";
                return false;
            }
        }
    }
    return true;
}

// Returns the exit status. Nothing is rendered or removed until the whole list has passed its
// checks; after that one bad clip doesn't stop the others, and every failure is printed at the
// end.
int Build(const fs::path& dir, const fs::path& outDir) {
    std::vector<std::pair<std::string, std::string>> jobs;
    std::string error;
    if (!ListedSources(dir, jobs, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::error_code made;
    fs::create_directories(outDir, made);
    // The long music tracks render beside the effects, each on its own thread.
    std::vector<std::string> errors(jobs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // i is copied because the loop moves on while threads run; the rest is captured by
        // reference, so Build must join before it returns. Each job writes just its own slot of
        // errors, sized beforehand, which needs no lock.
        auto job = [&, i] {
            const std::string out = (outDir / (jobs[i].first + ".wav")).string();
            // An empty string means success in the count below, so a failure without a message
            // gets one.
            if (!RenderFile(jobs[i].second, out, errors[i]) && errors[i].empty()) errors[i] = "failed";
        };
        if (fs::path(jobs[i].second).extension() == ".mix") {
            threads.emplace_back(job);
        } else {
            job();
        }
    }
    // Must come before errors is read below, since the threads write to it.
    for (std::thread& t : threads) t.join();
    // A clip whose name left the list goes too, so the game never plays a stale one.
    std::set<std::string> listed;
    for (const auto& job : jobs) listed.insert(job.first);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(outDir, ignored)) {
        const fs::path& file = entry.path();
        // Listed names stay even when their render failed; files other than .wav are left alone.
        if (file.extension() == ".wav" && !listed.count(file.stem().string())) fs::remove(file, ignored);
    }
    int failures = 0;
    for (const std::string& e : errors) {
        if (!e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            ++failures;
        }
    }
    if (failures == 0) std::printf("dipflux-sound: %zu clips in %s\n", jobs.size(), outDir.string().c_str());
    return failures == 0 ? 0 : 1;
}

constexpr const char* USAGE =
    "usage: dipflux-sound build SOUND_DIR OUT_DIR | render SOURCE OUT.wav | levels SOURCE.mix\n";

}  // namespace

int main(int argc, char** argv) {
    // Without the program name, so a command and its two paths make three.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
    if (args.size() == 3 && args[0] == "render") {
        std::string error;
        if (!RenderFile(args[1], args[2], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "levels") {
        MixParams mix;
        Song song;
        std::string error;
        if (!ReadMix(args[1], mix, error) || !ReadSong(mix.songPath, song, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::map<std::string, float> levels;
        // The samples are dropped here; the call is made for the levels it fills in.
        RenderMusic(song, mix, &levels);
        for (const auto& [name, db] : levels) std::printf("%-12s %6.1f dB\n", name.c_str(), db);
        return 0;
    }
    // Any unknown command or wrong number of arguments ends up here.
    std::fputs(USAGE, stderr);
    return 2;
}
