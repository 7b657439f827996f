#pragma once
// Small helpers shared by the level tests: documents from a few lines, captured log lines.

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "world/chunk_tables.h"

// A chunk document: the "level" element with the given attributes around body.
inline std::string LevelDoc(const std::string& attributes, const std::string& body) {
    return "<level " + attributes + ">\n" + body + "\n</level>\n";
}

// Captures every log line while alive; starts the level state afresh.
class LevelTestState {
public:
    LevelTestState() {
        ChunkTables::Reset();
        Prefs::Reset();
        LogOutput::SetEchoToStderr(false);
        LogOutput::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LevelTestState() {
        LogOutput::Reset();
        ChunkTables::Reset();
        Prefs::Reset();
    }
    std::vector<std::string> lines;
};
