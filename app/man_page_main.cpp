// dipflux-man-page FILE: writes the manual page dipflux(6) at build time, from the option
// table that --help prints, so the two never disagree.

#include <cstdio>
#include <fstream>

#include "app/command_line.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dipflux-man-page FILE\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << ManPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "dipflux-man-page: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
