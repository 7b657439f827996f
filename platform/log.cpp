/*
 * Sends log lines to up to three places: standard error, a file and a sink function, as set in one
 * shared state. Log and LogDebug format their text in WriteFormatted, LogLine takes it ready made,
 * and all of them end in WriteLine. The caller decides on the echo to standard error, so debug
 * lines can stay off the console and still reach the file and the sink.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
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

// Writes the line of prefix + format and args: in a buffer on the stack when it fits, so a
// line costs no heap memory.
void WriteFormatted(const char* prefix, const char* format, va_list args, bool echo) {
    char buffer[512];
    const size_t start = std::strlen(prefix);
    std::memcpy(buffer, prefix, start);
    // vsnprintf uses up the argument list it is given, so the first try works on a copy and args
    // stays fresh for a second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer + start, sizeof buffer - start, format, copy);
    va_end(copy);
    if (length < 0) {
        WriteLine(std::string(prefix) + "(unformattable log line)", echo);
        return;
    }
    // length leaves out the closing zero, hence the strict comparison: after the 7 characters of
    // "debug: ", 504 more make 511 and fit, while 505 go to the heap.
    if (start + size_t(length) < sizeof buffer) {
        WriteLine(std::string_view(buffer, start + size_t(length)), echo);
        return;
    }
    std::vector<char> longer(start + size_t(length) + 1);
    std::memcpy(longer.data(), prefix, start);
    std::vsnprintf(longer.data() + start, longer.size() - start, format, args);
    WriteLine(std::string_view(longer.data(), start + size_t(length)), echo);
}

}  // namespace

void LogLine(std::string_view line) { WriteLine(line, State().echo); }

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteFormatted("", format, args, State().echo);
    va_end(args);
}

void LogDebug(const char* format, ...) {
    // Debug lines need both switches to reach standard error; the file and the sink get them
    // regardless.
    const bool echo = State().echo && State().debugEcho;
    if (!LogOutput::DebugLinesWritten()) return;  // read nowhere: not even formatted
    va_list args;
    va_start(args, format);
    WriteFormatted("debug: ", format, args, echo);
    va_end(args);
}

bool LogOutput::DebugLinesWritten() {
    const LogState& state = State();
    return state.file || state.sink || (state.echo && state.debugEcho);
}

bool LogOutput::OpenFile(const std::string& path) {
    // Closing comes first, since the open file may be the very one about to be renamed.
    CloseFile();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        // Keeps one earlier log: game.log becomes game.log.1 and replaces an older one. The error
        // code keeps a failed rename from throwing, and logging then goes on to the fopen below.
        std::filesystem::rename(path, path + ".1", error);
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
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
    // An empty path thus tells callers of FilePath that no file is open.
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
