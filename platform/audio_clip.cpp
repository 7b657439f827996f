/*
 * Turns sound files into samples, or into their bare facts, and finds them by name. DecodeClipFile
 * reads a whole file and lets DecodeOgg or DecodeWav fill the clip, while ProbeClipFile tries to
 * get by with the head of the file. The first four bytes choose the decoder, not the extension:
 * "OggS" goes to stb_vorbis and the rest is parsed as WAV. Both WAV routes go through ParseWav, so
 * they agree on the accepted formats and on the number of frames.
 */
#include "platform/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t WAVE_FORMAT_PCM = 1;
// With this tag the real sample format sits in a sub-format GUID further into the chunk, so
// ParseWav looks there before it compares with PCM.
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_SAMPLE_RATE = 384000;

// Bytes are joined by hand, low byte first, so neither the machine's byte order nor alignment
// matters: the bytes 44 AC give 0xAC44, which is 44100.
uint16_t Read16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Returns false so that a parser can set the reason and leave in one statement; error may be null.
bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// Where a WAV file keeps its samples. `have` bytes of a file of `fileSize` are at hand;
// more is true when the chunk headers run past them (read the whole file then).
struct WavLayout {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    size_t dataStart = 0;
    size_t dataLength = 0;  // whole frames only
};

// RIFF/WAVE with a "fmt " chunk (PCM or extensible PCM, 8 or 16 bits) and a "data" chunk.
// A data chunk cut short by the end of the file keeps the whole frames that are there.
bool ParseWav(const unsigned char* data, size_t have, size_t fileSize, WavLayout& layout, std::string* error,
              bool& more) {
    // False with more set is not a verdict on the file: error stays untouched and the caller is to
    // parse again with all bytes at hand.
    more = false;
    if (have < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    bool haveFormat = false;
    size_t pos = 12;
    // Needs room for a full 8-byte chunk header, and pos grows by at least those 8 bytes each
    // turn, so the walk ends.
    while (pos + 8 <= fileSize) {
        if (pos + 8 > have) {
            more = true;
            return false;
        }
        const unsigned char* chunk = data + pos;
        const uint32_t chunkSize = Read32(chunk + 4);
        const size_t bodyStart = pos + 8;
        // Cannot wrap below zero, since the loop condition keeps bodyStart within fileSize.
        const size_t available = fileSize - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return Fail(error, "format chunk too short");
            if (bodyStart + std::min<size_t>(chunkSize, 40) > have) {
                more = true;
                return false;
            }
            const unsigned char* f = data + bodyStart;
            uint16_t format = Read16(f);
            if (format == WAVE_FORMAT_EXTENSIBLE && chunkSize >= 40 && available >= 40) {
                format = Read16(f + 24);  // the first two bytes of the sub-format GUID
            }
            if (format != WAVE_FORMAT_PCM) return Fail(error, "not PCM samples");
            layout.channels = Read16(f + 2);
            const uint32_t rate = Read32(f + 4);
            layout.bits = Read16(f + 14);
            if (layout.channels < 1 || layout.channels > MAX_CHANNELS) return Fail(error, "bad channel count");
            if (rate < 1 || rate > uint32_t(MAX_SAMPLE_RATE)) return Fail(error, "bad sample rate");
            if (layout.bits != 8 && layout.bits != 16) return Fail(error, "only 8 and 16 bits per sample are read");
            layout.sampleRate = int(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size below comes from the format chunk; without one it would be 0 and the
            // modulo would divide by zero.
            if (!haveFormat) return Fail(error, "data before the format chunk");
            const size_t frameBytes = size_t(layout.channels) * size_t(layout.bits / 8);
            size_t length = std::min<size_t>(chunkSize, available);
            // For 16-bit stereo a frame is 4 bytes, so of 1003 bytes the last 3 are dropped and
            // 1000 stay.
            length -= length % frameBytes;
            layout.dataStart = bodyStart;
            layout.dataLength = length;
            return true;
        }
        // Chunks are padded to an even size.
        const uint64_t next = uint64_t(bodyStart) + chunkSize + (chunkSize & 1u);
        // The sum is made in 64 bits, so a huge chunk size cannot wrap round to a place already
        // passed. A 5-byte chunk with its body at 20 leads to 20 + 5 + 1 = 26.
        if (next > fileSize) break;
        pos = size_t(next);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

bool DecodeWav(const std::string& bytes, DecodedClip& clip, std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    WavLayout layout;
    bool more = false;
    if (!ParseWav(data, bytes.size(), bytes.size(), layout, error, more)) return false;
    clip.channels = layout.channels;
    clip.sampleRate = layout.sampleRate;
    const unsigned char* s = data + layout.dataStart;
    const size_t count = layout.dataLength / size_t(layout.bits / 8);
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // 8-bit WAV samples are unsigned around 128, 16-bit ones are signed: the byte 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        clip.samples[i] = layout.bits == 16 ? int16_t(Read16(s + 2 * i)) : int16_t((int(s[i]) - 128) * 256);
    }
    return true;
}

// Reads at most limit bytes from the start, but sets fileSize to the full size, which ParseWav
// needs to know how far a chunk may reach. An empty file succeeds with an empty string.
std::optional<std::string> ReadBytes(std::ifstream& in, size_t limit, size_t& fileSize) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) return std::nullopt;
    fileSize = size_t(size);
    std::string bytes(std::min(fileSize, limit), '\0');
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return std::nullopt;
    return bytes;
}

bool DecodeOgg(const std::string& bytes, DecodedClip& clip, std::string* error) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                int(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || output == nullptr || channels < 1 || rate < 1) {
        // The samples were allocated by stb_vorbis with malloc, so both ways out release them with
        // free, which accepts null.
        std::free(output);
        return Fail(error, "not a readable Ogg Vorbis stream");
    }
    clip.channels = channels;
    clip.sampleRate = rate;
    // The decoder counts frames per channel, so 1000 stereo frames are 2000 values.
    clip.samples.assign(output, output + size_t(frames) * size_t(channels));
    std::free(output);
    return true;
}

}  // namespace

std::optional<DecodedClip> DecodeClipFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    size_t fileSize = 0;
    std::optional<std::string> bytes = in ? ReadBytes(in, SIZE_MAX, fileSize) : std::nullopt;
    if (!bytes) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    DecodedClip clip;
    const bool ogg = bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0;
    if (!(ogg ? DecodeOgg(*bytes, clip, error) : DecodeWav(*bytes, clip, error))) {
        return std::nullopt;
    }
    if (clip.samples.empty()) {
        Fail(error, "holds no samples");
        return std::nullopt;
    }
    return clip;
}

std::optional<ClipInfo> ProbeClipFile(const std::string& path, std::string* error) {
    // Chunk headers of a WAV file sit at its start; a file that hides them further in is
    // read whole.
    constexpr size_t HEAD_BYTES = 64 * 1024;
    std::ifstream in(path, std::ios::binary);
    size_t fileSize = 0;
    std::optional<std::string> head = in ? ReadBytes(in, HEAD_BYTES, fileSize) : std::nullopt;
    if (!head) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    ClipInfo info;
    if (head->size() >= 4 && std::memcmp(head->data(), "OggS", 4) == 0) {
        int failure = 0;
        // Opened by path and not from head, because the length is taken from the end of the
        // stream, which in a long file lies beyond the bytes read so far.
        stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &failure, nullptr);
        const unsigned frames = vorbis ? stb_vorbis_stream_length_in_samples(vorbis) : 0;
        if (vorbis) {
            const stb_vorbis_info v = stb_vorbis_get_info(vorbis);
            info.channels = v.channels;
            info.sampleRate = int(v.sample_rate);
            stb_vorbis_close(vorbis);
        }
        if (!vorbis || info.channels < 1 || info.sampleRate < 1) {
            Fail(error, "not a readable Ogg Vorbis stream");
            return std::nullopt;
        }
        info.frames = frames;
    } else {
        WavLayout layout;
        bool more = false;
        bool ok = ParseWav(reinterpret_cast<const unsigned char*>(head->data()), head->size(), fileSize, layout,
                           error, more);
        if (more) {
            // Resets the stream state, so the same open file can be measured and read again from
            // its start.
            in.clear();
            std::optional<std::string> whole = ReadBytes(in, SIZE_MAX, fileSize);
            if (!whole) {
                Fail(error, "cannot be read");
                return std::nullopt;
            }
            ok = ParseWav(reinterpret_cast<const unsigned char*>(whole->data()), whole->size(), fileSize, layout,
                          error, more);
        }
        if (!ok) return std::nullopt;
        info.channels = layout.channels;
        info.sampleRate = layout.sampleRate;
        // Divides evenly, as ParseWav cut the data to whole frames: 1000 bytes of 16-bit stereo
        // are 250 frames.
        info.frames = layout.dataLength / (size_t(layout.channels) * size_t(layout.bits / 8));
        info.dataStart = layout.dataStart;
        info.bits = layout.bits;
    }
    // A sound file with good headers and no samples fails here as it does in DecodeClipFile, so a
    // returned ClipInfo has at least one frame.
    if (info.frames == 0) {
        Fail(error, "holds no samples");
        return std::nullopt;
    }
    return info;
}

std::string FindClipFile(const std::string& name) {
    std::error_code ignored;
    for (const char* extension : {".ogg", ".wav"}) {
        std::string path = DataFolder::PathOf(name + extension);
        // The error_code form makes a path that cannot be examined count as absent instead of
        // throwing.
        if (fs::is_regular_file(path, ignored)) return path;
    }
    return {};
}

std::vector<std::string> ListClipNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(DataFolder::PathOf(folder), error);
    if (error) return names;
    // Looks at the direct entries only; folders inside this one are not entered.
    for (const fs::directory_entry& entry : it) {
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if ((extension == ".ogg" || extension == ".wav") && entry.is_regular_file(error)) {
            names.push_back(folder + "/" + file.stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    // jump.ogg and jump.wav both give the name "Audio/jump". The sort has put equal names side by
    // side, which unique needs to drop the second.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
