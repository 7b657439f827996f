// Animated PNG clips: every frame comes back as it went in, at the pace asked, and a clip
// that cannot be finished leaves no file.

#include "platform/apng_writer.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A chunk without its length and checksum, which ChunksOf reads past.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// PNG stores numbers with the high byte first: 0, 0, 1, 2 gives 258. The casts come before the
// shifts because a byte of 128 or more, shifted by 24, would not fit in a signed int.
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Walks the file after its 8-byte signature. A chunk takes 12 bytes besides its data: 4 of length,
// 4 of type and 4 of checksum. A file that can't be opened gives an empty list.
std::vector<Chunk> ChunksOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = Get32(&bytes[at]);
        chunks.push_back({std::string(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8),
                          {bytes.begin() + long(at) + 8, bytes.begin() + long(at) + 8 + length}});
        at += 12 + length;
    }
    return chunks;
}

// The reverse of Get32: 258 goes out as 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One frame's image data as a still PNG (stb checks no CRC), decoded to RGBA.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& header, const std::vector<uint8_t>& image) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto chunk = [&png](const char* type, const std::vector<uint8_t>& data) {
        Put32(png, uint32_t(data.size()));
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        Put32(png, 0);
    };
    // The clip's own header is reused, so each frame is decoded with the size and pixel format the
    // writer declared.
    chunk("IHDR", header);
    chunk("IDAT", image);
    chunk("IEND", {});
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    std::vector<uint8_t> rgba;
    // Data that doesn't decode gives an empty result, which then differs from the frame expected.
    if (pixels) rgba.assign(pixels, pixels + w * h * 4);
    stbi_image_free(pixels);
    return rgba;
}

// The process id in the name keeps runs side by side from sharing a file. Removing it afterwards
// is no error when the test left none.
class ApngWriterTest : public ::testing::Test {
protected:
    fs::path file = fs::temp_directory_path() / ("dipflux_clip_" + std::to_string(::getpid()) + ".png");
    void TearDown() override { fs::remove(file); }
};

TEST_F(ApngWriterTest, EveryFrameComesBackAsWrittenInOrderAtItsPace) {
    constexpr int W = 5, H = 3, FRAMES = 4;
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < FRAMES; ++f) {
        std::vector<uint8_t> rgba(W * H * 4);
        // The values wrap at 256. Each frame is shifted by 40 from the one before, so the first
        // byte runs 0, 40, 80, 120 and two swapped frames would not match.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + f * 40);
        frames.push_back(rgba);
    }
    {
        ApngWriter clip;
        ASSERT_TRUE(clip.Open(file.string(), W, H, 1, 30));
        for (const auto& frame : frames) ASSERT_TRUE(clip.AddFrame(W, H, frame));
        ASSERT_TRUE(clip.Close());
    }
    const std::vector<Chunk> chunks = ChunksOf(file);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks[1].type, "acTL") << "the animation is announced before the first image";
    EXPECT_EQ(Get32(chunks[1].data.data()), uint32_t(FRAMES));
    EXPECT_EQ(chunks.back().type, "IEND");
    std::vector<std::vector<uint8_t>> images;
    // The frame controls and the later image chunks share one numbering, while IDAT carries no
    // number. With one data chunk a frame it runs: control 0, IDAT, control 1, data 2, control 3,
    // data 4.
    uint32_t sequence = 0;
    for (const Chunk& c : chunks) {
        if (c.type == "fcTL") {
            ASSERT_EQ(c.data.size(), 26u);
            EXPECT_EQ(Get32(&c.data[0]), sequence++);
            EXPECT_EQ(Get32(&c.data[4]), uint32_t(W));
            EXPECT_EQ(Get32(&c.data[8]), uint32_t(H));
            // The delay is a fraction of a second in two 16-bit numbers, the numerator first.
            EXPECT_EQ(c.data[20] << 8 | c.data[21], 1) << "one frame update";
            EXPECT_EQ(c.data[22] << 8 | c.data[23], 30) << "of 1/30 s";
        } else if (c.type == "IDAT") {
            images.push_back(c.data);
        } else if (c.type == "fdAT") {
            EXPECT_EQ(Get32(&c.data[0]), sequence++);
            // After its 4-byte sequence number, an fdAT chunk holds the same kind of data as IDAT,
            // so both can go through Decode.
            images.emplace_back(c.data.begin() + 4, c.data.end());
        }
    }
    // This also requires each frame's data to be in a single chunk, since every data chunk was
    // counted as an image.
    ASSERT_EQ(images.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) EXPECT_EQ(Decode(chunks.front().data, images[f]), frames[f]) << f;
}

TEST_F(ApngWriterTest, AClipThatCannotBeFinishedLeavesNoFile) {
    // Each buffer is the right length for its own size, 64 and 256 bytes, so the second is refused
    // for the changed size and not for a wrong byte count.
    const std::vector<uint8_t> small(4 * 4 * 4, 9), large(8 * 8 * 4, 9);
    {
        ApngWriter clip;
        ASSERT_TRUE(clip.Open(file.string(), 4, 4, 1, 30));
        EXPECT_FALSE(clip.Close()) << "no frame";
    }
    EXPECT_FALSE(fs::exists(file));
    {
        ApngWriter clip;
        ASSERT_TRUE(clip.Open(file.string(), 4, 4, 1, 30));
        ASSERT_TRUE(clip.AddFrame(4, 4, small));
        EXPECT_FALSE(clip.AddFrame(8, 8, large)) << "the window changed size";
        // One refused frame spoils the whole clip, even though the first one was accepted.
        EXPECT_FALSE(clip.Close());
    }
    EXPECT_FALSE(fs::exists(file));
    {
        ApngWriter clip;
        ASSERT_TRUE(clip.Open(file.string(), 4, 4, 1, 30));
        ASSERT_TRUE(clip.AddFrame(4, 4, small));
    }  // never closed: the run was cut short
    EXPECT_FALSE(fs::exists(file));
    ApngWriter clip;
    // The writer doesn't create missing folders, so opening fails at once.
    EXPECT_FALSE(clip.Open((fs::temp_directory_path() / "no such folder" / "c.png").string(), 4, 4, 1, 30));
}

}  // namespace
