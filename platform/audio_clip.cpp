#include "platform/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_SAMPLE_RATE = 384000;

uint16_t Read16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// RIFF/WAVE with a "fmt " chunk (PCM or extensible PCM, 8 or 16 bits) and a "data" chunk.
// A data chunk cut short by the end of the file keeps the whole frames that are there.
bool DecodeWav(const std::string& bytes, DecodedClip& clip, std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    bool haveFormat = false;
    int bits = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const uint32_t chunkSize = Read32(chunk + 4);
        const size_t bodyStart = pos + 8;
        const size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return Fail(error, "format chunk too short");
            const unsigned char* f = data + bodyStart;
            uint16_t format = Read16(f);
            if (format == WAVE_FORMAT_EXTENSIBLE && chunkSize >= 40 && available >= 40) {
                format = Read16(f + 24);  // the first two bytes of the sub-format GUID
            }
            if (format != WAVE_FORMAT_PCM) return Fail(error, "not PCM samples");
            clip.channels = Read16(f + 2);
            const uint32_t rate = Read32(f + 4);
            bits = Read16(f + 14);
            if (clip.channels < 1 || clip.channels > MAX_CHANNELS) return Fail(error, "bad channel count");
            if (rate < 1 || rate > uint32_t(MAX_SAMPLE_RATE)) return Fail(error, "bad sample rate");
            if (bits != 8 && bits != 16) return Fail(error, "only 8 and 16 bits per sample are read");
            clip.sampleRate = int(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before the format chunk");
            const size_t frameBytes = size_t(clip.channels) * size_t(bits / 8);
            size_t length = std::min<size_t>(chunkSize, available);
            length -= length % frameBytes;
            const unsigned char* s = data + bodyStart;
            const size_t count = length / size_t(bits / 8);
            clip.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                clip.samples[i] = bits == 16 ? int16_t(Read16(s + 2 * i))
                                             : int16_t((int(s[i]) - 128) * 256);
            }
            return true;
        }
        // Chunks are padded to an even size.
        const uint64_t next = uint64_t(bodyStart) + chunkSize + (chunkSize & 1u);
        if (next > size) break;
        pos = size_t(next);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

bool DecodeOgg(const std::string& bytes, DecodedClip& clip, std::string* error) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                int(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || output == nullptr || channels < 1 || rate < 1) {
        std::free(output);
        return Fail(error, "not a readable Ogg Vorbis stream");
    }
    clip.channels = channels;
    clip.sampleRate = rate;
    clip.samples.assign(output, output + size_t(frames) * size_t(channels));
    std::free(output);
    return true;
}

}  // namespace

std::optional<DecodedClip> DecodeClipFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string bytes(size > 0 ? size_t(size) : 0, '\0');
    if (size < 0 || !in.read(bytes.data(), std::streamsize(bytes.size()))) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    DecodedClip clip;
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!(ogg ? DecodeOgg(bytes, clip, error) : DecodeWav(bytes, clip, error))) {
        return std::nullopt;
    }
    if (clip.samples.empty()) {
        Fail(error, "holds no samples");
        return std::nullopt;
    }
    return clip;
}

std::string FindClipFile(const std::string& name) {
    std::error_code ignored;
    for (const char* extension : {".ogg", ".wav"}) {
        std::string path = DataFolder::PathOf(name + extension);
        if (fs::is_regular_file(path, ignored)) return path;
    }
    return {};
}

std::vector<std::string> ListClipNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(DataFolder::PathOf(folder), error);
    if (error) return names;
    for (const fs::directory_entry& entry : it) {
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if ((extension == ".ogg" || extension == ".wav") && entry.is_regular_file(error)) {
            names.push_back(folder + "/" + file.stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
