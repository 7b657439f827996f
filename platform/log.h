#pragma once
// One log for the whole game: plain text lines to standard error and, once a file is
// opened, to the log file as well. Lines are written exactly as given, with no prefix,
// so the lines the game quotes can be searched for as they stand.

#include <functional>
#include <string>
#include <string_view>

// Writes one line (printf-style format, no trailing newline needed).
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one line as it stands.
void LogLine(std::string_view line);

// A debug line, "debug: " + the text: to the log file and the sink always, to standard
// error only with SetDebugToStderr (--verbose), so a player's terminal stays quiet. Lines
// (these and Log's) up to 511 bytes are formatted without heap memory.
void LogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

class LogOutput {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Opens the log file; an existing file is kept as path + ".1" first. False when the
    // file cannot be written (the log then goes to standard error only, said once there).
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static const std::string& FilePath();  // empty when no file is open

    static void SetEchoToStderr(bool echo);  // on by default
    static void SetDebugToStderr(bool echo);  // off by default
    // Whether a debug line now reaches anything (a file, the sink or standard error); a
    // line that reaches nothing is not formatted, and callers may skip building its text.
    static bool DebugLinesWritten();
    // Receives every line besides the other outputs; tests capture the log with it.
    static void SetSink(Sink sink);
    static void Reset();  // start-of-process state: no file, no sink, echo on
};
