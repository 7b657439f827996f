#pragma once
// ChunkReader: turns one chunk document (XML text) into a Chunk, with every error and
// warning tied to its file and line. A document with an error gives no chunk; reading
// never throws, loops without bound or allocates by a number read from the document.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/xml_reader.h"
#include "world/chunk.h"
#include "world/level_diagnostics.h"

// Bounds on what one document may ask for, far above any authored chunk (the shipped
// ones are at most 44 x 16 cells, a few hundred named cells, a dozen elements and 5 KB);
// larger input is an error. They keep a hostile document's reading, and the game that
// streams it, within a small multiple of its size.
struct ChunkLimits {
    static constexpr size_t MAX_DOCUMENT_BYTES = 4u << 20;
    static constexpr int MAX_SIDE = 16384;          // "w" and "h"
    static constexpr long long MAX_CELLS = 16384;   // w x h: 256 x 64, or 1024 x 16
    static constexpr long long MAX_OBJECTS = 8192;  // named cells, all layers of one chunk
    static constexpr size_t MAX_ELEMENTS = 4096;    // elements of one document
    static constexpr size_t MAX_NAME_LENGTH = 100;
    static constexpr int MAX_CONNECTIONS = 256;     // "conn" elements
};

struct ChunkReadOptions {
    // Authoring checks for the level tool: unknown cell names (errors); connections to
    // empty cells, single-cell spike runs, an exit cell off the floor, a document without
    // "level", a space run too large for one group (warnings).
    bool lint = false;
};

// What the reader knows while a chunk is being read.
struct ChunkReadContext {
    std::string file;
    LevelDiagnostics* diagnostics = nullptr;
    ChunkReadOptions options;

    // The layer text being read: pieces of element text and the lines they start on.
    struct Piece {
        size_t textIndex;
        int line;
    };
    std::string_view text;
    std::vector<Piece> pieces;
    int elementLine = 1;

    long long objectsLeft = ChunkLimits::MAX_OBJECTS;  // below 0: reported, reading stops
    std::unordered_set<std::string> unknownNames;          // each reported once
    std::unordered_map<Pos, int> floorCellLines;  // kept only with lint
    std::vector<CellRun> runs;  // the layer being read, split into runs (room kept for the next)

    void Error(int line, std::string message);  // the document cannot be read
    void Warning(int line, std::string message);
    // An authoring error (a name outside the vocabulary): the game still reads the
    // chunk, the level check fails on it.
    void AuthoringError(int line, std::string message);
    int readErrors = 0;
    // Starts on a layer text whose pieces are in `pieces`; line is its element's line.
    void SetText(std::string_view layerText, int line);
    int LineAt(size_t textIndex);  // line of a character of the layer text

private:
    size_t scanPiece = SIZE_MAX, scanIndex = 0;
    int scanLine = 1;
};

class ChunkReader {
public:
    // Reads the document into a chunk named name; file labels the messages. nullptr when
    // the document has an error (all of them are in diagnostics). A document without a
    // "level" element gives an empty chunk.
    static std::unique_ptr<Chunk> Read(const std::string& name, std::string_view document,
                                       const std::string& file, LevelDiagnostics& diagnostics,
                                       const ChunkReadOptions& options = {});
    // The same, keeping the reader's working memory (the parsed tree's tables, the cell
    // runs) from one document to the next: a level's many documents read without making it
    // again for each.
    std::unique_ptr<Chunk> ReadNext(const std::string& name, std::string_view document, const std::string& file,
                                    LevelDiagnostics& diagnostics, const ChunkReadOptions& options = {});

private:
    XmlDocument xml;
    std::vector<CellRun> runs;
    std::vector<ChunkReadContext::Piece> pieces;
};
