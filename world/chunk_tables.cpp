/*
 * Loads the level into the shared records and lays its chunks out as one chain. PreprocessChunks
 * empties the tables, reads the documents that the source mode asks for, builds the chain from a
 * list or from the single test chunk, and places it last. The order matters: records.chunks owns
 * the chunks while the chain holds plain pointers to them, and placement needs the finished chain.
 * A document that fails is logged and its name remembered, so that the chunk list does not report
 * it a second time as missing.
 */
#include "world/chunk_tables.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <unordered_set>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"
#include "world/level_text.h"

namespace fs = std::filesystem;
using LevelText::Trim;

ChunkRecords ChunkTables::records;

namespace {

// A line of the chunk list can be of any length, so names are cut to this many characters in the
// log.
constexpr size_t LOGGED_NAME_LIMIT = 200;

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can have for non-ASCII
    // bytes; hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Shown(std::string_view name) {
    return name.size() <= LOGGED_NAME_LIMIT ? std::string(name)
                                            : std::string(name.substr(0, LOGGED_NAME_LIMIT)) + "...";
}

// The file an asset name resolves to, as ReadTextAsset looks for it.
std::string AssetFile(const std::string& name) {
    std::error_code error;
    for (const char* extension : {"", ".txt", ".xml"}) {
        const std::string path = DataFolder::PathOf(name + extension);
        if (fs::is_regular_file(path, error)) return path;
    }
    return DataFolder::PathOf(name);
}

}  // namespace

// The chain and testChunk point into chunks, so they have to be emptied together with it. The
// source is kept, because PreprocessChunks clears first and then reads the mode from it; Reset
// drops the source as well.
void ChunkTables::ClearTables() {
    records.chunks.clear();
    records.chunkList.clear();
    records.testChunk = nullptr;
    records.totalGems = 0;
    records.width = 0;
    records.topRow = std::numeric_limits<int>::max();
    records.bottomRow = std::numeric_limits<int>::min();
    records.diagnostics.Clear();
    records.unreadable.clear();
}

void ChunkTables::Reset() {
    ClearTables();
    records.source = {};
}

std::vector<ChunkDocument> ChunkTables::DocumentsInFolder(const std::string& folder, bool xmlOnly) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // An error on one entry only skips that entry: increment overwrites the code before the
        // loop condition looks at it. An error from increment itself ends the listing, and the
        // files found so far are still read.
        if (!it->is_regular_file(error)) continue;
        const fs::path& path = it->path();
        const std::string extension = Lower(path.extension().string());
        const bool take = xmlOnly ? extension == ".xml"
                                  : (extension == ".xml" || extension == ".txt" || extension.empty());
        // The leading dot needs its own test, since a name such as ".cfg" has an empty extension
        // and would otherwise pass as an extensionless asset.
        if (take && path.filename().string().front() != '.') files.push_back(path);
    }
    if (error) Log("cannot read the chunk folder %s: %s", folder.c_str(), error.message().c_str());
    // Directory order is unspecified. Sorting makes the result repeatable when two files share a
    // stem: "a.xml" comes after "a.txt", and ReadChunks lets the later document decide.
    std::sort(files.begin(), files.end());
    std::vector<ChunkDocument> documents;
    for (const fs::path& path : files) {
        std::optional<std::string> text = ReadDocumentFile(path.string());
        if (!text) {
            records.unreadable.insert(path.stem().string());
            continue;
        }
        documents.push_back({path.stem().string(), path.string(), std::move(*text)});
    }
    return documents;
}

std::optional<std::string> ChunkTables::ReadDocumentFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // If the size cannot be found out, error is set and the read below decides whether the file is
    // usable.
    if (!error && size > ChunkLimits::MAX_DOCUMENT_BYTES) {
        const std::string message = "document of " + std::to_string(size) + " bytes (at most " +
                                    std::to_string(ChunkLimits::MAX_DOCUMENT_BYTES) + ")";
        records.diagnostics.Error(path, 1, message);
        Log("%s:1: error: %s; chunk %s left out", path.c_str(), message.c_str(),
            Shown(fs::path(path).stem().string()).c_str());
        return std::nullopt;
    }
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) Log("cannot read chunk document %s", path.c_str());
    return text;
}

// Must run before the chain is built: replacing or erasing a name destroys the old Chunk, and
// chunkList would keep a pointer to it.
void ChunkTables::ReadChunks(const std::vector<ChunkDocument>& documents,
                             const ChunkReadOptions& options) {
    for (const ChunkDocument& document : documents) {
        // A fresh list for each document, so that the error quoted and the number of further ones
        // are its own: three errors log the first and "(and 2 more errors)".
        LevelDiagnostics found;
        std::unique_ptr<Chunk> chunk =
            ChunkReader::Read(document.name, document.text, document.file, found, options);
        records.diagnostics.Append(found);
        if (!chunk) {
            const auto first = std::find_if(found.All().begin(), found.All().end(),
                                            [](const LevelDiagnostic& d) { return d.IsError(); });
            const std::string more = found.ErrorCount() > 1
                                         ? " (and " + std::to_string(found.ErrorCount() - 1) +
                                               " more errors)"
                                         : "";
            Log("%s; chunk %s left out%s",
                first != found.All().end() ? first->Format().c_str() : "unreadable",
                Shown(document.name).c_str(), more.c_str());
            // The last document of a name decides. If it fails, an earlier good chunk of that name
            // goes too; if it succeeds, the name is taken off the unreadable list again.
            records.chunks.erase(document.name);
            records.unreadable.insert(document.name);
            continue;
        }
        records.unreadable.erase(document.name);
        records.chunks[document.name] = std::move(chunk);
    }
}

void ChunkTables::ReadChunkList(const std::string& text, const std::string& file) {
    // Starts with the chunks already chained, so a second list extends the chain without repeating
    // any of them.
    std::unordered_set<const Chunk*> chained(records.chunkList.begin(), records.chunkList.end());
    size_t start = 0;
    int line = 0;
    // With <= the text after a final newline counts as one more, empty line: "a\nb\n" gives "a",
    // "b" and "". An empty name is logged but is no error in the diagnostics.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++line;
        const std::string_view entry = Trim(std::string_view(text).substr(start, end - start));
        // Anything from the first '+' on is ignored, and the second Trim removes the space before
        // it: "cave + x" names the chunk "cave".
        const std::string name(Trim(entry.substr(0, entry.find('+'))));
        start = end + 1;
        const auto found = records.chunks.find(name);
        if (found == records.chunks.end()) {
            Log("COULD NOT LOAD: %s", Shown(name).c_str());
            if (!name.empty() && !records.unreadable.count(name)) {
                records.diagnostics.Error(file, line, "chunk " + LevelDiagnostics::Quote(name) +
                                                  " has no chunk document");
            }
            continue;
        }
        Chunk* chunk = found->second.get();
        if (!chained.insert(chunk).second) {
            Log("chunk list line %d: %s is already in the chain; skipped", line, Shown(name).c_str());
            records.diagnostics.Error(file, line, "chunk " + LevelDiagnostics::Quote(name) +
                                              " is already in the chain");
            continue;
        }
        chunk->index = int(records.chunkList.size());
        records.totalGems += chunk->gemsTotal;
        records.chunkList.push_back(chunk);
    }
}

void ChunkTables::UnlockFirstCheckpoint() {
    if (records.chunkList.empty()) return;
    Prefs::SetInt(StoredKeys::CheckpointUnlocked(records.chunkList.front()->name), 1);
}

void ChunkTables::PlaceChain() {
    records.width = 0;
    records.topRow = std::numeric_limits<int>::max();
    records.bottomRow = std::numeric_limits<int>::min();
    int column = 0, row = 0;
    for (size_t i = 0; i < records.chunkList.size(); ++i) {
        Chunk& chunk = *records.chunkList[i];
        chunk.index = int(i);
        chunk.x = column;
        // Puts the entry cell on map row `row`, which then moves on to the exit's row, so each
        // entry lines up with the exit before it. Say the first chunk is 20 wide, with entry row 5
        // and exit row 3: its y is -5 and row becomes -2. A second chunk with entry row 4 gets x =
        // 20 and y = -6, which puts its entry at -6 + 4 = -2, level with the first one's exit at
        // -5 + 3.
        chunk.y = row - chunk.leftMost.y;
        records.width += chunk.width;
        column += chunk.width;
        row += chunk.rightMost.y - chunk.leftMost.y;
        records.topRow = std::min(records.topRow, chunk.y + chunk.minY);
        records.bottomRow = std::max(records.bottomRow, chunk.y + chunk.maxY);
    }
}

void ChunkTables::ReadSingle() {
    std::optional<std::string> text;
    if (!records.source.path.empty()) text = ReadDocumentFile(records.source.path);
    if (text) {
        ReadChunks({{TEST_CHUNK_NAME, records.source.path, std::move(*text)}});
    } else if (!records.source.path.empty()) {
        Log("cannot read the test level %s", records.source.path.c_str());
    }
    // One test covers three cases: no path given, a file that could not be read, and a document
    // that ReadChunks rejected. In each of them the built-in test level is tried instead.
    if (!records.chunks.count(TEST_CHUNK_NAME)) {
        Log("editor load failed, default to internal");
        if (std::optional<std::string> internal = ReadTextAsset(TEST_LEVEL_ASSET)) {
            ReadChunks({{TEST_CHUNK_NAME, AssetFile(TEST_LEVEL_ASSET), std::move(*internal)}});
        } else {
            Log("COULD NOT LOAD: %s", TEST_LEVEL_ASSET);
        }
        Log("loaded test level");
    }
    const auto found = records.chunks.find(TEST_CHUNK_NAME);
    if (found != records.chunks.end()) {
        records.testChunk = found->second.get();
        // No list is read in this mode, so the chain is this one chunk; PlaceChain gives it its
        // index and position.
        records.chunkList.push_back(records.testChunk);
        records.totalGems = records.testChunk->gemsTotal;
    }
}

void ChunkTables::PreprocessChunks() {
    ClearTables();
    switch (records.source.mode) {
        case LevelSource::Mode::SHIPPED: {
            ReadChunks(DocumentsInFolder(DataFolder::PathOf(CHUNKS_FOLDER), false));
            if (std::optional<std::string> list = ReadTextAsset(CHUNK_LIST_ASSET)) {
                ReadChunkList(*list, AssetFile(CHUNK_LIST_ASSET));
            } else {
                Log("COULD NOT LOAD: %s", CHUNK_LIST_ASSET);
            }
            UnlockFirstCheckpoint();
            break;
        }
        case LevelSource::Mode::FOLDER: {
            // Only ".xml" files are taken, because the chunk list lies in the same folder and its
            // ".txt" would otherwise be read as a chunk document.
            ReadChunks(DocumentsInFolder(records.source.path, true));
            const std::string listFile = records.source.path + "/" + FOLDER_CHUNK_LIST;
            if (std::optional<std::string> list = ReadTextFile(listFile)) {
                ReadChunkList(*list, listFile);
            } else {
                Log("COULD NOT LOAD: %s", listFile.c_str());
            }
            UnlockFirstCheckpoint();
            break;
        }
        case LevelSource::Mode::SINGLE:
            ReadSingle();
            break;
    }
    Log("total gems:%d", records.totalGems);
    // Runs for every mode, after the chain is complete. With an empty chain it leaves width at 0
    // and the rows at their start values.
    PlaceChain();
}
