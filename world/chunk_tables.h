#pragma once
// The process-wide chunk tables: every chunk read at start-up, the chain in list order,
// the test chunk, the gem total and the chain's width, held as one ChunkRecords value.
// Map derives from this class, so the game reads them as Map::Records().chunkList and so on.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/folder_watch.h"
#include "world/chunk.h"
#include "world/chunk_reader.h"
#include "world/level_diagnostics.h"

// One chunk document in memory: its chunk name, the file it came from (for messages)
// and its text.
struct ChunkDocument {
    std::string name;
    std::string file;
    std::string text;
};

// What reading one document file left: kept while the file is unchanged.
struct DocumentReading {
    std::string name;
    FileInfo stamp;      // the file's size and modification time as it was read
    int64_t readAt = 0;  // when, on the same clock as the modification time
    std::shared_ptr<Chunk> chunk;  // null when the document has an error
    LevelDiagnostics diagnostics;
};

// What a reading of a folder read from its files: kept for the next reading, which reads
// again only what changed.
struct FolderReading {
    std::map<std::string, DocumentReading> documents;  // every document file read, by path
    // The folder itself (its time changes when a file is added, removed or renamed) and
    // how many document files it listed.
    FileInfo folderStamp;
    int64_t folderReadAt = 0;
    size_t listed = 0;
    // Started before the folder was listed: no change since, when it is watching.
    std::shared_ptr<FolderWatch> watch;
    bool listRead = false;                             // the chunk list's file, when read
    FileInfo listStamp;
    int64_t listReadAt = 0;
};

// Where the level comes from.
struct LevelSource {
    enum class Mode {
        SHIPPED,  // the data folder's "Levels/chunk-list" and "Levels/chunks/..."
        FOLDER,   // --levels DIR: DIR/*.xml and DIR/chunk-list.txt
        SINGLE,   // --test-level FILE: one chunk "test0" as the whole chain
    };
    Mode mode = Mode::SHIPPED;
    std::string path;
};

// Everything one reading of the level leaves: every chunk by name, the chain in list
// order, the test chunk, the gem total and the chain's measures.
struct ChunkRecords {
    LevelSource source;
    // By name. A chunk is shared with the next reading while its file is unchanged.
    std::map<std::string, std::shared_ptr<Chunk>> chunks;
    std::vector<Chunk*> chunkList;  // the chain, left to right
    Chunk* testChunk = nullptr;     // the single-chunk mode's chunk
    int totalGems = 0;
    int width = 0;                  // columns of the whole chain
    // The highest and lowest map row of any placed chunk (INT_MAX and INT_MIN while
    // nothing is placed), kept by PlaceChain so the per-step checks need not walk the chain.
    int topRow = std::numeric_limits<int>::max(), bottomRow = std::numeric_limits<int>::min();
    // Errors and warnings of the last reading (list entries and documents).
    LevelDiagnostics diagnostics;
    std::set<std::string> unreadable;  // documents left out for their errors
    FolderReading files;  // what was read from files, for the next reading
};

class ChunkTables {
public:
    static constexpr const char* CHUNK_LIST_ASSET = "Levels/chunk-list";
    static constexpr const char* CHUNKS_FOLDER = "Levels/chunks";
    static constexpr const char* TEST_LEVEL_ASSET = "Levels/test";
    static constexpr const char* TEST_CHUNK_NAME = "test0";
    static constexpr const char* FOLDER_CHUNK_LIST = "chunk-list.txt";

    // Reads the level from `source`: every chunk, the chain, the first checkpoint's
    // unlock, the gem total, the placement. Broken documents are left out, each with one
    // log line; the game goes on with the rest. Each document's text goes as soon as it
    // is read; a document file unchanged since the tables' last reading (`files`) is not
    // read again, its chunk and messages are kept.
    static void PreprocessChunks();
    // PreprocessChunks without the placement (PlaceChain), which changes the chunks a
    // running game may still use: for a reading made beside the live one.
    static void ReadLevel();
    // Whether the folder a reading came from (the level folder mode) still holds exactly
    // the files it read, none changed since: reading it again would give the same.
    static bool FolderUnchanged(const ChunkRecords& reading);

    // The steps of PreprocessChunks, for callers that hold the documents themselves.
    // Reads each document into `chunks` (a later one of the same name replaces it).
    static void ReadChunks(const std::vector<ChunkDocument>& documents,
                           const ChunkReadOptions& options = {});
    // Builds the chain from a chunk list and adds up the gem total.
    static void ReadChunkList(const std::string& text, const std::string& file);
    static void UnlockFirstCheckpoint();  // stores "checkpoint:" + the first chunk's name
    // x, y and index of each chunk (-1 for the unlisted); width, rows.
    static void PlaceChain();

    // Document files of a folder: with xmlOnly the files ending in ".xml" (any case), else
    // every text asset (".xml", ".txt" or no extension). Sorted by file name.
    static std::vector<std::string> DocumentFiles(const std::string& folder, bool xmlOnly);
    // The same files read into memory (unreadable ones are in `unreadable`).
    static std::vector<ChunkDocument> DocumentsInFolder(const std::string& folder, bool xmlOnly);
    // Reads document files one at a time, each text dropped once read; a file whose stamp
    // matches its entry in `files` keeps that reading.
    static void ReadDocumentFiles(const std::vector<std::string>& files, const ChunkReadOptions& options = {});

    // A chunk document's text; nullopt when it cannot be read or is larger than the
    // reader takes (that one is an error in diagnostics, not read into memory).
    static std::optional<std::string> ReadDocumentFile(const std::string& path, FileInfo* info = nullptr);

    static void Reset();  // empty tables, the shipped source, no diagnostics, nothing kept

    // The records the last reading left: read-only for the game.
    static const ChunkRecords& Records() { return records; }
    // For tools and tests that put a chain together by hand.
    static ChunkRecords& EditRecords() { return records; }
    static void SetSource(LevelSource source) { records.source = std::move(source); }

private:
    static void ReadSingle();
    static void ClearTables();
    // Reads one document into a DocumentReading and puts its result in the tables.
    static DocumentReading ReadDocument(const ChunkDocument& document, const ChunkReadOptions& options,
                                        ChunkReader& reader);
    static void TakeReading(const DocumentReading& reading);

    // Process-wide: the level is read once per process; every game reads these records.
    // Never destroyed: the process's end gives a long level's memory back at once, where
    // freeing ten thousand chunks one by one would hold up the exit.
    static ChunkRecords& records;
};
