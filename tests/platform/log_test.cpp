/*
 * Runs the log through a real file and through a sink. LogOutput is static state, so both tests
 * reset it at the start and at the end.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogTest, LinesGoToTheFileAsTheyStandAndThePreviousRunIsKept) {
    // The process id keeps test programs running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dipflux-log-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "dipflux.log").string();
    LogOutput::Reset();
    LogOutput::SetEchoToStderr(false);

    ASSERT_TRUE(LogOutput::OpenFile(path));
    Log("couldn't load checkpoint from chunk: %s", "c9");
    LogOutput::CloseFile();
    // Opening the same path again moves the earlier file to ".1" before the new one starts empty.
    ASSERT_TRUE(LogOutput::OpenFile(path));
    LogLine("second run");
    LogOutput::CloseFile();

    EXPECT_EQ(ReadFile(path + ".1"), "couldn't load checkpoint from chunk: c9\n");
    EXPECT_EQ(ReadFile(path), "second run\n");
    LogOutput::Reset();
    fs::remove_all(folder);
}

TEST(LogTest, UnwritableFileFallsBackToTheOtherOutputs) {
    LogOutput::Reset();
    LogOutput::SetEchoToStderr(false);
    std::vector<std::string> lines;
    LogOutput::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    // No folder can be created under /proc, so the open fails whatever the user's rights.
    EXPECT_FALSE(LogOutput::OpenFile("/proc/dipflux-no-such-folder/dipflux.log"));
    Log("%d%%", 50);
    // One line reports the failed open, and the other is the message logged after it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("cannot write the log file"), std::string::npos);
    EXPECT_EQ(lines[1], "50%");
    LogOutput::Reset();
}

}  // namespace
