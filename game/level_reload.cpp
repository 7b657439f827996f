#include "game/level_reload.h"

#include <algorithm>

#include "platform/log.h"

std::string LevelReload::FirstError(const ChunkRecords& reading) {
    const auto& all = reading.diagnostics.All();
    const auto first = std::find_if(all.begin(), all.end(), [](const LevelDiagnostic& d) { return d.IsError(); });
    if (first != all.end()) {
        const int more = reading.diagnostics.ErrorCount() - 1;
        return first->Format() + (more > 0 ? " (and " + std::to_string(more) + " more errors)" : "");
    }
    if (reading.chunkList.empty()) return reading.source.path + ": error: no chunk in the chain";
    return "";
}

bool LevelReload::Read() {
    if (!readBefore) error = FirstError(ChunkTables::Records());  // the start-up reading's
    readBefore = true;
    // Nothing changed since the last reading (waiting, or in the tables): it stands.
    if (ChunkTables::FolderUnchanged(staged ? *staged : ChunkTables::Records())) {
        Log("level files unchanged: not read again");
        return error.empty();
    }
    // The new reading is made in the tables' place and then moved aside: the live tables
    // (and every chunk the running map points into) stay as they were. It is not placed
    // until Take, so the chunks it shares with them (those whose files are unchanged) keep
    // their places while the running game uses them.
    ChunkRecords& tables = ChunkTables::EditRecords();
    ChunkRecords live = std::move(tables);
    tables = ChunkRecords();
    tables.source = live.source;
    tables.files = staged ? std::move(staged->files) : std::move(live.files);
    ChunkTables::ReadLevel();
    ChunkRecords reading = std::move(tables);
    tables = std::move(live);
    error = FirstError(reading);
    if (!error.empty()) {
        Log("level not read again: %s; the last reading stays", error.c_str());
        tables.files = std::move(reading.files);
        staged.reset();
        return false;
    }
    Log("level read again: %d chunks in the chain", int(reading.chunkList.size()));
    staged = std::move(reading);
    return true;
}

void LevelReload::Take() {
    if (!staged) return;
    ChunkTables::EditRecords() = std::move(*staged);
    staged.reset();
    ChunkTables::PlaceChain();
}
