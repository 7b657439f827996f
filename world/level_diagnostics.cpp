/*
 * Stores level messages in arrival order and turns them into output lines. The error counter moves
 * together with the list in each method that changes it, so HasErrors need not scan; warnings are
 * stored but not counted.
 */
#include "world/level_diagnostics.h"

namespace {
constexpr size_t QUOTE_LIMIT = 40;
}

std::string LevelDiagnostic::Format() const {
    return file + ":" + std::to_string(line) + (IsError() ? ": error: " : ": warning: ") + text;
}

void LevelDiagnostics::Error(const std::string& file, int line, std::string text) {
    items.push_back({LevelDiagnostic::Severity::ERROR, file, line, std::move(text)});
    ++errors;
}

void LevelDiagnostics::Warning(const std::string& file, int line, std::string text) {
    items.push_back({LevelDiagnostic::Severity::WARNING, file, line, std::move(text)});
}

void LevelDiagnostics::Append(const LevelDiagnostics& other) {
    items.insert(items.end(), other.items.begin(), other.items.end());
    errors += other.errors;
}

void LevelDiagnostics::Clear() {
    items.clear();
    errors = 0;
}

std::string LevelDiagnostics::Quote(const std::string& text) {
    std::string shown;
    for (char c : text.substr(0, QUOTE_LIMIT)) {
        // Line breaks and tabs become spaces so the quoted piece stays on one line.
        shown += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    // A 50-character text shows its first 40, then its full length of 50.
    if (text.size() > QUOTE_LIMIT) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return "\"" + shown + "\"";
}
