/*
 * Checks the text form of a replay in both directions. ParseReplay fills a Replay from text or
 * returns false with a reason, and FormatReplay writes one out. Most tests send a replay through
 * both and compare the result, so a change to one function usually needs the matching change in
 * the other. The last test lists broken texts with the message expected for each.
 */
#include "game/replay_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplayFileTest, ReadsAHandWrittenReplayAndWritesItBack) {
    // Written as a person might: comments on their own line and after an entry, a blank line,
    // frame 95 after frame 180, and one Windows line ending. None of these may be an error.
    const char* text =
        "dipflux-replay 1\n"
        "# a comment line\n"
        "seed 12345\n"
        "scene Main\n"
        "frame 40 UP   # trailing comment\n"
        "\n"
        "frame 180 LEFT\n"
        "frame 95 DOWN\r\n"
        "end 900\n";
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, replay, error)) << error;
    EXPECT_EQ(replay.seed, 12345u);
    EXPECT_EQ(replay.scene, "Main");
    EXPECT_EQ(replay.end, 900);
    EXPECT_EQ(replay.InputAt(40), TileDir::UP);
    EXPECT_EQ(replay.InputAt(95), TileDir::DOWN);
    EXPECT_EQ(replay.InputAt(180), TileDir::LEFT);
    // A frame without a line of its own gives NONE; the direction of frame 40 does not carry on.
    EXPECT_EQ(replay.InputAt(41), TileDir::NONE);

    Replay again;
    ASSERT_TRUE(ParseReplay(FormatReplay(replay), again, error)) << error;
    // The first writing drops the comments and spacing, so the hand-written text is not what is
    // compared. Once in the written form, reading and writing again must change nothing.
    EXPECT_EQ(FormatReplay(again), FormatReplay(replay));
    EXPECT_EQ(again.inputs, replay.inputs);
}

TEST(ReplayFileTest, AStartLineKeepsItsCheckpointAndLineAndOnlyAStartIsWritten) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay("dipflux-replay 1\nseed 3\nscene Main\n\nstart c04  # later\nend 9\n", replay, error))
        << error;
    EXPECT_EQ(replay.start, "c04");
    // Blank lines count: header 1, seed 2, scene 3, blank 4, start 5. The number lets a later
    // complaint about the checkpoint point at its line.
    EXPECT_EQ(replay.startLine, 5);
    const std::string text = FormatReplay(replay);
    EXPECT_NE(text.find("scene Main\nstart c04\n"), std::string::npos) << text;
    Replay again;
    ASSERT_TRUE(ParseReplay(text, again, error)) << error;
    EXPECT_EQ(again.start, "c04");

    // An empty start means there is none, and then no start line is written.
    replay.start.clear();
    EXPECT_EQ(FormatReplay(replay).find("start"), std::string::npos);
}

// Keys and clicks for the front end: read in file order per frame, key names as SDL spells
// them (any case in, SDL's spelling out), written back as version 2; a file with
// directions only stays version 1.
TEST(ReplayFileTest, KeysAndClicksRoundTripBesideDirections) {
    // Frame 90 has two events, to show that their order in the file is kept, and frame 400 has
    // both a key and a direction, which do not clash.
    const char* text =
        "dipflux-replay 2\n"
        "seed 7\n"
        "scene Intro\n"
        "frame 3 key return\n"
        "frame 90 click 213.5 120\n"
        "frame 90 key Left Shift\n"
        "frame 400 key Escape\n"
        "frame 400 UP\n"
        "end 500\n";
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, replay, error)) << error;
    EXPECT_EQ(replay.scene, "Intro");
    EXPECT_EQ(replay.InputAt(400), TileDir::UP);
    using K = ReplayEvent::Kind;
    // The file says return in lower case; what is stored is SDL's own spelling, Return.
    EXPECT_EQ(replay.events.at(3), (std::vector<ReplayEvent>{{K::KEY, "Return", {0, 0}}}));
    // The click comes before the key, as in the file. The name Left Shift contains a space, so a
    // key's name runs to the end of its line.
    EXPECT_EQ(replay.events.at(90),
              (std::vector<ReplayEvent>{{K::CLICK, "", {213.5f, 120}}, {K::KEY, "Left Shift", {0, 0}}}));
    const std::string written = FormatReplay(replay);
    EXPECT_EQ(written.rfind("dipflux-replay 2\n", 0), 0u) << written;
    // Within a frame the key is written before the direction.
    EXPECT_NE(written.find("frame 400 key Escape\nframe 400 UP\n"), std::string::npos) << written;
    Replay again;
    ASSERT_TRUE(ParseReplay(written, again, error)) << error;
    EXPECT_EQ(again.events, replay.events);
    EXPECT_EQ(again.inputs, replay.inputs);

    // Without its events the replay has only a direction left, so version 1 is enough and is what
    // gets written.
    replay.events.clear();
    EXPECT_EQ(FormatReplay(replay).rfind("dipflux-replay 1\n", 0), 0u);
}

// The assists a game was played with are kept in the header and read back; the game speed
// is only a note, and none of it is written when every assist is off.
TEST(ReplayFileTest, AssistLinesRoundTripAndTheSpeedIsOnlyANote) {
    Replay replay;
    replay.seed = 3;
    replay.end = 10;
    // A forgiving-input value of 4 with invincible on, which give one assist line each.
    replay.assists = {4, true};
    replay.gameSpeed = 70;
    const std::string text = FormatReplay(replay);
    EXPECT_NE(text.find("assist forgiving-input 4\nassist invincible\n# game speed 70%\n"), std::string::npos) << text;
    Replay back;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, back, error)) << error;
    EXPECT_EQ(back.assists, replay.assists);
    // The 70 was written behind a comment sign, so the reader skips it and the speed keeps its
    // default of 100.
    EXPECT_EQ(back.gameSpeed, 100) << "a note, not read";
    Replay plain;
    plain.seed = 3;
    EXPECT_EQ(FormatReplay(plain).find("assist"), std::string::npos);
}

TEST(ReplayFileTest, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 4294967296 is one more than a 32-bit seed can hold. Directions must be in capitals, unlike
    // key names, so up is refused. A forgiving-input of 1 or 7 is out of range, while the 4 used
    // above is accepted. A missing seed or end shows only once the whole text is read, so that
    // message has no line number.
    const Case cases[] = {
        {"", "line 1: expected \"dipflux-replay 1\""},
        {"dipflux-replay 3\nseed 1\nend 3\n", "line 1: expected \"dipflux-replay 1\" or \"dipflux-replay 2\""},
        {"dipflux-replay 2\nseed 1\nframe 4 key Nokey\nend 9\n", "line 3: unknown key \"Nokey\""},
        {"dipflux-replay 2\nseed 1\nframe 4 key\nend 9\n", "line 3: expected \"frame N key NAME\""},
        {"dipflux-replay 2\nseed 1\nframe 4 click 10\nend 9\n", "line 3: expected \"frame N click X Y\""},
        {"dipflux-replay 2\nseed 1\nframe 4 click nan 3\nend 9\n", "line 3: expected \"frame N click X Y\""},
        {"dipflux-replay 2\nseed 1\nframe 4 click 1e9 3\nend 9\n", "line 3: expected \"frame N click X Y\""},
        {"dipflux-replay 1\nseed x\nend 3\n", "line 2: expected \"seed N\""},
        {"dipflux-replay 1\nseed 4294967296\nend 3\n", "line 2: expected \"seed N\""},
        {"dipflux-replay 1\nseed 1\nframe 4 up\nend 3\n", "line 3: expected \"frame N"},
        {"dipflux-replay 1\nseed 1\nframe -4 UP\nend 3\n", "line 3: expected \"frame N"},
        {"dipflux-replay 1\nseed 1\nframe 4 UP\nframe 4 DOWN\nend 9\n", "line 4: frame 4 is given twice"},
        {"dipflux-replay 1\nseed 1\njump 4\nend 3\n", "line 3: unknown line \"jump\""},
        {"dipflux-replay 1\nseed 1\nend 3\nframe 5 UP\n", "line 4: nothing may follow"},
        {"dipflux-replay 1\nseed 1\nstart\nend 3\n", "line 3: expected \"start NAME\""},
        {"dipflux-replay 1\nseed 1\nstart c04 c06\nend 3\n", "line 3: expected \"start NAME\""},
        {"dipflux-replay 1\nseed 1\nstart c04\nstart c06\nend 3\n", "line 4: the start is given twice"},
        {"dipflux-replay 1\nseed 1\nassist forgiving-input 7\nend 3\n", "line 3: expected \"assist forgiving-input N\""},
        {"dipflux-replay 1\nseed 1\nassist forgiving-input 1\nend 3\n", "line 3: expected \"assist forgiving-input N\""},
        {"dipflux-replay 1\nseed 1\nassist flying\nend 3\n", "line 3: expected \"assist forgiving-input N\""},
        {"dipflux-replay 1\nseed 1\n", "the replay needs a seed line and an end line"},
        {"dipflux-replay 1\nend 5\n", "the replay needs a seed line and an end line"},
    };
    for (const Case& c : cases) {
        // A new replay for each text, so nothing read from one broken text can affect the next.
        Replay replay;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, replay, error)) << c.text;
        // Looks for the expected words anywhere in the message, because some rows give only its
        // beginning.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
