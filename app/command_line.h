#pragma once
// The game's command line: options, their parsing and the usage text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string dataDir;       // --data DIR: the assets folder
    std::string prefsFile;     // --prefs FILE: the preference store instead of the user's
    bool windowed = false;     // --windowed
    bool fullscreen = false;   // --fullscreen
    bool x11 = false;          // --x11
    int scale = 0;             // --scale N: window scale; 0 = the largest whole factor
    bool mute = false;         // --mute
    bool headless = false;     // --headless: no window, no audio device, frames at full speed
    std::optional<int64_t> frames;  // --frames N: stop after N frame updates
    std::optional<uint32_t> seed;   // --seed N: fixes the random seed (0: from the clock)
    std::string scene;         // --scene NAME: start in this registered scene
    std::string recordFile;    // --record FILE
    std::string replayFile;    // --replay FILE
    bool stats = false;        // --stats: one JSON object at exit
    std::optional<int64_t> screenshotFrame;  // --screenshot-at N FILE
    std::string screenshotFile;
    std::optional<int64_t> clipFrom;  // --clip FROM TO OUT: frame updates FROM + 1 to TO as an animated PNG
    int64_t clipTo = 0;
    std::string clipFile;
    static constexpr int64_t MAX_CLIP_FRAMES = 3600;  // two minutes: larger clips fill disks, not screens
    std::string levelsDir;     // --levels DIR: chunk documents from a folder
    std::string testLevelFile; // --test-level FILE: one chunk as the whole chain
    bool viewLevel = false;    // --view-level: the level viewer
    std::optional<std::string> editFile;  // --edit [FILE]: the level editor ("": a new chunk)
    std::string movie;         // --movie NAME: play Movies/NAME.movie and end
    // The assists, each stored when given: --game-speed PERCENT (50-100 in steps of 10),
    // --forgiving-input FRAMES (2-6), --invincible, --fixed-buttons, --reduced-motion.
    std::optional<int> gameSpeed;
    std::optional<int> forgivingInput;
    bool invincible = false;
    bool fixedButtons = false;
    bool reducedMotion = false;
    bool timer = false;        // --timer: the game-time timer shows in the HUD
    bool ghost = false;        // --ghost: the best run of the stretch is drawn as a ghost
    bool guide = false;        // --guide: the first game is played by the guide
    bool help = false;         // --help
    bool version = false;      // --version
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line is good
};

// Reads the arguments after the program name. Never exits; the caller reports the error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text: every option, those not built yet marked so.
std::string Usage();

// The manual page dipflux(6) in roff, from the same option table as Usage.
std::string ManPage();

// "dipflux 0.1.0"
std::string VersionLine();
