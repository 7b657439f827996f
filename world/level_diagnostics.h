#pragma once
// Errors and warnings about level data, each with the file and line it concerns. The
// reader collects them; the game logs them, the level tool prints them.

#include <string>
#include <vector>

struct LevelDiagnostic {
    enum class Severity { WARNING, ERROR };
    Severity severity = Severity::ERROR;
    std::string file;
    int line = 1;  // 1-based
    std::string text;

    bool IsError() const { return severity == Severity::ERROR; }
    std::string Format() const;  // "FILE:LINE: error: TEXT" or "...: warning: TEXT"
};

class LevelDiagnostics {
public:
    void Error(const std::string& file, int line, std::string text);
    void Warning(const std::string& file, int line, std::string text);
    void Append(const LevelDiagnostics& other);

    const std::vector<LevelDiagnostic>& All() const { return items; }
    int ErrorCount() const { return errors; }
    bool HasErrors() const { return errors > 0; }
    void Clear();

    // A piece of level text short enough for one message line: quoted, cut at 40 characters.
    static std::string Quote(const std::string& text);

private:
    std::vector<LevelDiagnostic> items;
    int errors = 0;
};
