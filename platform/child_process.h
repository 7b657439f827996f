#pragma once
// Running another program and reading what it prints (the game proving a replay with a
// headless run of itself). Not in a browser page, which has no processes.

#include <optional>
#include <string>
#include <vector>

struct ChildResult {
    int status = -1;     // the exit status; -1 when it did not exit normally
    std::string output;  // its standard output, cut at maxBytes
};

// Runs args[0] (a path) with args, its standard error and input sent nowhere, and waits.
// nullopt, logged, when it cannot be started.
std::optional<ChildResult> RunChild(const std::vector<std::string>& args, size_t maxBytes = 1 << 20);
