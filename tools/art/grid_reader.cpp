/*
 * Turns grid text into pictures in a SpriteSet. ReadFile loads a file and hands it to ReadText,
 * which splits it into numbered lines and runs a Parser over them once, top to bottom. Run picks a
 * handler by the first word. The handlers share one cursor, next, so those that need rows or
 * frames read onward from where Run stopped and leave the cursor on the first line they don't use.
 * Pictures and maps must be defined before a line refers to them. Faulty input ends the read with
 * an ArtError; pictures added before that stay in the set.
 */
#include "tools/art/grid_reader.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace art {

namespace {

// The source place travels with the text, so an error found long after the split can still name
// its file and line.
struct Line {
    std::string text;
    SourceRef where;
};

// Splits on whitespace, so no word is ever empty and w[0][0] is valid once the vector isn't empty.
// A trailing '\r' is dropped too.
std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool IsStatement(const std::string& word)
{
    return word == "frame" || word == "sprite" || word == "list" || word == "derive" || word == "map" ||
           word == "atlas";
}

// The whole word must be a number: for "12x" stoi stops after 2 of 3 characters, so it is refused.
// Non-numbers and values too big for int make stoi throw, and the empty catch brings all these
// cases to the one throw at the end, which stands outside the try so that its ArtError isn't
// swallowed.
int ToInt(const std::string& s, const SourceRef& where)
{
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size())
            return v;
    } catch (const std::exception&) {
    }
    throw ArtError(where, "'" + s + "' is not a whole number");
}

float ToFloat(const std::string& s, const SourceRef& where)
{
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        if (used == s.size())
            return v;
    } catch (const std::exception&) {
    }
    throw ArtError(where, "'" + s + "' is not a number");
}

// Splits at the first 'x': "16x24" gives w 16 and h 24, while "16x24x2" fails because "24x2" is
// not a whole number. Both sides must be from 1 to 1024.
void ParseSize(const std::string& s, const SourceRef& where, int& w, int& h)
{
    size_t x = s.find('x');
    if (x == std::string::npos)
        throw ArtError(where, "size '" + s + "' is not WxH");
    w = ToInt(s.substr(0, x), where);
    h = ToInt(s.substr(x + 1), where);
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024)
        throw ArtError(where, "size '" + s + "' is out of range");
}

// Walks the lines of one file.
class Parser {
public:
    Parser(const Palette& palette, SpriteSet& set, std::map<std::string, ColourMap>& maps,
           std::vector<Line> lines)
        : palette(palette), set(set), maps(maps), lines(std::move(lines)) {}

    void Run()
    {
        while (next < lines.size()) {
            // The cursor moves past the statement before its handler runs, because ReadRows and
            // ReadList start reading at next.
            const Line& l = lines[next++];
            std::vector<std::string> w = Words(l.text);
            if (w.empty() || w[0][0] == '#')
                continue;
            // An atlas line with the wrong number of words matches no branch and ends in the error
            // below, as does a frame line outside a list.
            if (w[0] == "atlas" && w.size() == 2)
                atlas = w[1];
            else if (w[0] == "map")
                ReadMap(w, l.where);
            else if (w[0] == "sprite")
                ReadSprite(w, l.where);
            else if (w[0] == "list")
                ReadList(w, l.where);
            else if (w[0] == "derive")
                ReadDerive(w, l.where);
            else
                throw ArtError(l.where, "unexpected '" + Trim(l.text) + "' (a grid row outside a picture?)");
        }
    }

private:
    // Options after the size: pivot PX PY, outline.
    void ReadOptions(const std::vector<std::string>& w, size_t from, SpriteDef& def, bool& outline)
    {
        // A pivot with fewer than two words after it fails the bounds test and is reported as an
        // unknown option.
        for (size_t i = from; i < w.size(); ++i) {
            if (w[i] == "pivot" && i + 2 < w.size()) {
                def.pivotX = ToFloat(w[i + 1], def.where);
                def.pivotY = ToFloat(w[i + 2], def.where);
                i += 2;
            } else if (w[i] == "outline") {
                outline = true;
            } else {
                throw ArtError(def.where, "unknown option '" + w[i] + "'");
            }
        }
    }

    void ReadMap(const std::vector<std::string>& w, const SourceRef& where)
    {
        if (w.size() < 3)
            throw ArtError(where, "a map is: map NAME FROM>TO ...");
        ColourMap m;
        for (size_t i = 2; i < w.size(); ++i) {
            size_t gt = w[i].find('>');
            if (gt == std::string::npos)
                throw ArtError(where, "'" + w[i] + "' is not FROM>TO");
            // A FROM given twice keeps its last TO, just as a repeated map name keeps its last
            // definition.
            m[palette.Require(w[i].substr(0, gt), where)] = palette.Require(w[i].substr(gt + 1), where);
        }
        maps[w[1]] = m;
    }

    // Reads exactly def.height rows starting at next, so the name and size must be set before the
    // call.
    Canvas ReadRows(const SpriteDef& def)
    {
        Canvas c(def.width, def.height);
        for (int y = 0; y < def.height; ++y) {
            if (next >= lines.size())
                throw ArtError(lines.back().where, "'" + def.name + "' ends after " + std::to_string(y) +
                               " rows; it is " + std::to_string(def.height) + " high");
            const Line& l = lines[next];
            std::string row = Trim(l.text);
            std::vector<std::string> w = Words(row);
            // A blank, comment or statement line inside the picture means rows are missing: if it
            // comes after 5 of 8 rows, y is 5 and the message says so. For the same reason a row
            // can't begin with '#', nor can its first word be a statement word.
            bool statement = !w.empty() && IsStatement(w[0]);
            if (row.empty() || statement || row[0] == '#')
                throw ArtError(l.where, "'" + def.name + "' has " + std::to_string(y) + " rows here; it is " +
                               std::to_string(def.height) + " high");
            ++next;
            // The width is counted in bytes of the trimmed row, so a colour key must be a single
            // byte, and spaces at either end don't count.
            if (static_cast<int>(row.size()) != def.width)
                throw ArtError(l.where, "row of '" + def.name + "' is " + std::to_string(row.size()) +
                               " wide; it should be " + std::to_string(def.width));
            for (int x = 0; x < def.width; ++x) {
                int k = palette.FindKey(row[static_cast<size_t>(x)]);
                if (k < 0)
                    throw ArtError(l.where, std::string("colour '") + row[static_cast<size_t>(x)] +
                                   "' (column " + std::to_string(x + 1) + ") is not in the palette");
                c.Set(x, y, static_cast<uint8_t>(k));
            }
        }
        // Looks one line ahead without consuming it, so an extra row is reported against this
        // picture and not as a stray line in Run.
        if (next < lines.size()) {
            std::vector<std::string> w = Words(lines[next].text);
            if (!w.empty() && w[0][0] != '#' && !IsStatement(w[0]))
                throw ArtError(lines[next].where, "'" + def.name + "' has more than " +
                               std::to_string(def.height) + " rows");
        }
        return c;
    }

    // Last step for sprites and lists. Outlining waits until the drawings are complete, so that a
    // frame copied and shifted from another starts from plain pixels, not outlined ones. def is
    // moved into the set and must not be used afterwards.
    void Finish(SpriteDef& def, bool outline)
    {
        if (outline) {
            uint8_t ink = palette.Require("ink", def.where);
            for (Canvas& c : def.drawings)
                c.Outline(ink);
        }
        def.atlas = atlas;
        set.Add(std::move(def));
    }

    void ReadSprite(const std::vector<std::string>& w, const SourceRef& where)
    {
        if (w.size() < 3)
            throw ArtError(where, "a sprite is: sprite NAME WxH [pivot PX PY] [outline]");
        SpriteDef def;
        def.name = w[1];
        def.where = where;
        ParseSize(w[2], where, def.width, def.height);
        bool outline = false;
        ReadOptions(w, 3, def, outline);
        def.drawings.push_back(ReadRows(def));
        Finish(def, outline);
    }

    void ReadList(const std::vector<std::string>& w, const SourceRef& where)
    {
        if (w.size() < 4)
            throw ArtError(where, "a list is: list NAME FRAMES WxH [pivot PX PY] [outline]");
        SpriteDef def;
        def.name = w[1];
        def.isList = true;
        def.where = where;
        int frames = ToInt(w[2], where);
        ParseSize(w[3], where, def.width, def.height);
        bool outline = false;
        ReadOptions(w, 4, def, outline);
        // Takes frame statements until another statement or the end of the file, skipping blank
        // and comment lines between them. The line that ends the list is not consumed, so Run
        // handles it next.
        while (next < lines.size()) {
            std::vector<std::string> fw = Words(lines[next].text);
            if (fw.empty() || fw[0][0] == '#') {
                ++next;
                continue;
            }
            if (fw[0] != "frame")
                break;
            SourceRef at = lines[next++].where;
            ReadFrame(fw, at, def);
        }
        // Held updates count towards the total: "frame hold 3" followed by a plain "frame" makes
        // 4.
        if (def.FrameCount() != frames)
            throw ArtError(where, "list '" + def.name + "' declares " + std::to_string(frames) +
                           " frames but has " + std::to_string(def.FrameCount()) +
                           (def.FrameCount() < frames ? " (a frame is missing)" : ""));
        Finish(def, outline);
    }

    // Words are handled left to right, so shift and the flips must follow copy and apply in the
    // order written. With three drawings present, "frame copy 1 hold 2" adds 1, 1 to order and
    // stores nothing, while "frame copy 1 flipx" stores drawing 3 and adds 3 to order.
    void ReadFrame(const std::vector<std::string>& w, const SourceRef& at, SpriteDef& def)
    {
        int hold = 1;
        std::optional<Canvas> copy;
        int copied = -1;
        bool moved = false;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "hold" && i + 1 < w.size()) {
                hold = ToInt(w[++i], at);
                if (hold < 1)
                    throw ArtError(at, "hold must be 1 or more");
            } else if (w[i] == "copy" && i + 1 < w.size()) {
                int k = ToInt(w[++i], at);
                // K counts stored drawings, not frame lines: a plain copy takes up no number, but
                // a moved one does.
                if (k < 0 || k >= static_cast<int>(def.drawings.size()))
                    throw ArtError(at, "'" + def.name + "' has no drawing " + std::to_string(k) + " to copy");
                copy = def.drawings[static_cast<size_t>(k)];
                copied = k;
            } else if (w[i] == "shift" && i + 2 < w.size() && copy) {
                copy = copy->Shifted(ToInt(w[i + 1], at), ToInt(w[i + 2], at));
                moved = true;
                i += 2;
            } else if (w[i] == "flipx" && copy) {
                copy = copy->FlippedX();
                moved = true;
            } else if (w[i] == "flipy" && copy) {
                copy = copy->FlippedY();
                moved = true;
            } else {
                throw ArtError(at, "unknown frame option '" + w[i] + "'");
            }
        }
        // A plain copy shows the same drawing again; a moved or mirrored one is a new drawing.
        int shown = copied;
        if (!copy || moved) {
            // Rows are read only when no copy was asked for, and only after the whole frame line
            // has been checked.
            def.drawings.push_back(copy ? *copy : ReadRows(def));
            shown = static_cast<int>(def.drawings.size()) - 1;
        }
        for (int h = 0; h < hold; ++h)
            def.order.push_back(shown);
    }

    // Starts from a full copy of the source, with its size, drawings, frame order and pivot, and
    // any outline already in the pixels. Options then apply left to right, so a pivot given after
    // flipy replaces the mirrored value, and one given before it is mirrored.
    void ReadDerive(const std::vector<std::string>& w, const SourceRef& where)
    {
        if (w.size() < 4 || w[2] != "from")
            throw ArtError(where, "a derived picture is: derive NAME from OTHER [map M] [flipx] [flipy]");
        const SpriteDef* src = set.Find(w[3]);
        if (!src)
            throw ArtError(where, "'" + w[3] + "' is not defined before this line");
        SpriteDef def = *src;
        def.name = w[1];
        def.where = where;
        for (size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "map" && i + 1 < w.size()) {
                auto m = maps.find(w[++i]);
                if (m == maps.end())
                    throw ArtError(where, "no map called '" + w[i] + "'");
                for (Canvas& c : def.drawings)
                    for (int y = 0; y < c.Height(); ++y)
                        for (int x = 0; x < c.Width(); ++x) {
                            // Each pixel is looked up once by its present colour, so a map with
                            // A>B and B>A swaps the two. Colours the map doesn't list stay as they
                            // are.
                            auto to = m->second.find(c.At(x, y));
                            if (to != m->second.end())
                                c.Set(x, y, to->second);
                        }
            } else if (w[i] == "flipx") {
                for (Canvas& c : def.drawings)
                    c = c.FlippedX();
            } else if (w[i] == "flipy") {
                for (Canvas& c : def.drawings)
                    c = c.FlippedY();
                // The pivot is a fraction of the height and turns over with the picture: 0.25
                // becomes 0.75.
                def.pivotY = 1.0f - def.pivotY;
            } else if (w[i] == "pivot" && i + 2 < w.size()) {
                def.pivotX = ToFloat(w[i + 1], where);
                def.pivotY = ToFloat(w[i + 2], where);
                i += 2;
            } else {
                throw ArtError(where, "unknown option '" + w[i] + "'");
            }
        }
        // The atlas in force at the derive line replaces the one copied from the source.
        def.atlas = atlas;
        set.Add(std::move(def));
    }

    const Palette& palette;
    SpriteSet& set;
    // Belongs to the GridReader, so a map from one file can be used in files it reads later. The
    // atlas name, in contrast, starts again at "sprites" for each file.
    std::map<std::string, ColourMap>& maps;
    std::vector<Line> lines;
    size_t next = 0;
    std::string atlas = "sprites";
};

} // namespace

void GridReader::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArtError({path, 0}, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    ReadText(text.str(), path);
}

void GridReader::ReadText(const std::string& text, const std::string& fileName)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    int n = 0;
    for (std::string s; std::getline(in, s);)
        lines.push_back({s, {fileName, ++n}});
    Parser(palette, set, maps, std::move(lines)).Run();
}

} // namespace art
