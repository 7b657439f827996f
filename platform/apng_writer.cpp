/*
 * Builds an animated PNG by having stb encode each frame as a still PNG, taking that apart and
 * writing its image data again inside animation chunks. Open starts the file, AddFrame appends one
 * frame, and Close ends it and goes back to fill in the frame count, which is not known before. A
 * non-null file means a clip is being written. A failure in AddFrame or Close closes and deletes
 * the file, and AddFrame then returns false until Open starts another clip.
 */
#include "platform/apng_writer.h"

#include <stb_image_write.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/log.h"

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Runs CRC-32 without its final inversion, so callers XOR the result with 0xffffffff before
// storing it. The table is built once, on the first call, with one entry per byte value.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> TABLE = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    for (size_t i = 0; i < size; ++i) crc = TABLE[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// PNG numbers are big-endian: 0x01020304 is stored as 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
// The casts come before the shifts because a byte of 0x80 or more, shifted by 24, does not fit in
// a signed int.
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Callback for stb, with the byte vector as context; adding at the end keeps the pieces in order
// however many calls stb makes.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// The image data of one PNG that stb wrote: its IHDR's data and its IDAT data joined.
bool SplitPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& header, std::vector<uint8_t>& image) {
    if (png.size() < 8 || std::memcmp(png.data(), SIGNATURE, 8) != 0) return false;
    size_t at = 8;
    // A chunk takes at least 12 bytes (length, type and CRC). The condition also keeps the
    // subtraction below from wrapping around.
    while (at + 12 <= png.size()) {
        const uint32_t length = Get32(&png[at]);
        if (length > png.size() - at - 12) return false;
        const uint8_t* type = &png[at + 4];
        const uint8_t* data = &png[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) header.assign(data, data + length);
        else if (std::memcmp(type, "IDAT", 4) == 0) image.insert(image.end(), data, data + length);
        at += 12 + length;
    }
    return !header.empty() && !image.empty();
}

}  // namespace

ApngWriter::~ApngWriter() {
    if (file) Drop("was not finished");
}

bool ApngWriter::Open(const std::string& to, int w, int h, uint16_t num, uint16_t den) {
    // Drop logs and deletes by path, so it has to run before path is overwritten.
    if (file) Drop("was replaced by another clip");
    path = to;
    width = w;
    height = h;
    delayNum = num;
    delayDen = den ? den : 1;
    frames = 0;
    sequence = 0;
    if (w <= 0 || h <= 0) {
        Log("clip '%s' has no picture size", path.c_str());
        return false;
    }
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log("clip '%s' cannot be written (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool ApngWriter::WriteChunk(const char type[4], const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk;
    Put32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The length counts the data alone, but the CRC covers type and data, so it starts 4 bytes in.
    Put32(chunk, Crc(chunk.data() + 4, chunk.size() - 4) ^ 0xffffffffu);
    return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

bool ApngWriter::AddFrame(int w, int h, const std::vector<uint8_t>& rgba) {
    if (!file) return false;
    if (w != width || h != height || rgba.size() < size_t(w) * size_t(h) * 4) {
        Drop("got a frame of another size");
        return false;
    }
    std::vector<uint8_t> png, header, image;
    if (!stbi_write_png_to_func(Append, &png, w, h, 4, rgba.data(), w * 4) || !SplitPng(png, header, image)) {
        Drop("cannot be encoded");
        return false;
    }
    bool written = true;
    // One IHDR serves the whole clip, since every frame has the same size and is encoded with four
    // channels.
    if (frames == 0) {
        written = std::fwrite(SIGNATURE, 1, 8, file) == 8 && WriteChunk("IHDR", header);
        // After the 8-byte signature and the 25-byte IHDR chunk ftell gives 33, so the count sits
        // at 41.
        framesCountAt = std::ftell(file) + 8;  // after acTL's length and type
        std::vector<uint8_t> animation;
        Put32(animation, 0);  // the frame count, written at Close
        Put32(animation, 0);  // plays: for ever
        written = written && WriteChunk("acTL", animation);
    }
    std::vector<uint8_t> control;
    // fcTL and fdAT share one numbering without gaps: frame 0 takes 0 (its IDAT has no number),
    // frame 1 takes 1 and 2, frame 2 takes 3 and 4.
    Put32(control, sequence++);
    Put32(control, uint32_t(w));
    Put32(control, uint32_t(h));
    Put32(control, 0);
    Put32(control, 0);
    Put16(control, delayNum);
    Put16(control, delayDen);
    control.push_back(0);  // dispose: none
    control.push_back(0);  // blend: source (every frame is whole)
    written = written && WriteChunk("fcTL", control);
    if (frames == 0) {
        written = written && WriteChunk("IDAT", image);
    } else {
        std::vector<uint8_t> data;
        Put32(data, sequence++);
        data.insert(data.end(), image.begin(), image.end());
        written = written && WriteChunk("fdAT", data);
    }
    if (!written) {
        Drop("cannot be written");
        return false;
    }
    ++frames;
    return true;
}

bool ApngWriter::Close() {
    if (!file) return false;
    if (frames == 0) {
        Drop("has no frame");
        return false;
    }
    bool written = WriteChunk("IEND", {});
    // The count, the plays and a new CRC are 12 bytes that exactly cover those written with the
    // first frame; the CRC must change with the count or readers reject the chunk.
    std::vector<uint8_t> animation;
    Put32(animation, uint32_t(frames));
    Put32(animation, 0);
    std::vector<uint8_t> crcd = {'a', 'c', 'T', 'L'};
    crcd.insert(crcd.end(), animation.begin(), animation.end());
    Put32(animation, Crc(crcd.data(), crcd.size()) ^ 0xffffffffu);
    written = written && std::fseek(file, framesCountAt, SEEK_SET) == 0 &&
              std::fwrite(animation.data(), 1, animation.size(), file) == animation.size() && std::fflush(file) == 0;
    // fclose gives up the stream even when it fails, so file is cleared before the result is
    // judged; otherwise the destructor would close it again.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!written || !closed) {
        Log("clip '%s' cannot be written (%s)", path.c_str(), std::strerror(errno));
        std::error_code error;
        std::filesystem::remove(path, error);
        return false;
    }
    return true;
}

// Needs an open file. It is closed before it is deleted, as Windows can refuse to remove an open
// one, and the error_code form of remove reports failure without throwing, which matters in the
// destructor.
void ApngWriter::Drop(const char* why) {
    Log("clip '%s' %s; no clip written", path.c_str(), why);
    std::fclose(file);
    file = nullptr;
    std::error_code error;
    std::filesystem::remove(path, error);
}
