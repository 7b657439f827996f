/*
 * Decides where a run keeps its store, log, bests and screenshots, and checks the files named on
 * the command line before they are touched. CheckRunFiles looks at the inputs first, then gathers
 * the outputs, compares them with each other and passes each to OutputRefusal, which turns away
 * kept files, non-files, files of another kind and missing folders. The folder functions and
 * OpenStore each read the same options by themselves, so a rule about --prefs, headless runs,
 * replays or level testing has to be kept in step across them. An empty string stands for "none"
 * throughout.
 */
#include "app/run_files.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/state_folder.h"
#include "platform/store_file.h"
#include "platform/user_folder.h"
#include "ui/notice_line.h"

namespace fs = std::filesystem;

namespace {

// Shared by LogFilePath and KeptFiles: the name written and the name protected from outputs have
// to stay the same. PREFS_FILE_NAME ties OpenStore to KeptFiles in the same way.
constexpr const char* LOG_FILE_NAME = "dipflux.log";
constexpr const char* PREFS_FILE_NAME = "preferences.sqlite";
constexpr const char* REPLAY_MAGIC = "dipflux-replay";
constexpr const char* UTF8_BOM = "\xEF\xBB\xBF";
// Eight bytes plus the literal's terminator. The length 8 is passed wherever a string is made of
// it, so the terminator never becomes part of the comparison.
constexpr char PNG_MAGIC[] = "\x89PNG\r\n\x1a\n";

bool TestsALevel(const Options& options) {
    return !options.levelsDir.empty() || !options.testLevelFile.empty() || options.viewLevel;
}

// "is a folder" for anything that is there and is not a regular file; empty otherwise.
std::string NotAFile(const std::string& path) {
    // The error_code overload keeps a failed status from throwing. A path that is not there counts
    // as no objection, because an output may be new; callers that need the file to exist must test
    // that themselves.
    std::error_code error;
    switch (fs::status(path, error).type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular: return "";
        case fs::file_type::directory: return "is a folder";
        case fs::file_type::fifo: return "is a named pipe";
        case fs::file_type::character:
        case fs::file_type::block: return "is a device";
        default: return error ? "cannot be examined (" + error.message() + ")" : "is not a regular file";
    }
}

// Two existing paths are compared by the file they lead to, so links to one file match. Otherwise
// the absolute, normalised paths are compared: "out/../a.png" and "a.png" match before either is
// written. An empty name matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error) && !error;
    const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
    const fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && left == right;
}

// Returns at most the given number of bytes: fewer for a shorter file, none for one that is empty
// or cannot be opened.
std::string Opening(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), std::streamsize(bytes));
    head.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

struct Output {
    const char* option;
    std::string file;
    const char* kind;  // "a replay", "a PNG picture"
    // How an existing file must begin for this output to replace it.
    std::string magic;
};

// The files no output may replace: the stores and logs of this run and the player's own.
std::vector<std::pair<std::string, std::string>> KeptFiles(const Options& options) {
    std::vector<std::pair<std::string, std::string>> kept;
    const std::string user = UserDataFolderName();
    // The player's own store is listed even when --prefs names another, so an output cannot land
    // on it from such a run. The empty entries stand for names this run lacks and are skipped
    // below.
    for (const std::string& store : {options.prefsFile, user.empty() ? "" : user + PREFS_FILE_NAME}) {
        if (store.empty()) continue;
        kept.emplace_back(store, "the preference store");
        // SQLite keeps its rollback journal beside the database under this suffix; overwriting it
        // could spoil the recovery of an interrupted save.
        kept.emplace_back(store + "-journal", "the preference store's journal");
    }
    // The player's log: in the state folder, and where earlier versions kept it.
    const std::string state = UserStateFolderName();
    for (const std::string& log : {LogFilePath(options), state.empty() ? "" : state + LOG_FILE_NAME,
                                   user.empty() ? "" : user + LOG_FILE_NAME}) {
        if (log.empty()) continue;
        kept.emplace_back(log, "the log");
        kept.emplace_back(log + ".1", "the previous log");
    }
    return kept;
}

// Returns the reason to refuse, worded to follow the file's name, or "" to accept. Kept files are
// tested first, so the message names the store or log instead of a general objection.
std::string OutputRefusal(const Output& output, const Options& options) {
    for (const auto& [file, what] : KeptFiles(options)) {
        if (SameFile(output.file, file)) return "is " + what;
    }
    if (std::string why = NotAFile(output.file); !why.empty()) return why;
    std::error_code error;
    if (fs::exists(output.file, error)) {
        // Three extra bytes leave room for a byte order mark: for a replay 14 + 3 = 17 are read,
        // and once the mark is dropped the full 14 remain to compare.
        std::string head = Opening(output.file, output.magic.size() + 3);
        if (head.starts_with(UTF8_BOM)) head.erase(0, 3);
        // An existing file with nothing in it passes, as there is no content to lose.
        if (!head.empty() && !head.starts_with(output.magic)) {
            return std::string("exists and is not ") + output.kind;
        }
        return "";
    }
    // A bare name such as "run.txt" has an empty parent path; made absolute first, its parent is
    // the working folder.
    const fs::path folder = fs::absolute(output.file, error).parent_path();
    if (!fs::is_directory(folder, error)) return "is in a folder that does not exist (" + folder.string() + ")";
    return "";
}

}  // namespace

// The first problem found is the one reported.
RunFileProblem CheckRunFiles(const Options& options) {
    if (!options.prefsFile.empty()) {
        if (const std::string why = StoreFile::Refusal(options.prefsFile); !why.empty()) {
            return {2, "--prefs " + options.prefsFile + ": " + why + "; it is left untouched"};
        }
    }
    // A replay that does not exist passes here, since NotAFile accepts missing paths; PrepareRun
    // reports it when reading.
    if (!options.replayFile.empty()) {
        if (const std::string why = NotAFile(options.replayFile); !why.empty()) {
            return {2, options.replayFile + ": cannot be read (it " + why + ")"};
        }
    }
    if (!options.testLevelFile.empty()) {
        // Existence is asked separately because NotAFile says nothing about a missing file.
        std::error_code error;
        if (!fs::exists(options.testLevelFile, error)) {
            return {1, "nothing to play: the test level " + options.testLevelFile + " does not exist"};
        }
        if (const std::string why = NotAFile(options.testLevelFile); !why.empty()) {
            return {1, "nothing to play: the test level " + options.testLevelFile + " " + why};
        }
    }
    std::vector<Output> outputs;
    if (!options.recordFile.empty()) outputs.push_back({"--record", options.recordFile, "a replay", REPLAY_MAGIC});
    if (options.screenshotFrame) {
        outputs.push_back({"--screenshot-at", options.screenshotFile, "a PNG picture", std::string(PNG_MAGIC, 8)});
    }
    if (options.clipFrom) outputs.push_back({"--clip", options.clipFile, "a PNG picture", std::string(PNG_MAGIC, 8)});
    // Each pair is compared once. Two outputs with the same new name would both pass
    // OutputRefusal, and the later write would then replace the earlier one.
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            if (SameFile(outputs[i].file, outputs[j].file)) {
                return {2, std::string(outputs[i].option) + " and " + outputs[j].option + " name the same file " +
                               outputs[i].file};
            }
        }
    }
    for (const Output& output : outputs) {
        if (const std::string why = OutputRefusal(output, options); !why.empty()) {
            return {2, std::string(output.option) + " " + output.file + ": " + why + "; nothing was written"};
        }
    }
    return {};
}

// Level testing is asked first and wins even over --prefs, so a trial level leaves no bests. After
// that --prefs wins over replay and headless: "runs/p.sqlite" gives "runs/bests".
std::string BestsFolder(const Options& options) {
    if (TestsALevel(options)) return "";
    if (!options.prefsFile.empty()) return (fs::path(options.prefsFile).parent_path() / "bests").string();
    if (!options.replayFile.empty() || options.headless) return "";
    const std::string folder = UserDataFolder();
    return folder.empty() ? "" : folder + "bests";
}

// A replay is no special case here: with a window and no --prefs it logs to the player's usual
// file.
std::string LogFilePath(const Options& options) {
    if (!options.prefsFile.empty()) {
        return (fs::path(options.prefsFile).parent_path() / LOG_FILE_NAME).string();
    }
    if (options.headless) return "";
    std::string folder = UserStateFolder();
    if (folder.empty()) folder = UserDataFolder();
    return folder.empty() ? "" : folder + LOG_FILE_NAME;
}

void OpenStore(const Options& options) {
    // The save handler is set before any of the branches below opens the store, so it is in place
    // for each kind of store.
    PreferenceStore& store = Prefs::Store();
    // The log has said why at the store's open or its first failed save.
    store.onSaveProblem = [](const std::string&) { NoticeLine::Show("progress not saved: see the log"); };
    // Comes before the replay, level and headless cases, so a named store keeps progress in those
    // runs too.
    if (!options.prefsFile.empty()) {
        store.Open(options.prefsFile, PreferenceStore::Role::NAMED);
        return;
    }
    if (!options.replayFile.empty()) {
        // A replay is a function of its seed, the data and its inputs.
        Log("replay: progress starts fresh and is kept in memory");
        store.OpenInMemory();
        return;
    }
    if (TestsALevel(options)) {
        Log("level testing: progress starts fresh and is kept in memory (--prefs FILE keeps it)");
        store.OpenInMemory();
        return;
    }
    if (options.headless) {
        Log("headless run: progress starts fresh and is kept in memory (--prefs FILE keeps it)");
        store.OpenInMemory();
        return;
    }
    // The file name is appended without a separator, so the folder string has to end with one.
    if (const std::string folder = UserDataFolder(); !folder.empty()) {
        store.Open(folder + PREFS_FILE_NAME, PreferenceStore::Role::PLAYER);
        return;
    }
    Log("no per-user data folder; settings and progress are kept in memory");
    store.OpenInMemory();
}

std::string ScreenshotFolder(const Options& options) {
    if (!options.prefsFile.empty()) {
        const fs::path folder = fs::path(options.prefsFile).parent_path();
        // A bare store name has no parent path, and "" would mean that no screenshots are written;
        // "." keeps them in the working folder.
        return folder.empty() ? "." : folder.string();
    }
    if (options.headless) return "";
    const std::string pictures = UserPicturesFolder();
    return pictures.empty() ? UserDataFolder() : pictures;
}

int ScreenshotLimit(const Options& options) { return options.headless ? HEADLESS_SCREENSHOT_LIMIT : -1; }
