/*
 * Reads and writes the text form of a Replay. ParseReplay cuts the text into lines and words,
 * checks the header, then lets a table pick the reader for each later line by its first word.
 * These readers share a ReadState, which points at the caller's replay, and report trouble as a
 * non-empty string; the first one ends the reading. FormatReplay goes the other way, merging
 * events and directions into one list by frame.
 */
#include "game/replay_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "game/replay_assists.h"
#include "platform/input.h"
#include "util/parse_float.h"

namespace {

constexpr std::string_view HEADER = "dipflux-replay 1";
constexpr std::string_view HEADER_EVENTS = "dipflux-replay 2";
// Farther than any view reaches: a click beyond it is a broken file, not a far corner.
constexpr float MAX_CLICK_UNITS = 100000;

using Words = std::vector<std::string_view>;

// The words are views into the text, so they live only as long as it does. '\r' counts as a blank,
// which lets files with CRLF line ends read the same.
Words SplitWords(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i equal to start, so no empty word is ever added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The number must take up the whole word: "12x" stops early and is refused, as is a value too
// large for T. from_chars takes no leading '+' and, for an unsigned T, no '-'.
template <class T>
bool ReadNumber(std::string_view word, T& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// A plain function wins over the template for a float, so click positions come here.
bool ReadNumber(std::string_view word, float& value) { return ParseFloat(word, value); }

bool ReadDirection(std::string_view word, TileDir& d) {
    if (word == "UP") d = TileDir::UP;
    else if (word == "RIGHT") d = TileDir::RIGHT;
    else if (word == "DOWN") d = TileDir::DOWN;
    else if (word == "LEFT") d = TileDir::LEFT;
    else return false;
    return true;
}

const char* DirectionWord(TileDir d) {
    switch (d) {
        case TileDir::UP: return "UP";
        case TileDir::RIGHT: return "RIGHT";
        case TileDir::DOWN: return "DOWN";
        case TileDir::LEFT: return "LEFT";
        default: return "NONE";
    }
}

// What reading has met so far, besides what went into the replay.
struct ReadState {
    // The caller's own object: what was read before a bad line stays in it.
    Replay& replay;
    int lineNumber = 0;
    bool sawSeed = false, sawEnd = false;
};

// Each reads the words of one kind of line into the state: "" when the line is good,
// else what is wrong with it.
std::string ReadSeed(const Words& words, ReadState& state) {
    if (words.size() != 2 || !ReadNumber(words[1], state.replay.seed)) {
        return "expected \"seed N\" with N from 0 to 4294967295";
    }
    state.sawSeed = true;
    return "";
}

// "game VERSION level HASH": a version of printable characters, a hash of hex digits.
std::string ReadGame(const Words& words, ReadState& state) {
    const auto bad = [] { return std::string("expected \"game VERSION level HASH\" with HASH in hex digits"); };
    // A good game line always stores a non-empty version, so an empty one means none was read yet.
    if (!state.replay.gameVersion.empty()) return "the game line is given twice";
    if (words.size() != 4 || words[2] != "level" || words[1].size() > 40 || words[3].empty() || words[3].size() > 16) {
        return bad();
    }
    for (const char c : words[1]) {
        // From '!' to '~' is printable ASCII without the space.
        if (c < '!' || c > '~') return bad();
    }
    for (const char c : words[3]) {
        // Capitals are refused because the hash is later compared as text, where "AB" and "ab"
        // differ.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return bad();
    }
    state.replay.gameVersion = std::string(words[1]);
    state.replay.levelHash = std::string(words[3]);
    return "";
}

std::string ReadScene(const Words& words, ReadState& state) {
    if (words.size() != 2) return "expected \"scene NAME\"";
    state.replay.scene = std::string(words[1]);
    return "";
}

std::string ReadStart(const Words& words, ReadState& state) {
    if (words.size() != 2) return "expected \"start NAME\" with a checkpoint chunk's name";
    if (!state.replay.start.empty()) return "the start is given twice";
    state.replay.start = std::string(words[1]);
    // Kept with the name so that the start can still be traced to its line once parsing is over.
    state.replay.startLine = state.lineNumber;
    return "";
}

std::string ReadKeyPress(const Words& words, ReadState& state) {
    int64_t frame = 0;
    std::string name;
    // A key's name may have several words: they are joined again with single spaces, however many
    // blanks stood between them. With only three words on the line the name stays empty and is
    // refused below.
    for (size_t i = 3; i < words.size(); ++i) name += (i > 3 ? " " : "") + std::string(words[i]);
    Key key{};
    if (!ReadNumber(words[1], frame) || frame < 0 || name.empty()) {
        return "expected \"frame N key NAME\" with N >= 0";
    }
    if (!Input::KeyFromName(name, key)) return "unknown key \"" + name.substr(0, 40) + "\"";
    // Stores the name Input gives for the key rather than the file's spelling, so writing the
    // replay again uses that one. The position means nothing for a key.
    state.replay.events[frame].push_back({ReplayEvent::Kind::KEY, Input::KeyName(key), {0, 0}});
    return "";
}

std::string ReadClick(const Words& words, ReadState& state) {
    int64_t frame = 0;
    float x = 0, y = 0;
    // The finite checks are needed beside the limit: a comparison with NaN is false, so NaN would
    // pass the fabs tests.
    if (words.size() != 5 || !ReadNumber(words[1], frame) || frame < 0 || !ReadNumber(words[3], x) ||
        !ReadNumber(words[4], y) || !std::isfinite(x) || !std::isfinite(y) ||
        std::fabs(x) > MAX_CLICK_UNITS || std::fabs(y) > MAX_CLICK_UNITS) {
        return "expected \"frame N click X Y\" with N >= 0 and X, Y in view units";
    }
    // Appended, so several events of one frame keep the order of their lines.
    state.replay.events[frame].push_back({ReplayEvent::Kind::CLICK, "", {x, y}});
    return "";
}

std::string ReadDirectionInput(const Words& words, ReadState& state) {
    int64_t frame = 0;
    TileDir d = TileDir::NONE;
    if (words.size() != 3 || !ReadNumber(words[1], frame) || frame < 0 || !ReadDirection(words[2], d)) {
        return "expected \"frame N UP|RIGHT|DOWN|LEFT\" with N >= 0";
    }
    // emplace keeps the first direction of a frame and reports the second, as a frame has room for
    // one direction but for any number of events.
    if (!state.replay.inputs.emplace(frame, d).second) return "frame " + std::to_string(frame) + " is given twice";
    return "";
}

// "frame N ...": a key press, a click or a direction.
std::string ReadFrame(const Words& words, ReadState& state) {
    if (words.size() >= 3 && words[2] == "key") return ReadKeyPress(words, state);
    if (words.size() >= 3 && words[2] == "click") return ReadClick(words, state);
    // Anything else lands here, including a line too short to name its kind, and gets the
    // direction's message.
    return ReadDirectionInput(words, state);
}

std::string ReadAssist(const Words& words, ReadState& state) {
    std::string why;
    return ReadAssistLine(words, state.replay.assists, why) ? "" : why;
}

std::string ReadEnd(const Words& words, ReadState& state) {
    if (words.size() != 2 || !ReadNumber(words[1], state.replay.end) || state.replay.end < 0) {
        return "expected \"end N\" with N >= 0";
    }
    state.sawEnd = true;
    return "";
}

// The lines after the header, by their first word.
struct LineKind {
    std::string_view word;
    std::string (*read)(const Words& words, ReadState& state);
};
// A new kind of line needs its reader and an entry here; ReadBodyLine finds it by the word.
constexpr LineKind LINE_KINDS[] = {
    {"seed", ReadSeed}, {"game", ReadGame},     {"scene", ReadScene}, {"start", ReadStart},
    {"assist", ReadAssist}, {"frame", ReadFrame}, {"end", ReadEnd},
};

std::string ReadHeader(const Words& words) {
    if (words.size() != 2 || words[0] != "dipflux-replay" || (words[1] != "1" && words[1] != "2")) {
        return "expected \"" + std::string(HEADER) + "\" or \"" + std::string(HEADER_EVENTS) + "\"";
    }
    return "";
}

// Needs at least one word, which ParseReplay ensures by skipping blank lines.
std::string ReadBodyLine(const Words& words, ReadState& state) {
    if (state.sawEnd) return "nothing may follow the end line";
    for (const LineKind& kind : LINE_KINDS) {
        if (words[0] == kind.word) return kind.read(words, state);
    }
    return "unknown line \"" + std::string(words[0].substr(0, 40)) + "\"";
}

// The words of the line starting at position, its comment left out; position moves past it.
Words NextLineWords(std::string_view text, size_t& position) {
    // Without a further newline find gives npos, and min turns that into the end of the text.
    const size_t newline = std::min(text.find('\n', position), text.size());
    std::string_view line = text.substr(position, newline - position);
    // After the last line this is text.size() + 1, which is what ends ParseReplay's loop.
    position = newline + 1;
    return SplitWords(line.substr(0, std::min(line.find('#'), line.size())));
}

}  // namespace

// On failure error names the line and replay holds only what was read up to it, so use it only
// after true.
bool ParseReplay(std::string_view text, Replay& replay, std::string& error) {
    replay = Replay{};
    ReadState state{replay};
    bool sawHeader = false;
    size_t position = 0;
    // With <= an empty text still counts as one line, and so does the empty rest after a final
    // newline.
    while (position <= text.size()) {
        const Words words = NextLineWords(text, position);
        ++state.lineNumber;
        // Skipped after the count, so blank and comment lines still keep the line numbers in
        // errors right, and may stand before the header.
        if (words.empty()) continue;
        const std::string why = sawHeader ? ReadBodyLine(words, state) : ReadHeader(words);
        if (!why.empty()) {
            error = "line " + std::to_string(state.lineNumber) + ": " + why;
            return false;
        }
        sawHeader = true;
    }
    if (!sawHeader) {
        error = "line 1: expected \"" + std::string(HEADER) + "\"";
        return false;
    }
    if (!state.sawSeed || !state.sawEnd) {
        error = "line " + std::to_string(state.lineNumber) + ": the replay needs a seed line and an end line";
        return false;
    }
    error.clear();
    return true;
}

// Gives a warning text, or "" when nothing differs. The level is compared first, so when both
// differ only the level is named. A replay without a game line has both fields empty and passes.
std::string ReplayOriginMismatch(const Replay& replay, const std::string& version, const std::string& levelHash) {
    if (!replay.levelHash.empty() && replay.levelHash != levelHash) {
        return "it was made with another level (" + replay.levelHash + ", this one is " + levelHash +
               "), so it may not play the same";
    }
    if (!replay.gameVersion.empty() && replay.gameVersion != version) {
        return "it was made with dipflux " + replay.gameVersion + " (this is " + version +
               "), so it may not play the same";
    }
    return "";
}

std::string FormatReplay(const Replay& replay) {
    std::ostringstream out;
    // The second header goes out only when there are events; reading accepts key and click lines
    // under either.
    out << (replay.events.empty() ? HEADER : HEADER_EVENTS) << "\n"
        << (replay.gameVersion.empty() ? "" : "game " + replay.gameVersion + " level " + replay.levelHash + "\n")
        << "seed " << replay.seed << "\n"
        << "scene " << replay.scene << "\n";
    if (!replay.start.empty()) out << "start " << replay.start << "\n";
    out << AssistLines(replay.assists, replay.gameSpeed);
    // Shared by the calls of the lambda below: it only moves forward, so each event is written
    // once.
    auto event = replay.events.begin();
    const auto writeEventsBefore = [&](int64_t limit) {
        for (; event != replay.events.end() && event->first < limit; ++event) {
            for (const ReplayEvent& e : event->second) {
                if (e.kind == ReplayEvent::Kind::KEY) out << "frame " << event->first << " key " << e.key << "\n";
                else out << "frame " << event->first << " click " << e.at.x << " " << e.at.y << "\n";
            }
        }
    };
    for (const auto& [frame, d] : replay.inputs) {
        // frame + 1 puts a frame's events ahead of its direction. With directions at 5 and 9 and
        // events at 5 and 7, the first call writes event 5 (limit 6) and the second event 7 (limit
        // 10).
        writeEventsBefore(frame + 1);
        out << "frame " << frame << " " << DirectionWord(d) << "\n";
    }
    // Writes the events later than the last direction, or all of them when there are no
    // directions.
    writeEventsBefore(std::numeric_limits<int64_t>::max());
    // Must come last, as the reader refuses anything but blanks and comments after it.
    out << "end " << replay.end << "\n";
    return out.str();
}
