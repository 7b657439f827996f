// The game's entry point: command line, log, preference store, random seed.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_start.h"

// A parse error goes to stderr with the usage text and exits with 2 before help or version is
// looked at, so a bad command line that also asks for help still fails.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dipflux: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts(VersionLine().c_str());
        return 0;
    }
    return RunGame(parsed.options);
}
