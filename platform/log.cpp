/*
 * Formats log lines and hands each one to up to three outputs: standard error, a file and a
 * callback. Log and LogDebug build a string and meet in WriteLine, which reads the shared LogState
 * to pick the outputs. The echo switches affect standard error alone.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    bool echo = true;
    bool debugEcho = false;
    LogOutput::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace {

void WriteLine(std::string_view line, bool echo) {
    LogState& state = State();
    if (echo) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    }
    if (state.file) {
        std::fprintf(state.file, "%.*s\n", int(line.size()), line.data());
        std::fflush(state.file);  // a crash must not lose the lines that explain it
    }
    if (state.sink) {
        state.sink(line);
    }
}

// The formatted text of format and args.
std::string Format(const char* format, va_list args) {
    // Measuring uses up a va_list, so the first pass gets a copy and the second pass the original.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return "(unformattable log line)";
    // One more for the terminator: "abc" measures 3 and needs 4.
    std::vector<char> buffer(size_t(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), size_t(length));
}

}  // namespace

void LogLine(std::string_view line) { WriteLine(line, State().echo); }

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = Format(format, args);
    va_end(args);
    LogLine(line);
}

void LogDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = "debug: " + Format(format, args);
    va_end(args);
    WriteLine(line, State().echo && State().debugEcho);
}

bool LogOutput::OpenFile(const std::string& path) {
    // Closed before the renaming, so reopening the same path moves a finished file aside.
    CloseFile();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        // With an error code a failed rename does not throw, and opening goes on.
        std::filesystem::rename(path, path + ".1", error);
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        // No file is set at this point, so the line cannot reach one.
        Log("cannot write the log file %s; logging to standard error only", path.c_str());
        return false;
    }
    State().file = file;
    State().path = path;
    return true;
}

void LogOutput::CloseFile() {
    LogState& state = State();
    if (state.file) {
        std::fclose(state.file);
    }
    state.file = nullptr;
    state.path.clear();
}

const std::string& LogOutput::FilePath() { return State().path; }

void LogOutput::SetEchoToStderr(bool echo) { State().echo = echo; }

void LogOutput::SetDebugToStderr(bool echo) { State().debugEcho = echo; }

void LogOutput::SetSink(Sink sink) { State().sink = std::move(sink); }

void LogOutput::Reset() {
    CloseFile();
    State().echo = true;
    State().debugEcho = false;
    State().sink = nullptr;
}
