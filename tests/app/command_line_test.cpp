/*
 * Feeds argument lists to ParseCommandLine and checks the error text and the options it hands
 * back, with no engine started. An empty error means the line was accepted, so the accepting tests
 * check it as well as the options. The last test searches the usage text for the options'
 * spellings.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ReadsOptionsAndValues) {
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--headless", "--frames", "900", "--seed", "4294967295", "--screenshot-at", "80",
         "shot.png", "--prefs", "p.sqlite", "--scene", "Main", "--scale", "3", "--levels", "lv"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 900);
    // 4294967295 is the largest 32-bit unsigned value and must come through whole; the next number
    // up is refused in the test below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.screenshotFrame, 80);
    EXPECT_EQ(o.screenshotFile, "shot.png");
    EXPECT_EQ(o.prefsFile, "p.sqlite");
    EXPECT_EQ(o.scene, "Main");
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.levelsDir, "lv");
    // With no arguments the seed stays empty, so a caller can tell "not given" from a seed of 0.
    EXPECT_FALSE(ParseCommandLine({}).options.seed.has_value());
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The messages are compared whole, so rewording one breaks its case. A bad value is quoted
    // with the option's usage form; an option taking two values quotes both, joined by a space, as
    // in 'x f.png'.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames N"},
        {{"--frames", "0"}, "bad value '0' for --frames N"},
        {{"--seed", "-1"}, "bad value '-1' for --seed N"},
        {{"--seed", "4294967296"}, "bad value '4294967296' for --seed N"},
        {{"--scale", "17"}, "bad value '17' for --scale N"},
        {{"--screenshot-at", "5"}, "--screenshot-at needs N FILE"},
        {{"--screenshot-at", "x", "f.png"}, "bad value 'x f.png' for --screenshot-at N FILE"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot be given together"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be given together"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--edit", "c.xml", "--scene", "Title"}, "--edit and --scene cannot be given together"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLineTest, TheEditorsFileMayBeLeftOut) {
    const struct {
        std::vector<std::string> args;
        // No value means no --edit at all; an empty string means --edit came without a file. In
        // "--edit --mute" the second word is read as an option, not as the file's name.
        std::optional<std::string> file;
        bool mute;
    } cases[] = {
        {{}, std::nullopt, false},
        {{"--edit"}, "", false},
        {{"--edit", "--mute"}, "", true},
        {{"--edit", "levels/a.xml", "--mute"}, "levels/a.xml", true},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.editFile, c.file);
        EXPECT_EQ(parsed.options.mute, c.mute);
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = Usage();
    // Each entry must appear in the usage text exactly, placeholder included, in whatever order.
    // The list is kept by hand, so a new option needs its entry here.
    for (const char* option :
         {"--data DIR", "--prefs FILE", "--windowed", "--fullscreen", "--scale N", "--mute",
          "--headless", "--frames N", "--seed N", "--scene NAME", "--record FILE",
          "--replay FILE", "--stats", "--screenshot-at N FILE", "--levels DIR",
          "--test-level FILE", "--view-level", "--edit [FILE]", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
