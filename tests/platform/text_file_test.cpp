// Reading a text file whole: every byte of files of any size, the size bound, the kinds of
// file that are refused.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_folder.h"

namespace {

namespace fs = std::filesystem;

struct TextFileTest : ::testing::Test {
    void SetUp() override {
        folder = fs::temp_directory_path() / ("dipflux-text-file-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path folder;
};

TEST_F(TextFileTest, EveryByteOfAFileComesBackWithItsSize) {
    // Around the sizes where one read call stops: empty, a byte, a page and either side.
    for (const size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(300000)}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char('a' + i % 23 + (i % 97 == 0 ? 100 : 0));
        const std::string path = Write("f" + std::to_string(size), bytes);
        FileInfo info;
        const std::optional<std::string> text = ReadTextFile(path, &info);
        ASSERT_TRUE(text.has_value()) << size;
        EXPECT_EQ(*text, bytes) << size;
        EXPECT_EQ(info.size, size);
    }
}

TEST_F(TextFileTest, AFileLargerThanTheBoundIsNotRead) {
    const std::string path = Write("bounded", std::string(100, 'x'));
    const struct {
        uint64_t maxBytes;
        bool read;
    } cases[] = {{100, true}, {101, true}, {99, false}, {0, false}};
    for (const auto& c : cases) {
        FileInfo info;
        const std::optional<std::string> text = ReadTextFile(path, &info, c.maxBytes);
        EXPECT_EQ(text.has_value(), c.read) << c.maxBytes;
        if (text) {
            EXPECT_EQ(*text, std::string(100, 'x'));
        }
        EXPECT_EQ(info.size, 100u) << "the size is told either way";
    }
}

TEST_F(TextFileTest, MissingFilesFoldersAndPipesGiveNothing) {
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {(folder / "missing").string(), folder.string(), pipe}) {
        EXPECT_FALSE(ReadTextFile(path).has_value()) << path;  // a pipe with no writer never blocks
    }
}

}  // namespace
