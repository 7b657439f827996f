/*
 * Turns a ghost's frames into text and back, one line per frame. Parse is strict: one bad line
 * rejects the whole track, so a caller never gets part of one. Blank lines are skipped, and an
 * empty text gives a track with no frames, not nullopt.
 */
#include "game/ghost_track.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "util/parse_float.h"

namespace {

// Farther than any level reaches: a position beyond it is a broken file.
constexpr float MAX_UNITS = 1e7f;

// Printable ASCII without spaces, as a space would split the name into two words of the line.
bool PictureName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

}  // namespace

// Positions are rounded to three decimals, so 1.23456 comes back from Parse as 1.235.
std::string GhostTrack::Format() const {
    std::ostringstream out;
    for (const GhostFrame& f : frames) {
        char line[128];
        std::snprintf(line, sizeof line, "%.3f %.3f %s %d %d\n", double(f.x), double(f.y),
                      f.sprite.empty() ? "-" : f.sprite.c_str(), f.flipX ? 1 : 0, f.flipY ? 1 : 0);
        out << line;
    }
    return out.str();
}

std::optional<GhostTrack> GhostTrack::Parse(std::string_view text) {
    GhostTrack track;
    size_t position = 0;
    while (position < text.size()) {
        // The min turns "not found" into the text's end, so a last line without a newline is still
        // read.
        const size_t newline = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, newline - position);
        position = newline + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string_view words[5];
        size_t count = 0, at = 0;
        while (at < line.size() && count < 6) {
            const size_t space = std::min(line.find(' ', at), line.size());
            if (space > at) {
                // A sixth word fails here, before it could be written past the end of words.
                if (count == 5) return std::nullopt;
                words[count++] = line.substr(at, space - at);
            }
            at = space + 1;
        }
        GhostFrame f;
        if (count != 5 || !ParseFloat(words[0], f.x) || !ParseFloat(words[1], f.y) || !std::isfinite(f.x) ||
            !std::isfinite(f.y) || std::fabs(f.x) > MAX_UNITS || std::fabs(f.y) > MAX_UNITS ||
            (words[2] != "-" && !PictureName(words[2])) || (words[3] != "0" && words[3] != "1") ||
            (words[4] != "0" && words[4] != "1")) {
            return std::nullopt;
        }
        // The reverse of Format's "-", which keeps the line at five words when there is no
        // picture.
        f.sprite = words[2] == "-" ? "" : std::string(words[2]);
        f.flipX = words[3] == "1";
        f.flipY = words[4] == "1";
        if (track.frames.size() >= MAX_FRAMES) return std::nullopt;
        track.frames.push_back(std::move(f));
    }
    return track;
}
