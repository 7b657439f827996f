#include "game/replay_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/input.h"
#include "util/parse_float.h"

namespace {

constexpr std::string_view HEADER = "dipflux-replay 1";
constexpr std::string_view HEADER_EVENTS = "dipflux-replay 2";
// Farther than any view reaches: a click beyond it is a broken file, not a far corner.
constexpr float MAX_CLICK_UNITS = 100000;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool ReadNumber(std::string_view word, T& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool ReadNumber(std::string_view word, float& value) { return ParseFloat(word, value); }

// "game VERSION level HASH": a version of printable characters, a hash of hex digits.
bool ReadOrigin(const std::vector<std::string_view>& words, Replay& replay) {
    if (words.size() != 4 || words[2] != "level" || words[1].size() > 40 || words[3].empty() || words[3].size() > 16) {
        return false;
    }
    for (const char c : words[1]) {
        if (c < '!' || c > '~') return false;
    }
    for (const char c : words[3]) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    replay.gameVersion = std::string(words[1]);
    replay.levelHash = std::string(words[3]);
    return true;
}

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

}  // namespace

bool ParseReplay(std::string_view text, Replay& replay, std::string& error) {
    replay = Replay{};
    bool sawHeader = false, sawSeed = false, sawEnd = false;
    int lineNumber = 0;
    size_t position = 0;
    while (position <= text.size()) {
        const size_t newline = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, newline - position);
        position = newline + 1;
        ++lineNumber;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        const std::string_view kind = words[0];
        if (!sawHeader) {
            if (words.size() != 2 || kind != "dipflux-replay" || (words[1] != "1" && words[1] != "2")) {
                return fail("expected \"" + std::string(HEADER) + "\" or \"" + std::string(HEADER_EVENTS) + "\"");
            }
            sawHeader = true;
        } else if (sawEnd) {
            return fail("nothing may follow the end line");
        } else if (kind == "seed") {
            if (words.size() != 2 || !ReadNumber(words[1], replay.seed)) {
                return fail("expected \"seed N\" with N from 0 to 4294967295");
            }
            sawSeed = true;
        } else if (kind == "game") {
            if (!replay.gameVersion.empty()) return fail("the game line is given twice");
            if (!ReadOrigin(words, replay)) return fail("expected \"game VERSION level HASH\" with HASH in hex digits");
        } else if (kind == "scene") {
            if (words.size() != 2) return fail("expected \"scene NAME\"");
            replay.scene = std::string(words[1]);
        } else if (kind == "start") {
            if (words.size() != 2) return fail("expected \"start NAME\" with a checkpoint chunk's name");
            if (!replay.start.empty()) return fail("the start is given twice");
            replay.start = std::string(words[1]);
            replay.startLine = lineNumber;
        } else if (kind == "frame" && words.size() >= 3 && words[2] == "key") {
            int64_t frame = 0;
            std::string name;
            for (size_t i = 3; i < words.size(); ++i) name += (i > 3 ? " " : "") + std::string(words[i]);
            Key key{};
            if (!ReadNumber(words[1], frame) || frame < 0 || name.empty()) {
                return fail("expected \"frame N key NAME\" with N >= 0");
            }
            if (!Input::KeyFromName(name, key)) return fail("unknown key \"" + name.substr(0, 40) + "\"");
            replay.events[frame].push_back({ReplayEvent::Kind::KEY, Input::KeyName(key), {0, 0}});
        } else if (kind == "frame" && words.size() >= 3 && words[2] == "click") {
            int64_t frame = 0;
            float x = 0, y = 0;
            if (words.size() != 5 || !ReadNumber(words[1], frame) || frame < 0 || !ReadNumber(words[3], x) ||
                !ReadNumber(words[4], y) || !std::isfinite(x) || !std::isfinite(y) ||
                std::fabs(x) > MAX_CLICK_UNITS || std::fabs(y) > MAX_CLICK_UNITS) {
                return fail("expected \"frame N click X Y\" with N >= 0 and X, Y in view units");
            }
            replay.events[frame].push_back({ReplayEvent::Kind::CLICK, "", {x, y}});
        } else if (kind == "frame") {
            int64_t frame = 0;
            TileDir d = TileDir::NONE;
            if (words.size() != 3 || !ReadNumber(words[1], frame) || frame < 0 ||
                !ReadDirection(words[2], d)) {
                return fail("expected \"frame N UP|RIGHT|DOWN|LEFT\" with N >= 0");
            }
            if (!replay.inputs.emplace(frame, d).second) {
                return fail("frame " + std::to_string(frame) + " is given twice");
            }
        } else if (kind == "end") {
            if (words.size() != 2 || !ReadNumber(words[1], replay.end) || replay.end < 0) {
                return fail("expected \"end N\" with N >= 0");
            }
            sawEnd = true;
        } else {
            return fail("unknown line \"" + std::string(kind.substr(0, 40)) + "\"");
        }
    }
    if (!sawHeader) {
        error = "line 1: expected \"" + std::string(HEADER) + "\"";
        return false;
    }
    if (!sawSeed || !sawEnd) {
        error = "line " + std::to_string(lineNumber) + ": the replay needs a seed line and an end line";
        return false;
    }
    error.clear();
    return true;
}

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
    out << (replay.events.empty() ? HEADER : HEADER_EVENTS) << "\n"
        << (replay.gameVersion.empty() ? "" : "game " + replay.gameVersion + " level " + replay.levelHash + "\n")
        << "seed " << replay.seed << "\n"
        << "scene " << replay.scene << "\n";
    if (!replay.start.empty()) out << "start " << replay.start << "\n";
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
        writeEventsBefore(frame + 1);
        out << "frame " << frame << " " << DirectionWord(d) << "\n";
    }
    writeEventsBefore(std::numeric_limits<int64_t>::max());
    out << "end " << replay.end << "\n";
    return out.str();
}
