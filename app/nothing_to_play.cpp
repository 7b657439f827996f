/*
 * Decides whether the run has a level to show and words the reason when it has not. NothingToPlay
 * reads the chunk tables, so they must be filled first. It looks for an error in a requested test
 * level, then for an empty chain, and calls Missing only when both the chain and the start scene
 * leave no way on.
 */
#include "app/nothing_to_play.h"

#include <filesystem>

#include "app/engine_start.h"
#include "app/physics_demo.h"
#include "platform/data_folder.h"
#include "world/chunk_tables.h"

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    // With the error code given, a path that cannot be examined yields false instead of an
    // exception.
    return std::filesystem::is_directory(path, error);
}

// What is missing, from the outermost thing: the folder, the documents, the list.
std::string Missing(const LevelSource& source) {
    switch (source.mode) {
        case LevelSource::Mode::SHIPPED: {
            const std::string& data = DataFolder::Get();
            if (!IsFolder(data)) return "the data folder " + data + " does not exist (see --data)";
            // No chunk at all is told apart from a list that names none of those read, as the
            // author must mend a different file.
            if (ChunkTables::Records().chunks.empty()) {
                return "no readable chunk in " + DataFolder::PathOf(ChunkTables::CHUNKS_FOLDER);
            }
            return DataFolder::PathOf(ChunkTables::CHUNK_LIST_ASSET) + " lists no readable chunk";
        }
        case LevelSource::Mode::FOLDER:
            if (!IsFolder(source.path)) return "the level folder " + source.path + " does not exist";
            if (ChunkTables::Records().chunks.empty()) return "no readable chunk (.xml) in " + source.path;
            return source.path + "/" + ChunkTables::FOLDER_CHUNK_LIST + " lists no readable chunk";
        case LevelSource::Mode::SINGLE:
            return source.path + " is not a readable chunk, and neither is the built-in test level";
    }
    return "no level";
}

// A test level that does not read is not replaced by the built-in one at start: the
// author asked for that file.
std::string TestLevelError(const LevelSource& source) {
    if (source.mode != LevelSource::Mode::SINGLE || source.path.empty()) return "";
    for (const LevelDiagnostic& d : ChunkTables::Records().diagnostics.All()) {
        // Warnings do not stop the run; the first error recorded under exactly this path does.
        if (d.IsError() && d.file == source.path) return d.Format();
    }
    return "";
}

}  // namespace

std::string NothingToPlay(const Options& options) {
    // Asked before the chain, which may hold the built-in level and so hide the failed file.
    if (const std::string error = TestLevelError(ChunkTables::Records().source); !error.empty()) {
        return "nothing to play: " + error;
    }
    if (!ChunkTables::Records().chunkList.empty()) return "";
    // The one start scene let through with an empty chain.
    if (StartSceneName(options) == PHYSICS_DEMO_SCENE) return "";
    return "nothing to play: " + Missing(ChunkTables::Records().source);
}
