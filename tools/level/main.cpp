// dipflux-level: the level authors' checker and dumper (see level_tool.h).

#include <iostream>

#include "tools/level/level_tool.h"

int main(int argc, char** argv) {
    return RunLevelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
