#pragma once
// Animated PNG files written one frame at a time (clips of a run): every frame whole, shown
// for the same time, looping. A player without APNG shows the first frame.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ApngWriter {
public:
    ApngWriter() = default;
    ApngWriter(const ApngWriter&) = delete;
    ApngWriter& operator=(const ApngWriter&) = delete;
    ~ApngWriter();  // an unclosed file is removed: no half clip is left

    // Starts path for frames of width x height pixels, each shown delayNum / delayDen
    // seconds. False, logged with the path, when it cannot be written.
    bool Open(const std::string& path, int width, int height, uint16_t delayNum, uint16_t delayDen);
    // Adds one RGBA8 frame, rows from the top. False, logged, when its size is not the
    // clip's or it cannot be written (the clip is then dropped).
    bool AddFrame(int width, int height, const std::vector<uint8_t>& rgba);
    // Ends the file with the number of frames added. False, logged, and the file removed
    // when no frame was added or it cannot be written.
    bool Close();
    int Frames() const { return frames; }
    bool IsOpen() const { return file != nullptr; }

private:
    bool WriteChunk(const char type[4], const std::vector<uint8_t>& data);
    void Drop(const char* why);
    std::FILE* file = nullptr;
    std::string path;
    int width = 0, height = 0;
    uint16_t delayNum = 1, delayDen = 30;
    int frames = 0;
    uint32_t sequence = 0;  // fcTL and fdAT numbers, in file order
    long framesCountAt = 0;  // where acTL's frame count sits in the file
};
