#pragma once
// Screenshots asked for during play: the next drawn frame (a headless run draws it too) is
// written, the whole window at its size as shown, to FOLDER/PREFIXWxH_N.png with the first
// N at or above the process's count whose file does not exist yet, so nothing is
// overwritten. The file written (or the failure) is said in the log.

#include <string>
#include <vector>

class ScreenCapture {
public:
    // Asks for a capture of the next drawn frame into folder with the file prefix.
    static void Request(const std::string& folder, const std::string& prefix);
    static bool Pending() { return state.pending; }
    // The name for a picture of w x h pixels: the first free number from the count on.
    static std::string NextPath(int w, int h);
    // Called by the engine with the window's picture (scale 1; a larger whole factor
    // repeats each pixel); writes the pending capture, returns the path written (empty on
    // failure, logged; the request is dropped either way).
    static std::string Write(int viewWidth, int viewHeight, const std::vector<unsigned char>& rgba, int scale);
    static int Count() { return state.count; }
    // The last file written and how many have been written in this process.
    static const std::string& LastWritten() { return state.lastWritten; }
    static int WrittenCount() { return state.written; }

    static void Reset();

private:
    // One per process: the numbering runs on across scenes.
    struct State {
        bool pending = false;
        std::string folder, prefix;
        int count = 0;
        std::string lastWritten;
        int written = 0;
    };
    static State state;
};
