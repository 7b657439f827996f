/*
 * Turns a sound file into interleaved 16-bit frames on demand. Open probes the file, then uses its
 * first four bytes to choose between a reader that converts raw samples itself and one that hands
 * the work to stb_vorbis. Both copy the probed info on construction, and Read needs its channel
 * count to turn frames into samples. Each reader keeps its own place, so successive Reads continue
 * until Seek moves it.
 */
#include "platform/audio_stream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

class WavReader : public ClipReader {
public:
    WavReader(std::ifstream file, const ClipInfo& clip, size_t dataStart, int bits)
        : file(std::move(file)), dataStart(dataStart), bytesPerSample(size_t(bits / 8)) {
        // Must come before Seek, which clamps and computes its offset from info.
        info = clip;
        Seek(0);
    }
    size_t Read(int16_t* out, size_t frames) override {
        // Stops at the last sound frame, so bytes stored after the sample data are not played.
        // position stays within info.frames, so the subtraction cannot wrap.
        frames = std::min(frames, info.frames - position);
        const size_t samples = frames * size_t(info.channels);
        bytes.resize(samples * bytesPerSample);
        file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        // Division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames.
        const size_t got = size_t(std::max<std::streamsize>(file.gcount(), 0)) / (bytesPerSample * size_t(info.channels));
        const size_t count = got * size_t(info.channels);
        for (size_t i = 0; i < count; ++i) {
            // 16-bit samples are little-endian: bytes 0x34, 0x12 give 0x1234. 8-bit ones are
            // unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            out[i] = bytesPerSample == 2 ? int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)))
                                         : int16_t((int(bytes[i]) - 128) * 256);
        }
        position += got;
        if (got < frames) file.clear();  // a file cut short: the clip ends here this round
        return got;
    }
    void Seek(size_t frame) override {
        position = std::min(frame, info.frames);
        file.clear();
        file.seekg(std::streamoff(dataStart + position * bytesPerSample * size_t(info.channels)));
    }

private:
    std::ifstream file;
    size_t dataStart;
    size_t bytesPerSample;
    size_t position = 0;
    std::vector<unsigned char> bytes;
};

class OggReader : public ClipReader {
public:
    // Takes ownership of the handle; the destructor closes it.
    OggReader(stb_vorbis* vorbis, const ClipInfo& clip) : vorbis(vorbis) { info = clip; }
    ~OggReader() override { stb_vorbis_close(vorbis); }
    size_t Read(int16_t* out, size_t frames) override {
        size_t done = 0;
        while (done < frames) {
            // The length argument counts shorts over all channels, but the result counts frames.
            // Capping a request at 1 << 20 frames keeps the product within int.
            const int n = stb_vorbis_get_samples_short_interleaved(
                vorbis, info.channels, out + done * size_t(info.channels),
                int(std::min<size_t>(frames - done, 1 << 20) * size_t(info.channels)));
            if (n <= 0) break;
            done += size_t(n);
        }
        return done;
    }
    void Seek(size_t frame) override {
        if (frame == 0) stb_vorbis_seek_start(vorbis);
        else stb_vorbis_seek(vorbis, unsigned(std::min(frame, info.frames)));
    }

private:
    stb_vorbis* vorbis;
};

}  // namespace

std::unique_ptr<ClipReader> ClipReader::Open(const std::string& path, std::string* error) {
    std::optional<ClipInfo> info = ProbeClipFile(path, error);
    if (!info) return nullptr;
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    if (std::memcmp(magic, "OggS", 4) == 0) {
        int failure = 0;
        stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &failure, nullptr);
        if (!vorbis) {
            if (error) *error = "not a readable Ogg Vorbis stream";
            return nullptr;
        }
        return std::make_unique<OggReader>(vorbis, *info);
    }
    // The stream has already moved past the magic; the constructor's Seek puts it at dataStart.
    return std::make_unique<WavReader>(std::move(file), *info, info->dataStart, info->bits);
}
