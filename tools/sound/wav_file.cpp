/*
 * Builds the whole file in memory, a 44-byte header and then the samples as 16-bit integers, and
 * writes it in one go.
 */
#include "tools/sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/sound/synth.h"

namespace {
// Low byte first, as WAV requires on any machine: 0x1234 becomes 34 12.
void Put16(std::string& bytes, uint32_t v) {
    bytes.push_back(char(v & 0xFF));
    bytes.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& bytes, uint32_t v) {
    Put16(bytes, v & 0xFFFF);
    Put16(bytes, v >> 16);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels) {
    const uint32_t dataBytes = uint32_t(interleaved.size() * 2);
    std::string bytes = "RIFF";
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, uint32_t(channels));
    Put32(bytes, SAMPLE_RATE);
    Put32(bytes, uint32_t(SAMPLE_RATE * channels * 2));
    Put16(bytes, uint32_t(channels * 2));
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    bytes.reserve(bytes.size() + dataBytes);
    for (float s : interleaved) {
        // Scaling by 32767 keeps both signs equal, so -1 becomes -32767. The clamp keeps stray
        // values from wrapping round in the 16-bit cast.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, uint32_t(uint16_t(int16_t(v))));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
