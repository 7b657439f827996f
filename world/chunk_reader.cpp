/*
 * Turns one chunk's XML text into a Chunk, or into messages and a null result. ReadNext drives: it
 * bounds and parses the document, has DocumentReader take the size, then passes the children of
 * "level" in document order to ReadPath, ReadConnection or ReadLayer. They share one
 * ChunkReadContext, whose readErrors count decides after the last child whether the chunk
 * survives, so one pass can report several errors. The size has to come first because the cell
 * checks compare with it, and the checks on entry, exit and connections wait until the layers are
 * filled.
 */
#include "world/chunk_reader.h"

#include <algorithm>

#include "platform/text_lines.h"
#include "platform/xml_reader.h"
#include "world/level_text.h"

using LevelText::ParseInteger;

namespace {
constexpr size_t REASON_LIMIT = 200;
}  // namespace

// The count goes up even with no diagnostics attached, since ReadNext drops the chunk on
// readErrors and not on what was reported.
void ChunkReadContext::Error(int line, std::string message) {
    ++readErrors;
    if (diagnostics) diagnostics->Error(file, line, std::move(message));
}

void ChunkReadContext::AuthoringError(int line, std::string message) {
    if (diagnostics) diagnostics->Error(file, line, std::move(message));
}

// SIZE_MAX is no valid piece, so the next LineAt starts from piece 0 and loads its index and line
// instead of going on with the previous layer's.
void ChunkReadContext::SetText(std::string_view layerText, int line) {
    text = layerText;
    elementLine = line;
    scanPiece = SIZE_MAX;
    scanIndex = 0;
}

void ChunkReadContext::Warning(int line, std::string message) {
    if (diagnostics) diagnostics->Warning(file, line, std::move(message));
}

int ChunkReadContext::LineAt(size_t textIndex) {
    if (pieces.empty()) return elementLine;
    // Tokens are asked for in text order, so the search goes on from the last piece.
    size_t piece = scanPiece < pieces.size() && textIndex >= scanIndex ? scanPiece : 0;
    while (piece + 1 < pieces.size() && pieces[piece + 1].textIndex <= textIndex) ++piece;
    // Moving to another piece or going back within one restarts the count at the piece's start;
    // otherwise the earlier count stands, so a layer read in order is scanned once.
    if (piece != scanPiece || textIndex < scanIndex) {
        scanPiece = piece;
        scanIndex = pieces[piece].textIndex;
        scanLine = pieces[piece].line;
    }
    for (; scanIndex < textIndex && scanIndex < text.size(); ++scanIndex) {
        if (text[scanIndex] == '\n') ++scanLine;
    }
    return scanLine;
}

namespace {

class DocumentReader {
public:
    DocumentReader(Chunk& chunk, ChunkReadContext& context) : chunk(chunk), context(context) {}

    bool ReadNumber(const XmlElement& element, const char* attribute, int line, int& value) {
        const std::string_view* a = element.Attribute(attribute);
        if (!a) {
            context.Error(line, "\"" + std::string(element.name) + "\" has no \"" + attribute + "\" attribute");
            return false;
        }
        long long v = 0;
        if (!ParseInteger(*a, v) || v < INT32_MIN || v > INT32_MAX) {
            context.Error(line, "\"" + std::string(attribute) + "\" = " +
                                    LevelDiagnostics::Quote(std::string(*a)) + " is not a whole number");
            return false;
        }
        value = int(v);
        return true;
    }

    bool Inside(Pos p) const {
        return p.x >= 0 && p.y >= 0 && p.x < chunk.width && p.y < chunk.height;
    }

    bool CheckInside(Pos p, const char* what, int line) {
        if (Inside(p)) return true;
        context.Error(line, std::string(what) + " " + p.ToString() + " is outside the " +
                                std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                                " chunk");
        return false;
    }

    bool ReadSize(const XmlElement& level, int line) {
        // ReadNumber stands left of "&& ok" so that it runs for each attribute, and a document
        // that lacks several gets a message for each.
        bool ok = ReadNumber(level, "w", line, chunk.width);
        ok = ReadNumber(level, "h", line, chunk.height) && ok;
        ok = ReadNumber(level, "leftX", line, chunk.leftMost.x) && ok;
        ok = ReadNumber(level, "leftY", line, chunk.leftMost.y) && ok;
        ok = ReadNumber(level, "rightX", line, chunk.rightMost.x) && ok;
        ok = ReadNumber(level, "rightY", line, chunk.rightMost.y) && ok;
        if (!ok) return false;
        // Each side is held to its range before the product is looked at: 200 x 100 passes here,
        // and its 20000 cells fail below.
        for (const auto& [value, attribute] : {std::pair{chunk.width, "w"}, std::pair{chunk.height, "h"}}) {
            if (value <= 0 || value > ChunkLimits::MAX_SIDE) {
                context.Error(line, "\"" + std::string(attribute) + "\" = " + std::to_string(value) +
                                        " is outside 1 to " + std::to_string(ChunkLimits::MAX_SIDE));
                ok = false;
            }
        }
        if (ok && (long long)chunk.width * chunk.height > ChunkLimits::MAX_CELLS) {
            context.Error(line, std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                                    " cells is more than " + std::to_string(ChunkLimits::MAX_CELLS));
            ok = false;
        }
        return ok;
    }

    void ReadPath(const XmlElement& element, int line) {
        Pos p;
        if (!ReadNumber(element, "x", line, p.x) || !ReadNumber(element, "y", line, p.y)) return;
        if (!CheckInside(p, "path cell", line)) return;
        const std::string_view* pts = element.Attribute("pts");
        if (!pts) {
            context.Error(line, "\"path\" has no \"pts\" attribute");
            return;
        }
        std::vector<Pos> points;
        std::string why;
        if (!Pos::TryParsePath(*pts, false, points, &why)) {
            if (why.size() > REASON_LIMIT) why = why.substr(0, REASON_LIMIT) + "...";
            context.Error(line, "path text " + LevelDiagnostics::Quote(std::string(*pts)) + " does not parse: " + why);
            return;
        }
        // A path's points are cells of its chunk: the actor walks them relative to its
        // own cell, which a point far outside would carry past the range of a cell.
        for (const Pos point : points) {
            if (!CheckInside(point, "path point", line)) return;
        }
        // Parsing only checked the text: the chunk keeps pts as written, in a string of its own
        // because the attribute is a view. A second path on the same cell replaces the first.
        chunk.paths[p] = std::string(*pts);
    }

    void ReadConnection(const XmlElement& element, int line) {
        Pos s, m;
        if (!ReadNumber(element, "sx", line, s.x) || !ReadNumber(element, "sy", line, s.y) ||
            !ReadNumber(element, "mx", line, m.x) || !ReadNumber(element, "my", line, m.y)) {
            return;
        }
        if (!CheckInside(s, "connection cell", line) || !CheckInside(m, "connection cell", line)) return;
        // Counted ahead of the self-link and duplicate checks, so those elements use up the limit
        // too. The 257th counted reports it; later ones return silently, or a long document would
        // repeat the same message.
        if (++connections > ChunkLimits::MAX_CONNECTIONS) {
            if (connections == ChunkLimits::MAX_CONNECTIONS + 1) {
                context.Error(line, "more than " + std::to_string(ChunkLimits::MAX_CONNECTIONS) +
                                        " connections in one chunk");
            }
            return;
        }
        if (s == m) {
            context.Warning(line, "connection of " + s.ToString() + " to itself is ignored");
            return;
        }
        // A link is stored under both cells: (1,2) to (3,4) puts (3,4) in the list of (1,2) and
        // the reverse. The search keeps a repeated or turned-round conn from adding a second
        // entry.
        for (const auto& [from, to] : {std::pair{s, m}, std::pair{m, s}}) {
            std::vector<Pos>& list = chunk.conn[from];
            if (std::find(list.begin(), list.end(), to) == list.end()) list.push_back(to);
        }
        if (context.options.lint) connectionLines.push_back({s, m, line});
    }

    void ReadLayer(const XmlElement& element, int line) {
        const std::string_view key = element.name;
        if (Chunk::LayerIndex(key) < 0) {
            context.Error(line, "layer element " + LevelDiagnostics::Quote(std::string(key)) +
                                    " is none of floor, backA, backB, mirror, tileA, tileB, "
                                    "entity, area, levelControl");
            return;
        }
        // A layer's text is usually one piece: read in place, joined only when a comment
        // or CDATA section splits it.
        std::string joined;
        context.pieces.clear();
        for (const XmlText& piece : element.texts) {
            context.pieces.push_back({joined.size(), piece.line});
            if (element.texts.size() > 1) joined += piece.value;
        }
        const std::string_view text = element.texts.size() == 1 ? std::string_view(element.texts[0].value)
                                                                 : std::string_view(joined);
        context.SetText(text, line);
        chunk.ReadLayerXml(text, key, &context);
        // The text may be a view of joined, which ends with this call while the context lives on,
        // so the view is reset. With no pieces, LineAt falls back to the element's line.
        context.pieces.clear();
        context.SetText({}, line);
    }

    // Runs after all children, as a conn element may stand before the layers that fill its cells.
    void CheckConnectionsHoldSomething() {
        for (const Connection& c : connectionLines) {
            for (Pos p : {c.s, c.m}) {
                if (!chunk.HoldsAnything(p)) {
                    context.Warning(c.line, "connection " + c.s.ToString() + "-" + c.m.ToString() +
                                                ": cell " + p.ToString() + " holds nothing");
                }
            }
        }
    }

private:
    struct Connection {
        Pos s, m;
        int line;
    };
    Chunk& chunk;
    ChunkReadContext& context;
    int connections = 0;
    std::vector<Connection> connectionLines;
};

}  // namespace

std::unique_ptr<Chunk> ChunkReader::Read(const std::string& name, std::string_view document,
                                         const std::string& file, LevelDiagnostics& diagnostics,
                                         const ChunkReadOptions& options) {
    ChunkReader reader;
    return reader.ReadNext(name, document, file, diagnostics, options);
}

namespace {

// Lends a reader's kept vectors to one document's context and takes them back after.
class Lent {
public:
    // A swap hands over the vectors with their capacity and without copying; the destructor swaps
    // back on each way out of ReadNext, the early returns included.
    Lent(std::vector<CellRun>& runs, std::vector<ChunkReadContext::Piece>& pieces, ChunkReadContext& context)
        : runs(runs), pieces(pieces), context(context) {
        context.runs.swap(runs);
        context.pieces.swap(pieces);
    }
    ~Lent() {
        context.runs.swap(runs);
        context.pieces.swap(pieces);
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

private:
    std::vector<CellRun>& runs;
    std::vector<ChunkReadContext::Piece>& pieces;
    ChunkReadContext& context;
};

}  // namespace

std::unique_ptr<Chunk> ChunkReader::ReadNext(const std::string& name, std::string_view document,
                                             const std::string& file, LevelDiagnostics& diagnostics,
                                             const ChunkReadOptions& options) {
    ChunkReadContext context;
    // Declared after context, so it is destroyed first and can still take the vectors back out of
    // it.
    const Lent lent(runs, pieces, context);
    context.file = file;
    context.diagnostics = &diagnostics;
    context.options = options;
    if (document.size() > ChunkLimits::MAX_DOCUMENT_BYTES) {
        context.Error(1, "document of " + std::to_string(document.size()) + " bytes (at most " +
                             std::to_string(ChunkLimits::MAX_DOCUMENT_BYTES) + ")");
        return nullptr;
    }
    if (!xml.Read(document, ChunkLimits::MAX_ELEMENTS)) {
        context.Error(xml.ErrorLine(), xml.MarkupLimitReached() ? xml.Error() + " in one document"
                                                                : "not well-formed XML: " + xml.Error());
        return nullptr;
    }

    auto chunk = std::make_unique<Chunk>(name);
    const size_t levelIndex = xml.Find("level");
    if (levelIndex == XmlElement::NONE) {
        if (options.lint) context.Warning(1, "no \"level\" element: the chunk is empty");
        return chunk;
    }
    const XmlElement& level = xml[levelIndex];
    const int levelLine = level.line;
    DocumentReader reader(*chunk, context);
    if (!reader.ReadSize(level, levelLine)) return nullptr;
    // One entry per column. It has to follow ReadSize, as a negative or huge width would otherwise
    // become the length.
    chunk->floorXtoY.assign(size_t(chunk->width), Chunk::NO_FLOOR_ROW);

    for (size_t index : level.children) {
        const XmlElement& child = xml[index];
        const int line = child.line;
        if (child.name == "path") {
            reader.ReadPath(child, line);
        } else if (child.name == "conn") {
            reader.ReadConnection(child, line);
        } else {
            reader.ReadLayer(child, line);
        }
    }
    // Children with errors were passed over, not stopped at, so the chunk may lack parts; the
    // steps below run only when none had an error.
    if (context.readErrors > 0) return nullptr;

    context.elementLine = levelLine;
    // Asked only now because the layers fill the floor. ReadSize puts no limit on leftX and leftY,
    // so this is the entry cell's one test.
    if (!chunk->floor().Contains(chunk->leftMost)) {
        context.Error(levelLine, "the entry cell (leftX, leftY) " + chunk->leftMost.ToString() +
                                     " is not on the floor layer");
        return nullptr;
    }
    const Pos exit = chunk->rightMost;
    // The exit need only lie inside the chunk; off the floor it gets a lint warning. In a chunk 44
    // wide, an exit at x = 44 is refused.
    if (exit.x < 0 || exit.y < 0 || exit.x >= chunk->width || exit.y >= chunk->height) {
        context.Error(levelLine, "the exit cell (rightX, rightY) " + exit.ToString() +
                                     " is outside the " + std::to_string(chunk->width) + " x " +
                                     std::to_string(chunk->height) + " chunk");
        return nullptr;
    }
    if (options.lint) {
        reader.CheckConnectionsHoldSomething();
        if (!chunk->floor().Contains(chunk->rightMost)) {
            context.Warning(levelLine, "the exit cell (rightX, rightY) " +
                                           chunk->rightMost.ToString() + " is not on the floor layer");
        }
    }
    auto& entries = chunk->conn.Entries();
    for (size_t k = 0; k < entries.size(); ++k) {
        // Waits until all conn elements are in, so the list given with each cell is complete.
        chunk->AddTertiary(entries[k].second, entries[k].first);
    }
    chunk->CreateMirror(&context);
    for (Chunk::Layer& layer : chunk->layers) layer.Compact();
    return chunk;
}
