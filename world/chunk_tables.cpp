/*
 * Fills the shared records with a level's chunks and lays the listed ones end to end as a chain.
 * PreprocessChunks runs ReadLevel, which clears the tables, reads documents by the source's mode
 * and builds chunkList, and then PlaceChain, which needs that list. Documents are read before the
 * list because the list looks its names up among the chunks. Parsed documents enter the tables
 * through TakeReading, whether fresh or kept from an earlier reading of an unchanged file.
 * FolderUnchanged uses the stamps saved along the way to tell whether a folder needs reading
 * again.
 */
#include "world/chunk_tables.h"

#include <algorithm>
#include <chrono>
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

ChunkRecords& ChunkTables::records = *new ChunkRecords();

namespace {

constexpr size_t LOGGED_NAME_LIMIT = 200;

// Equal but for the case of ASCII letters.
bool SameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has. The casts are there because tolower must not be given the negative values a plain
    // char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Shown(std::string_view name) {
    return name.size() <= LOGGED_NAME_LIMIT ? std::string(name)
                                            : std::string(name.substr(0, LOGGED_NAME_LIMIT)) + "...";
}

// A document's chunk name: its file name without the last extension, as a path's stem
// (a name whose only dot leads it keeps it), without making a path object.
std::string ChunkNameOf(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the file.
    // "maps/cave.old.xml" gives "cave.old", while ".xml" stays as it is.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    const size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 || file == ".." ? file : file.substr(0, dot));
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

// The file clock's time, as a modification time reads.
int64_t ClockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A file modified within this long before it was read may have been written again since
// with the same size and a modification time the clock's coarse steps left unchanged.
constexpr int64_t RECENT_NS = 1'000'000'000;

// A vanished file (no value in now) counts as changed. With readAt at 10.0 s, a matching stamp
// from 8.5 s is accepted, but one from 9.4 s is not, because it is no older than 9.0 s.
bool Unchanged(const FileInfo& stamp, int64_t readAt, const std::optional<FileInfo>& now) {
    return now && *now == stamp && stamp.modified < readAt - RECENT_NS;
}

bool Unchanged(const DocumentReading& reading, const std::optional<FileInfo>& now) {
    return Unchanged(reading.stamp, reading.readAt, now);
}

}  // namespace

void ChunkTables::ClearTables() {
    // chunkList and testChunk point at objects that chunks owns a share of, so they are emptied
    // together. The fields files and source stay: ReadDocumentFiles takes unchanged readings from
    // files.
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
    records.files = {};
    records.source = {};
}

std::vector<std::string> ChunkTables::DocumentFiles(const std::string& folder, bool xmlOnly) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code forms do not throw: a folder that cannot be opened gives no files, one that
    // fails midway gives those found so far, and both end in the log line below.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string& path = it->path().native();
        const std::string_view file = std::string_view(path).substr(path.rfind('/') + 1);
        if (file.empty() || file.front() == '.') continue;
        const size_t dot = file.rfind('.');
        const std::string_view extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
        const bool xml = SameLetters(extension, ".xml");
        if (xml || (!xmlOnly && (SameLetters(extension, ".txt") || extension.empty()))) files.push_back(path);
    }
    if (error) Log("cannot read the chunk folder %s: %s", folder.c_str(), error.message().c_str());
    // Names in one folder: the order of the paths is the order of the file names.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ChunkDocument> ChunkTables::DocumentsInFolder(const std::string& folder, bool xmlOnly) {
    std::vector<ChunkDocument> documents;
    for (const std::string& path : DocumentFiles(folder, xmlOnly)) {
        const std::string name = ChunkNameOf(path);
        std::optional<std::string> text = ReadDocumentFile(path);
        if (!text) {
            records.unreadable.insert(name);
            continue;
        }
        documents.push_back({name, path, std::move(*text)});
    }
    return documents;
}

void ChunkTables::ReadDocumentFiles(const std::vector<std::string>& files, const ChunkReadOptions& options) {
    // The old readings are moved out and only those for files still listed are put back, so a
    // deleted file's reading goes away at the end of the call.
    std::map<std::string, DocumentReading> previous = std::move(records.files.documents);
    records.files.documents.clear();
    ChunkReader reader;
    for (const std::string& path : files) {
        const std::string name = ChunkNameOf(path);
        const auto kept = previous.find(path);
        if (kept != previous.end() && kept->second.name == name && Unchanged(kept->second, InfoOfFile(path))) {
            // TakeReading has to come before the move, which empties the reading. The paths arrive
            // sorted as the map is, so its end is the right hint.
            TakeReading(kept->second);
            records.files.documents.emplace_hint(records.files.documents.end(), path, std::move(kept->second));
            continue;
        }
        // The stamp comes from the open file before its text is read: a file changed
        // while it is read is read again next time.
        FileInfo stamp;
        std::optional<std::string> text = ReadDocumentFile(path, &stamp);
        if (!text) {
            // An earlier file of the same name, such as cave.txt before cave.xml, may have set
            // this entry; the later file decides, even when it cannot be read. No reading is
            // stored either, so FolderUnchanged finds fewer documents than were listed.
            records.chunks.erase(name);
            records.unreadable.insert(name);
            continue;
        }
        DocumentReading reading = ReadDocument({name, path, std::move(*text)}, options, reader);
        reading.stamp = stamp;
        reading.readAt = ClockNow();
        records.files.documents.emplace_hint(records.files.documents.end(), path, std::move(reading));
    }
}

std::optional<std::string> ChunkTables::ReadDocumentFile(const std::string& path, FileInfo* info) {
    FileInfo file;
    std::optional<std::string> text = ReadTextFile(path, &file, ChunkLimits::MAX_DOCUMENT_BYTES);
    if (info) *info = file;
    if (!text && file.size > ChunkLimits::MAX_DOCUMENT_BYTES) {
        const std::string message = "document of " + std::to_string(file.size) + " bytes (at most " +
                                    std::to_string(ChunkLimits::MAX_DOCUMENT_BYTES) + ")";
        records.diagnostics.Error(path, 1, message);
        Log("%s:1: error: %s; chunk %s left out", path.c_str(), message.c_str(),
            Shown(fs::path(path).stem().string()).c_str());
    } else if (!text) {
        Log("cannot read chunk document %s", path.c_str());
    }
    return text;
}

bool ChunkTables::FolderUnchanged(const ChunkRecords& reading) {
    const FolderReading& files = reading.files;
    // Every document file listed was read (an unreadable one is tried again).
    if (reading.source.mode != LevelSource::Mode::FOLDER || !files.listRead ||
        files.listed != files.documents.size()) {
        return false;
    }
    // The kernel's word, where it watches: started before the folder was listed, it misses
    // nothing written since.
    if (files.watch && files.watch->Watching()) return !files.watch->Changed();
    // Otherwise the files: the same ones (the folder's time tells), none changed.
    const std::string& folder = reading.source.path;
    // A folder's time moves when a name is added or removed, not when a file is rewritten in
    // place, so the list and each document are compared on their own.
    if (!Unchanged(files.folderStamp, files.folderReadAt, InfoOfFile(folder, true)) ||
        !Unchanged(files.listStamp, files.listReadAt, InfoOfFile(folder + "/" + FOLDER_CHUNK_LIST))) {
        return false;
    }
    return std::all_of(files.documents.begin(), files.documents.end(), [](const auto& entry) {
        return Unchanged(entry.second, InfoOfFile(entry.first));
    });
}

void ChunkTables::ReadChunks(const std::vector<ChunkDocument>& documents,
                             const ChunkReadOptions& options) {
    ChunkReader reader;
    for (const ChunkDocument& document : documents) ReadDocument(document, options, reader);
}

DocumentReading ChunkTables::ReadDocument(const ChunkDocument& document, const ChunkReadOptions& options,
                                          ChunkReader& reader) {
    DocumentReading reading;
    reading.name = document.name;
    // Messages go to the reading's own diagnostics, not to records, so that a kept reading can
    // hand them over again without a parse.
    reading.chunk = reader.ReadNext(document.name, document.text, document.file, reading.diagnostics, options);
    TakeReading(reading);
    return reading;
}

void ChunkTables::TakeReading(const DocumentReading& reading) {
    const LevelDiagnostics& found = reading.diagnostics;
    records.diagnostics.Append(found);
    if (!reading.chunk) {
        // Warnings can stand before the first error and are passed over. With three errors the log
        // shows one and "(and 2 more errors)"; the full set is in records.diagnostics.
        const auto first = std::find_if(found.All().begin(), found.All().end(),
                                        [](const LevelDiagnostic& d) { return d.IsError(); });
        const std::string more =
            found.ErrorCount() > 1 ? " (and " + std::to_string(found.ErrorCount() - 1) + " more errors)" : "";
        Log("%s; chunk %s left out%s", first != found.All().end() ? first->Format().c_str() : "unreadable",
            Shown(reading.name).c_str(), more.c_str());
        records.chunks.erase(reading.name);
        records.unreadable.insert(reading.name);
        return;
    }
    // Takes back the mark left by an earlier document of this name that failed, as when ReadSingle
    // falls back to the internal level.
    records.unreadable.erase(reading.name);
    records.chunks[reading.name] = reading.chunk;
}

void ChunkTables::ReadChunkList(const std::string& text, const std::string& file) {
    // Chunks are told apart by address. One may stand in the chain only once, because it has a
    // single index, x and y for PlaceChain to set.
    std::unordered_set<const Chunk*> chained(records.chunkList.begin(), records.chunkList.end());
    size_t start = 0;
    int line = 0;
    while (start <= text.size()) {
        // Without a newline find gives npos, so min ends the last line at the text's end; start
        // then passes the size and stops the loop. A text that ends in a newline yields one more,
        // empty entry.
        const size_t end = std::min(text.find('\n', start), text.size());
        ++line;
        const std::string_view entry = Trim(std::string_view(text).substr(start, end - start));
        const std::string name(Trim(entry.substr(0, entry.find('+'))));
        start = end + 1;
        const auto found = records.chunks.find(name);
        if (found == records.chunks.end()) {
            Log("COULD NOT LOAD: %s", Shown(name).c_str());
            // An empty line is only logged, and so is a chunk whose document was found but failed:
            // that was reported when it was read.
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
    // A chunk reused from an earlier reading is the same object with its old place in it. The -1
    // marks those that this chain does not list.
    for (const auto& [name, chunk] : records.chunks) chunk->index = -1;
    int column = 0, row = 0;
    for (size_t i = 0; i < records.chunkList.size(); ++i) {
        Chunk& chunk = *records.chunkList[i];
        chunk.index = int(i);
        chunk.x = column;
        // Puts the entry cell on row, the world row of the previous chunk's exit. A first chunk
        // with entry 3 and exit 5 gets y = 0 - 3 = -3, and row becomes 2. A next one with entry 4
        // gets y = 2 - 4 = -2, so its entry lies on -2 + 4 = 2, level with the exit at -3 + 5.
        chunk.y = row - chunk.leftMost.y;
        records.width += chunk.width;
        column += chunk.width;
        row += chunk.rightMost.y - chunk.leftMost.y;
        // The extremes set above make the first chunk decide both; an empty chain leaves topRow
        // greater than bottomRow.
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
    // Covers both a document that could not be read and one that gave no chunk. Messages of the
    // failed one stay in diagnostics.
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
        records.chunkList.push_back(records.testChunk);
        records.totalGems = records.testChunk->gemsTotal;
    }
}

void ChunkTables::PreprocessChunks() {
    ReadLevel();
    PlaceChain();
}

void ChunkTables::ReadLevel() {
    ClearTables();
    switch (records.source.mode) {
        case LevelSource::Mode::SHIPPED: {
            ReadDocumentFiles(DocumentFiles(DataFolder::PathOf(CHUNKS_FOLDER), false));
            if (std::optional<std::string> list = ReadTextAsset(CHUNK_LIST_ASSET)) {
                ReadChunkList(*list, AssetFile(CHUNK_LIST_ASSET));
            } else {
                Log("COULD NOT LOAD: %s", CHUNK_LIST_ASSET);
            }
            UnlockFirstCheckpoint();
            break;
        }
        case LevelSource::Mode::FOLDER: {
            FolderReading& files = records.files;
            files.watch = std::make_shared<FolderWatch>(records.source.path, [](std::string_view file) {
                // Watches for the list and for names DocumentFiles would pick. The size test
                // leaves out a bare ".xml", which DocumentFiles skips for its leading dot.
                return file == FOLDER_CHUNK_LIST ||
                       (file.size() > 4 && SameLetters(file.substr(file.size() - 4), ".xml"));
            });
            // Time and stamp are taken ahead of the listing: a file added while it runs gives the
            // folder a later time, and FolderUnchanged then notices.
            files.folderReadAt = ClockNow();
            files.folderStamp = InfoOfFile(records.source.path, true).value_or(FileInfo{});
            const std::vector<std::string> documents = DocumentFiles(records.source.path, true);
            files.listed = documents.size();
            ReadDocumentFiles(documents);
            const std::string listFile = records.source.path + "/" + FOLDER_CHUNK_LIST;
            files.listReadAt = ClockNow();
            std::optional<std::string> list = ReadTextFile(listFile, &files.listStamp);
            // When false, FolderUnchanged asks for another reading, so a list that appears later
            // is picked up.
            files.listRead = list.has_value();
            if (list) {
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
}
