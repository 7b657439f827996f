/*
 * Maps chunk names to document paths, then hashes the chain in its order from the files' present
 * text, not the parsed chunks.
 */
#include "game/level_hash.h"

#include <map>

#include "game/state_hash.h"
#include "platform/data_folder.h"
#include "world/chunk_tables.h"

std::string LevelHash(const ChunkRecords& records) {
    std::map<std::string, std::string> fileOf;
    for (const auto& [path, reading] : records.files.documents) fileOf.emplace(reading.name, path);
    // Assignment here, unlike emplace above, lets the tested document replace a path already
    // listed under the same name.
    if (records.source.mode == LevelSource::Mode::SINGLE && records.testChunk) {
        fileOf[records.testChunk->name] = records.source.path;
    }
    StateHash hash;
    for (const Chunk* chunk : records.chunkList) {
        if (!chunk) continue;
        hash.AddString(chunk->name);
        const auto file = fileOf.find(chunk->name);
        const std::optional<std::string> text = file == fileOf.end() ? std::nullopt : ReadTextFile(file->second);
        hash.AddString(text.value_or(""));
    }
    return hash.Hex();
}
