#pragma once
// ChildProcess: another program run beside the game (the level tools, for a proof in the
// background), its standard output and error read as they come without ever blocking a
// frame, and ended on request. Not available in a browser page (Start says so).

#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // ends a program still running

    // Starts argv[0] (a path) with the arguments; false with why.
    bool Start(const std::vector<std::string>& argv, std::string& why);
    // Whether it still runs (reaps it once it has ended).
    bool Running();
    // Its exit status once ended: the code, or 128 + the signal; -1 while it runs.
    int ExitStatus() const { return status; }
    // What it wrote since the last call (output and errors together).
    std::string TakeOutput();
    // Ends it now (the cancel key); it counts as ended with 128 + SIGKILL.
    void Kill();

private:
    // Unused in a browser page, where no program starts.
    [[maybe_unused]] int pid = -1;
    [[maybe_unused]] int pipeFd = -1;
    int status = -1;
};
