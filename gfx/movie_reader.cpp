// The movie text format: one statement a line, "#" starts a comment, words split at
// spaces, a text in double quotes. See gfx/README.md.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "gfx/movie.h"
#include "platform/assets.h"
#include "platform/atlas.h"
#include "util/parse_float.h"

namespace {

constexpr std::string_view HEADER = "dipflux-movie";
constexpr int VERSION = 1;
// Bounds every number read by Float, so rotations and scales as well as positions.
constexpr float MAX_COORDINATE = 100000;
constexpr int MAX_REPEAT = 256;    // copies along one axis
constexpr int MAX_COPIES = 4096;   // copies of one item: a row across the widest view is 84

using ColourTable = std::map<std::string, Colour, std::less<>>;

// The game's palette ("palette": NAME CHAR #RRGGBB a line), read once per process; until
// it is found (a data folder is set), asked again each time.
const ColourTable& Palette() {
    static ColourTable colours;
    // An empty table means that nothing usable has been read yet, so the asset is asked for again
    // on the next call.
    if (colours.empty()) {
        ColourTable& out = colours;
        const std::string text = Assets::GetText("palette").value_or("");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            char name[64] = {}, key = 0;
            unsigned rgb = 0;
            const std::string line = text.substr(start, end - start);
            // The length check and %63s both keep the name inside its 64 bytes. The single
            // character is read only to step over it, and a name starting with '#' marks a comment
            // line.
            if (line.size() < 64 && std::sscanf(line.c_str(), "%63s %c #%6x", name, &key, &rgb) == 3 && name[0] != '#') {
                // Each channel is one byte scaled to 0..1, with alpha fixed at 1: #FF8000 gives 1,
                // about 0.5 and 0. A name that appears twice keeps its later colour.
                out[name] = Colour{float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255,
                                   float(rgb & 255) / 255, 1};
            }
            start = end + 1;
        }
    }
    return colours;
}

// Holds the words of the current line and converts them on request. Int, Float and ColourAt share
// one contract: on failure they add exactly one error, return false and leave out untouched, so a
// caller can simply return. The words last until the next Split, and file and errors are
// references that must outlive the reader.
class LineReader {
public:
    LineReader(const std::string& file, std::vector<std::string>& errors) : file(file), errors(errors) {}

    // Splits a line into words; false (one error) on an unclosed quote.
    bool Split(std::string_view line, int number) {
        // Set before anything can fail, since Error takes its line number from here.
        lineNumber = number;
        words.clear();
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // Only a '#' that begins a word starts a comment; inside a word such as a#b, or
                // inside quotes, it is ordinary text.
                break;
            } else if (c == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) return Error("the text has no closing '\"'");
                // The quotes stay on the word so that ItemLine can tell a quoted text from a bare
                // word. There is no escape, so a text cannot contain a quote.
                words.emplace_back(line.substr(i, close + 1 - i));
                i = close + 1;
            } else {
                size_t end = i;
                while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
                words.emplace_back(line.substr(i, end - i));
                i = end;
            }
        }
        return true;
    }

    // Always returns false, so a failing check can report and leave in one statement.
    bool Error(const std::string& what) {
        errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + what);
        return false;
    }

    // Both limits are inclusive. The whole word must be a number: 12x, +5 and a value too large
    // for int are all reported as bad, while a readable number beyond the limits gets the range
    // message.
    bool Int(size_t index, const char* what, int minimum, int maximum, int& out) {
        if (index >= words.size()) return Error(std::string("missing ") + what);
        const std::string& w = words[index];
        int value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error != std::errc() || end != w.data() + w.size()) return Error("bad " + std::string(what) + " '" + w + "'");
        if (value < minimum || value > maximum) {
            return Error(std::string(what) + " " + w + " is outside " + std::to_string(minimum) + ".." +
                         std::to_string(maximum));
        }
        out = value;
        return true;
    }

    bool Float(size_t index, const char* what, float& out) {
        if (index >= words.size()) return Error(std::string("missing ") + what);
        const std::string& w = words[index];
        float value = 0;
        if (!ParseFloat(w, value) || !std::isfinite(value) ||
            std::fabs(value) > MAX_COORDINATE) {
            return Error("bad " + std::string(what) + " '" + w + "'");
        }
        out = value;
        return true;
    }

    bool ColourAt(size_t index, Colour& out) {
        if (index >= words.size()) return Error("missing colour");
        const auto& palette = Palette();
        const auto found = palette.find(words[index]);
        if (found == palette.end()) return Error("unknown colour '" + words[index] + "' (not in the palette)");
        out = found->second;
        return true;
    }

    const std::string& file;
    std::vector<std::string>& errors;
    std::vector<std::string> words;
    int lineNumber = 0;
};

// Builds one movie in a single pass over the text. The stage enforces header, then length, then
// statements; a failure in the first two gives up the movie, while a bad statement costs only its
// own line, and a bad item also the keys under it.
class MovieReader {
public:
    MovieReader(const std::string& file, std::vector<std::string>& errors) : in(file, errors) {}

    std::shared_ptr<const Movie> Read(std::string_view text) {
        auto movie = std::make_shared<Movie>();
        out = movie.get();
        int stage = 0;  // 0: the header is next, 1: the length, 2: the timeline
        int number = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++number;
            const bool split = in.Split(text.substr(start, end - start), number);
            start = end + 1;
            // Blank and comment lines are counted but do not advance the stage, so they may stand
            // before the header. A failed split has already reported its error.
            if (!split || in.words.empty()) continue;
            if (stage == 0) {
                if (!Header()) return nullptr;
                stage = 1;
            } else if (stage == 1) {
                if (!Length()) return nullptr;
                stage = 2;
            } else {
                Statement();
            }
        }
        if (stage < 2) {
            in.lineNumber = number;
            in.Error(stage == 0 ? "empty file: not a movie" : "no 'length' line: not a movie");
            return nullptr;
        }
        return movie;
    }

private:
    bool Header() {
        int version = 0;
        // Int reports a wrong version itself, so the message below is added only when the line has
        // the wrong shape. Either way there is one error: version 2 gives "version 2 is outside
        // 1..1".
        if (in.words[0] != HEADER || in.words.size() != 2 || !in.Int(1, "version", VERSION, VERSION, version)) {
            if (in.words[0] != HEADER || in.words.size() != 2) in.Error("the first line must be 'dipflux-movie 1': not a movie");
            return false;
        }
        return true;
    }

    bool Length() {
        if (in.words[0] != "length" || in.words.size() != 2) {
            in.Error("the second line must be 'length FRAMES': not a movie");
            return false;
        }
        // The length has to be known before the timeline, because key, sound and action frames are
        // checked against it.
        return in.Int(1, "length", 1, Movie::MAX_LENGTH, out->length);
    }

    void Statement() {
        const std::string& word = in.words[0];
        if (word == "item" || word == "text") {
            ItemLine(word == "text");
        } else if (word == "at") {
            KeyLine();
        } else if (word == "sound" || word == "action") {
            FrameNameLine(word == "sound" ? out->sounds : out->actions);
        } else if (word == "back") {
            if (in.words.size() != 2) {
                // A bad colour leaves an earlier 'back' in force; of two good ones the later wins.
                in.Error("'back' takes one colour");
            } else if (in.ColourAt(1, out->back)) {
                out->hasBack = true;
            }
        } else if (word == "length" || word == HEADER) {
            in.Error("'" + word + "' given twice");
        } else {
            in.Error("unknown statement '" + word + "'");
        }
    }

    void ItemLine(bool isText) {
        current = nullptr;  // until this line is good, its keys are skipped
        sawItemLine = true;
        if (in.words.size() < 3) {
            in.Error(isText ? "'text' needs a name and a quoted text" : "'item' needs a name and a sprite");
            return;
        }
        Movie::Item item;
        item.name = in.words[1];
        item.line = in.lineNumber;
        item.isText = isText;
        // Defaults that a "layer" option may replace, so they are set before the options are read.
        item.sortingLayer = isText ? "front" : "Default";
        const std::string& what = in.words[2];
        if (isText) {
            if (what.size() < 2 || what.front() != '"') {
                in.Error("the text must be in double quotes");
                return;
            }
            // Strips the two quotes that Split kept; a pair with nothing between them gives an
            // empty text.
            item.text = what.substr(1, what.size() - 2);
        } else {
            // A sprite takes precedence over a list of the same name, and exactly one of the two
            // pointers ends up set.
            item.sprite = Sprites::TryFind(what);
            item.list = item.sprite ? nullptr : Sprites::TryFindList(what);
            if (!item.sprite && !item.list) {
                in.Error("unknown sprite '" + what + "'");
                return;
            }
        }
        for (size_t i = 3; i < in.words.size(); ++i) {
            // One bad option drops the whole item, and current stays null so that its keys are
            // skipped too.
            if (!ItemOption(item, i)) return;
        }
        // The name is claimed only after everything else on the line is good, so a rejected item
        // does not block a later one with its name. MovieClip::SetText looks items up by this
        // name.
        if (!names.insert(item.name).second) {
            in.Error("item '" + item.name + "' is declared twice");
            return;
        }
        out->items.push_back(std::move(item));
        // Taken afresh after each push_back, which may move the items. Nothing else adds items, so
        // the pointer holds until the next item line.
        current = &out->items.back();
    }

    // One option at words[i]; advances i past its values.
    bool ItemOption(Movie::Item& item, size_t& i) {
        const std::string& option = in.words[i];
        // Here ++i steps onto the value, and the caller's loop then steps on to the next option.
        // If the line ends first, Int reports the value as missing.
        if (option == "order") return in.Int(++i, "order", -1000, 1000, item.order);
        if (option == "tint") return in.ColourAt(++i, item.tint);
        if (option == "layer") {
            if (++i >= in.words.size()) return in.Error("missing layer");
            item.sortingLayer = in.words[i];
            return true;
        }
        if ((option == "flipx" || option == "flipy") && !item.isText) {
            (option == "flipx" ? item.flipX : item.flipY) = true;
            return true;
        }
        if (option == "repeat" && !item.isText) {
            if (!in.Int(i + 1, "repeat count", 1, MAX_REPEAT, item.repeatX) ||
                !in.Int(i + 2, "repeat count", 1, MAX_REPEAT, item.repeatY)) {
                return false;
            }
            i += 2;
            // Each count may be fine while the product is not: 64 by 64 makes 4096 and passes, 128
            // by 64 makes 8192 and is refused. At 256 by 256 the product still fits an int.
            if (item.repeatX * item.repeatY > MAX_COPIES) {
                return in.Error("repeat makes " + std::to_string(item.repeatX * item.repeatY) + " copies; at most " +
                                std::to_string(MAX_COPIES));
            }
            return true;
        }
        // A list of five drawings accepts 0 to 4, and an empty list accepts none. For a plain
        // sprite or a text this option falls through to the unknown-option error, as flips and
        // repeats do for a text.
        if (option == "frame" && item.list) {
            int frame = 0;
            if (!in.Int(++i, "list frame", 0, int(item.list->frames.size()) - 1, frame)) return false;
            item.listFrame = frame;
            return true;
        }
        return in.Error("unknown option '" + option + "' for '" + item.name + "'");
    }

    void KeyLine() {
        if (!current) {
            // No item yet, or the item's own line was bad (already reported).
            if (!sawItemLine) in.Error("'at' before any item");
            return;
        }
        Movie::Key key;
        if (!in.Int(1, "frame", 0, out->length, key.frame)) return;
        if (!current->keys.empty()) {
            const Movie::Key& previous = current->keys.back();
            // Equal frames are refused too, which keeps the keys strictly increasing; VisibleAt
            // relies on the first key being the earliest.
            if (key.frame <= previous.frame) {
                in.Error("key frame " + std::to_string(key.frame) + " of '" + current->name +
                         "' is not after frame " + std::to_string(previous.frame));
                return;
            }
            // A key states only what changes: after "at 0 x 10 y 20", the line "at 30 x 50" gives
            // x 50 and y 20. The easing is not carried over and is Linear unless the line names
            // one.
            key.pose = previous.pose;
        }
        Movie::Pose& p = key.pose;
        for (size_t i = 2; i < in.words.size(); ++i) {
            const std::string& name = in.words[i];
            float value = 0;
            if (name == "ease") {
                if (++i >= in.words.size()) {
                    in.Error("missing easing");
                    return;
                }
                key.ease = Easing::ByName(in.words[i]);
                if (!key.ease) {
                    in.Error("unknown easing '" + in.words[i] + "'");
                    return;
                }
                continue;
            }
            // The number is read before the name is checked, so an unknown name without a valid
            // number is reported as a missing or bad value. Values apply from left to right:
            // "scale 2 sx 3" gives 3 by 2, but "sx 3 scale 2" gives 2 by 2.
            if (!in.Float(++i, name.c_str(), value)) return;
            if (name == "x") p.position.x = value;
            else if (name == "y") p.position.y = value;
            else if (name == "rot") p.rotation = value;
            else if (name == "scale") p.scale = Vec2(value, value);
            else if (name == "sx") p.scale.x = value;
            else if (name == "sy") p.scale.y = value;
            else if (name == "alpha" && value >= 0 && value <= 1) p.alpha = value;
            else {
                // An alpha outside 0..1 fails its branch above and lands here as well, hence the
                // two messages.
                in.Error(name == "alpha" ? "alpha must be 0..1" : "unknown key value '" + name + "'");
                return;
            }
        }
        // Reached only when the whole line was good, so a bad key leaves no partial pose, and the
        // next key inherits from the last good one.
        current->keys.push_back(key);
    }

    void FrameNameLine(std::vector<Movie::FrameName>& list) {
        Movie::FrameName entry;
        if (in.words.size() != 3) {
            in.Error("'" + in.words[0] + "' takes a frame and a name");
            return;
        }
        // The last frame, equal to the length, is allowed. Entries need not be in frame order and
        // may share a frame.
        if (!in.Int(1, "frame", 0, out->length, entry.frame)) return;
        entry.name = in.words[2];
        list.push_back(entry);
    }

    LineReader in;
    Movie* out = nullptr;
    // Points into out->items, or is null while no usable item is open.
    Movie::Item* current = nullptr;
    bool sawItemLine = false;
    std::set<std::string> names;
};

}  // namespace

// Each call uses a new reader, so names and the current item never carry over between movies.
// Errors are appended to the caller's list, which is not cleared first.
std::shared_ptr<const Movie> Movie::Read(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors) {
    return MovieReader(file, errors).Read(text);
}
