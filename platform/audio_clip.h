#pragma once
// Decoding of sound files into 16-bit samples: WAV (PCM 8/16-bit, any channel count and
// rate) and OGG Vorbis (stb_vorbis). Shared by every audio back-end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    float Seconds() const {
        return sampleRate > 0 && channels > 0
                   ? float(samples.size()) / float(channels) / float(sampleRate)
                   : 0.0f;
    }
};

// Decodes a file; nullopt with the reason in error when it is not a sound we can read.
std::optional<DecodedClip> DecodeClipFile(const std::string& path, std::string* error = nullptr);

// What a sound file holds, read from its headers only (no samples decoded): for a back-end
// that needs only the length. Fails with the same reasons as DecodeClipFile for a file
// whose headers are broken.
struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    size_t frames = 0;
    size_t dataStart = 0;  // WAV: where the samples start in the file, and their size
    int bits = 16;
    float Seconds() const { return sampleRate > 0 ? float(double(frames) / double(sampleRate)) : 0.0f; }
};
std::optional<ClipInfo> ProbeClipFile(const std::string& path, std::string* error = nullptr);

// The file of a clip name under the data folder: "Audio/jump" finds Audio/jump.ogg, then
// Audio/jump.wav. Empty when neither exists.
std::string FindClipFile(const std::string& name);

// Every clip name in a folder of the data folder ("Audio" gives "Audio/jump", ...): one per
// .ogg or .wav file stem, sorted. Empty when the folder does not exist.
std::vector<std::string> ListClipNames(const std::string& folder);
