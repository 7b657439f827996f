/*
 * Makes a temporary folder the data folder of the whole process for as long as the object lives,
 * then resets that setting and deletes the files. Clips are computed as samples, packed into WAV
 * bytes and written below the root, so add a clip before the tested code looks for it. The setting
 * is shared: a second folder made meanwhile takes over, and destroying either one resets it.
 */
#pragma once
// A throw-away data folder with small WAV clips, so tests run on clips made for them.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data_folder.h"

class ClipFolder {
public:
    explicit ClipFolder(const std::string& tag) {
        // The tag separates tests within a process and the process id separates runs side by side.
        root = std::filesystem::temp_directory_path() /
               ("dipflux-audio-" + tag + "-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Audio");
        DataFolder::Set(root.string());
    }
    ~ClipFolder() {
        DataFolder::Reset();
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Audio/NAME.wav: a 16-bit triangle tone of the given length (mono or stereo, 44100 Hz).
    void AddWav(const std::string& name, float seconds, int channels = 1, float amplitude = 0.5f) {
        const int frames = int(seconds * 44100);
        const int peak = int(amplitude * 32767);
        std::vector<int16_t> samples(size_t(frames) * size_t(channels));
        for (int i = 0; i < frames; ++i) {
            const int phase = i % 100;  // 441 Hz
            // Rises from -peak at phase 0 through 0 at 25 to +peak at 50, then falls again.
            const int16_t s = int16_t((phase < 50 ? phase - 25 : 75 - phase) * peak / 25);
            for (int c = 0; c < channels; ++c) samples[size_t(i * channels + c)] = s;
        }
        WriteFile("Audio/" + name + ".wav", WavBytes(samples, channels, 44100, 16));
    }

    // Only Audio exists below the root; a path in another folder fails to open and writes nothing.
    void WriteFile(const std::string& relative, const std::string& bytes) {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    static std::string WavBytes(const std::vector<int16_t>& samples, int channels, int rate, int bits) {
        std::string data;
        for (int16_t s : samples) {
            if (bits == 8) {
                // 8-bit WAV is unsigned: 32767 becomes 127 + 128 = 255.
                data.push_back(char(uint8_t((s >> 8) + 128)));
            } else {
                data.push_back(char(s & 0xFF));
                data.push_back(char((s >> 8) & 0xFF));
            }
        }
        std::string out = "RIFF";
        // 36 is "WAVE" (4), the format chunk (24) and the data header (8).
        Put32(out, uint32_t(36 + data.size()));
        out += "WAVEfmt ";
        Put32(out, 16);
        Put16(out, 1);
        Put16(out, uint16_t(channels));
        Put32(out, uint32_t(rate));
        Put32(out, uint32_t(rate * channels * bits / 8));
        Put16(out, uint16_t(channels * bits / 8));
        Put16(out, uint16_t(bits));
        out += "data";
        Put32(out, uint32_t(data.size()));
        return out + data;
    }

    std::string Path(const std::string& relative) const { return (root / relative).string(); }

private:
    static void Put16(std::string& s, uint16_t v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char(v >> 8));
    }
    static void Put32(std::string& s, uint32_t v) {
        Put16(s, uint16_t(v & 0xFFFF));
        Put16(s, uint16_t(v >> 16));
    }
    std::filesystem::path root;
};
