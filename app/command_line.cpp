/*
 * Turns the program's arguments into an Options by way of one table, in which each row carries an
 * option's name, its argument text, its help and the function that stores its values.
 * ParseCommandLine walks the arguments from left to right, stops at the first error and, once all
 * are read, looks for options that exclude each other. Usage and ManPage print the same table, so
 * a new row is parsed and documented without further code. The argument text also decides how many
 * values an option takes, so its spelling matters to the parser.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <limits>

namespace {

// One row of the table. apply gets exactly the values cut out for the option and returns false for
// a bad one. Several rows store the value before they judge it, so Options may already hold the
// rejected text when apply returns false.
struct OptionSpec {
    const char* name;
    const char* argument;  // "" for a flag
    const char* help;
    // Changes only the printed texts: the parser does not look at it, so an option marked false
    // would still be accepted and applied.
    bool built;
    std::function<bool(Options&, const std::vector<std::string>& values)> apply;
};

// Reads a whole decimal number within minimum and maximum, both included. value is written only on
// success, so a rejected text leaves the earlier setting in place.
template <class T>
bool ReadInteger(const std::string& text, T minimum, T maximum, T& value) {
    if (text.empty()) {
        return false;
    }
    // Parsed wider than the target type, so a number too large for T meets the range check instead
    // of being cut down: 4294967296 for a uint32_t parses here and then fails against the maximum.
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 with end at
    // the x; comparing end with the text's end rejects it. Numbers beyond long long come back as
    // an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    if (parsed < (long long)minimum || parsed > (long long)maximum) {
        return false;
    }
    value = T(parsed);
    return true;
}

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid. The order of the rows is the order in the usage text and the manual page.
const std::vector<OptionSpec>& OPTIONS() {
    static const std::vector<OptionSpec> options = {
        {"--data", "DIR", "read assets from DIR", true,
         [](Options& o, const auto& v) { o.dataDir = v[0]; return !v[0].empty(); }},
        {"--prefs", "FILE", "keep settings and progress in FILE, the log beside it", true,
         [](Options& o, const auto& v) { o.prefsFile = v[0]; return !v[0].empty(); }},
        {"--windowed", "", "start in a window", true,
         [](Options& o, const auto&) { o.windowed = true; return true; }},
        {"--fullscreen", "", "start full screen", true,
         [](Options& o, const auto&) { o.fullscreen = true; return true; }},
        {"--x11", "", "use X11 (XWayland) even in a Wayland session", true,
         [](Options& o, const auto&) { o.x11 = true; return true; }},
        {"--scale", "N", "window scale 1 to 16 (default: the largest that fits)", true,
         [](Options& o, const auto& v) { return ReadInteger(v[0], 1, 16, o.scale); }},
        {"--mute", "", "no sound at all", true,
         [](Options& o, const auto&) { o.mute = true; return true; }},
        {"--headless", "", "no window, audio device or log file (see --prefs); frames at full speed", true,
         [](Options& o, const auto&) { o.headless = true; return true; }},
        {"--frames", "N", "stop after N frame updates", true,
         [](Options& o, const auto& v) {
             // Read into a local number first, as frames is an optional: it stays empty unless the
             // value is good.
             int64_t n = 0;
             if (!ReadInteger<int64_t>(v[0], 1, std::numeric_limits<int64_t>::max(), n)) {
                 return false;
             }
             o.frames = n;
             return true;
         }},
        {"--seed", "N", "fix the random seed (0 to 4294967295; 0 seeds from the clock)", true,
         [](Options& o, const auto& v) {
             uint32_t n = 0;
             // The type is spelled out because the literal 0 is an int and the maximum a uint32_t,
             // from which T could not be deduced.
             if (!ReadInteger<uint32_t>(v[0], 0, std::numeric_limits<uint32_t>::max(), n)) {
                 return false;
             }
             o.seed = n;
             return true;
         }},
        {"--scene", "NAME", "start in the registered scene NAME", true,
         [](Options& o, const auto& v) { o.scene = v[0]; return !v[0].empty(); }},
        {"--record", "FILE", "record a replay of this run to FILE", true,
         [](Options& o, const auto& v) { o.recordFile = v[0]; return !v[0].empty(); }},
        {"--replay", "FILE", "play the replay FILE", true,
         [](Options& o, const auto& v) { o.replayFile = v[0]; return !v[0].empty(); }},
        {"--stats", "", "print one JSON object of frame figures and a state hash at exit", true,
         [](Options& o, const auto&) { o.stats = true; return true; }},
        {"--screenshot-at", "N FILE", "write a PNG of frame N to FILE", true,
         [](Options& o, const auto& v) {
             int64_t n = 0;
             // Frame 0 is allowed here, while --frames starts at 1.
             if (!ReadInteger<int64_t>(v[0], 0, std::numeric_limits<int64_t>::max(), n)) {
                 return false;
             }
             o.screenshotFrame = n;
             o.screenshotFile = v[1];
             return !v[1].empty();
         }},
        {"--clip", "FROM TO OUT", "write frame updates FROM+1 to TO as an animated PNG (APNG) OUT; headless, ends at TO", true,
         [](Options& o, const auto& v) {
             int64_t from = 0, to = 0;
             // The order matters: FROM must be read before it can bound TO. With FROM 100, TO may
             // run from 101 to 3700, which is 1 to 3600 frames.
             if (!ReadInteger<int64_t>(v[0], 0, std::numeric_limits<int64_t>::max() - 1, from) ||
                 !ReadInteger<int64_t>(v[1], from + 1, from + Options::MAX_CLIP_FRAMES, to)) {
                 return false;
             }
             o.clipFrom = from;
             o.clipTo = to;
             o.clipFile = v[2];
             return !v[2].empty();
         }},
        {"--levels", "DIR", "read the chunk documents of DIR and DIR/chunk-list.txt", true,
         [](Options& o, const auto& v) { o.levelsDir = v[0]; return !v[0].empty(); }},
        {"--test-level", "FILE", "play the one chunk document FILE", true,
         [](Options& o, const auto& v) { o.testLevelFile = v[0]; return !v[0].empty(); }},
        {"--view-level", "", "look at the level without playing (for level authors)", true,
         [](Options& o, const auto&) { o.viewLevel = true; return true; }},
        {"--edit", "[FILE]", "open the level editor on the chunk document FILE (or a new chunk)", true,
         [](Options& o, const auto& v) { o.editFile = v.empty() ? "" : v[0]; return true; }},
        {"--movie", "NAME", "play the movie NAME (intro, Movie1, Movie2) and end", true,
         [](Options& o, const auto& v) { o.movie = v[0]; return !v[0].empty(); }},
        {"--game-speed", "PERCENT", "game speed 50 to 100 in steps of 10 (the wall clock only; stored)", true,
         [](Options& o, const auto& v) {
             int n = 0;
             // The range check alone would let 75 through; 75 % 10 leaves 5, so it is refused.
             if (!ReadInteger(v[0], 50, 100, n) || n % 10 != 0) return false;
             o.gameSpeed = n;
             return true;
         }},
        {"--forgiving-input", "FRAMES", "keep a jump or swap pressed 2 to 6 frames early (stored)", true,
         [](Options& o, const auto& v) {
             int n = 0;
             if (!ReadInteger(v[0], 2, 6, n)) return false;
             o.forgivingInput = n;
             return true;
         }},
        {"--invincible", "", "hazards do not kill, falls return to safe ground (stored)", true,
         [](Options& o, const auto&) { o.invincible = true; return true; }},
        {"--fixed-buttons", "", "jump, swap and turn on buttons of their own in both worlds (stored)", true,
         [](Options& o, const auto&) { o.fixedButtons = true; return true; }},
        {"--reduced-motion", "", "no shakes, flashes, camera swings or sliding curtains (stored)", true,
         [](Options& o, const auto&) { o.reducedMotion = true; return true; }},
        {"--timer", "", "show the game-time timer and the checkpoint splits", true,
         [](Options& o, const auto&) { o.timer = true; return true; }},
        {"--ghost", "", "draw the best run of each stretch as a faint ghost", true,
         [](Options& o, const auto&) { o.ghost = true; return true; }},
        {"--guide", "", "start with the guide playing the way from the checkpoint; any direction takes over", true,
         [](Options& o, const auto&) { o.guide = true; return true; }},
        {"--help", "", "show this text", true,
         [](Options& o, const auto&) { o.help = true; return true; }},
        {"--version", "", "show the version", true,
         [](Options& o, const auto&) { o.version = true; return true; }},
    };
    return options;
}

// Counts the words of the argument text by its spaces: "FROM TO OUT" has two, so three values. The
// words must therefore be parted by single spaces, with none at either end. "[FILE]" counts as
// one; whether it is really there is settled by the parser.
size_t ArgumentCount(const OptionSpec& spec) {
    std::string_view argument = spec.argument;
    if (argument.empty()) {
        return 0;
    }
    size_t count = 1;
    for (const char c : argument) count += c == ' ';
    return count;
}

}  // namespace

// On an error the options hold whatever was applied up to then, so the caller must look at error
// before using them. An option given twice is applied twice, and the later value stands.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : OPTIONS()) {
            // Names must match in full: neither a shortened name nor "--scale=2" is recognised.
            if (arg == candidate.name) spec = &candidate;
        }
        if (!spec) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        size_t count = ArgumentCount(*spec);
        // An optional argument ("[FILE]") is taken when one follows that is no option.
        const bool optional = spec->argument[0] == '[';
        // rfind with position 0 only tests the start of the text. In "--edit --mute" the next
        // argument is an option, so --edit gets no values and opens a new chunk.
        if (optional && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)) count = 0;
        // i + count is the index of the last value needed. For "--clip 0 10" alone that is 0 + 3
        // with only 3 arguments, so one is missing and the copy below would run past the end.
        if (count > 0 && !optional && i + count >= args.size()) {
            result.error = std::string(spec->name) + " needs " + spec->argument;
            return result;
        }
        // Copies the arguments after the option's name, i + 1 to i + count. With a count of 0 both
        // ends meet and the list is empty, which the row of --edit checks for.
        const std::vector<std::string> values(args.begin() + long(i) + 1,
                                              args.begin() + long(i + count) + 1);
        if (!spec->apply(result.options, values)) {
            std::string given;
            // All the values are quoted together, since apply does not say which one was wrong.
            for (const std::string& value : values) given += (given.empty() ? "" : " ") + value;
            result.error = "bad value '" + given + "' for " + spec->name + " " + spec->argument;
            return result;
        }
        // Steps over the values; the loop's own increment steps over the name.
        i += count;
    }
    // Checked after the loop so that the order of the options makes no difference. Only the first
    // clash is reported. editFile is tested for being set, not for its text, so --edit without a
    // file clashes with --scene too.
    if (result.options.windowed && result.options.fullscreen) {
        result.error = "--windowed and --fullscreen cannot be given together";
    } else if (!result.options.replayFile.empty() && !result.options.recordFile.empty()) {
        result.error = "--record and --replay cannot be given together";
    } else if (result.options.editFile && !result.options.scene.empty()) {
        result.error = "--edit and --scene cannot be given together";
    } else if (!result.options.levelsDir.empty() && !result.options.testLevelFile.empty()) {
        result.error = "--levels and --test-level cannot be given together";
    }
    return result;
}

std::string Usage() {
    std::string text = "usage: dipflux [OPTION]...\n"
                       "Dip Flux, a platform game of two worlds. Options:\n";
    for (const OptionSpec& spec : OPTIONS()) {
        std::string left = std::string("  ") + spec.name;
        if (*spec.argument) left += std::string(" ") + spec.argument;
        // Help starts in column 26 where the left part is shorter. "  --forgiving-input FRAMES" is
        // exactly 26 characters long, so it gets two spaces instead and its help starts a little
        // further right.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        text += left + spec.help + (spec.built ? "" : " [not built yet]") + "\n";
    }
    return text;
}

namespace {

// Text as roff shows it literally: backslashes and hyphens escaped, no control line.
std::string Roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Each character is looked at once, so the backslashes added here are not escaped again:
        // "--data" becomes "\-\-data".
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A line starting with a dot or an apostrophe would be read as a roff request; the zero-width
    // \& in front prevents that. Only the start of the text is guarded, so it must be a single
    // line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// DIPFLUX_VERSION must be a string literal, as it is joined to the literals beside it at compile
// time.
std::string ManPage() {
    std::string page = ".TH DIPFLUX 6 \"\" \"dipflux " DIPFLUX_VERSION "\" \"Games\"\n"
                       ".SH NAME\ndipflux \\- a platform game of two worlds\n"
                       ".SH SYNOPSIS\n.B dipflux\n[\\fIOPTION\\fR]...\n"
                       ".SH DESCRIPTION\n"
                       "The character walks by itself along one long level: a day world above a "
                       "bright ground line and its upside-down night mirror below it. The arrow "
                       "keys, W A S D, a game pad, a mouse drag or a swipe jump, swap through the "
                       "ground or turn round; P or Escape pauses, R restarts at the checkpoint.\n"
                       ".SH OPTIONS\n";
    for (const OptionSpec& spec : OPTIONS()) {
        page += ".TP\n.B " + Roff(spec.name);
        // The quotes keep an argument with spaces, such as N FILE, together as one macro argument;
        // \fI and \fR switch to italics and back.
        if (*spec.argument) page += " \"\\fI" + Roff(spec.argument) + "\\fR\"";
        page += "\n" + Roff(spec.help) + (spec.built ? "" : " (not built yet)") + "\n";
    }
    page += ".SH FILES\n"
            ".TP\n.I \"$XDG_DATA_HOME/Quillet/Dip Flux/preferences.sqlite\"\n"
            "settings, progress and the window's size, position and full-screen state\n"
            ".TP\n.I \"$XDG_STATE_HOME/dipflux/dipflux.log\"\n"
            "the log of the last run (the one before as dipflux.log.1)\n"
            ".TP\n.I \"$XDG_DATA_HOME/Quillet/Dip Flux/gamecontrollerdb.txt\"\n"
            "game pad mappings of the player's own, in SDL's format, read at start\n"
            ".SH ENVIRONMENT\n"
            ".TP\n.B SDL_GAMECONTROLLERCONFIG\n"
            "more game pad mappings, one a line, in SDL's format\n"
            ".SH EXIT STATUS\n"
            "0 after a normal end, 1 when there is nothing to play, 2 for a bad command line.\n";
    return page;
}

std::string VersionLine() { return "dipflux " DIPFLUX_VERSION; }
