// A ghost's track read back as written; a broken or hostile file is no track.

#include "game/ghost_track.h"

#include <gtest/gtest.h>

namespace {

TEST(GhostTrackTest, ReadsBackWhatItWroteAndRefusesBrokenLines) {
    GhostTrack track;
    // The large but accepted 1e6 here stands against the 1e30 refused further down.
    track.frames = {{40.05f, 8.125f, "playerWalkA_0", false, false}, {-812.5f, -30, "", true, true},
                    {1e6f, 0.5f, "playerSwapB", true, false}};
    const std::optional<GhostTrack> again = GhostTrack::Parse(track.Format());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->frames.size(), 3u);
    // Compared with a tolerance, because the number has been through text and back.
    EXPECT_NEAR(again->frames[0].x, 40.05f, 0.001f);
    EXPECT_EQ(again->frames[1].sprite, "") << "no picture: a hidden character";
    EXPECT_TRUE(again->frames[1].flipY);
    EXPECT_EQ(again->frames[2].sprite, "playerSwapB");
    EXPECT_TRUE(GhostTrack::Parse("")) << "an empty track is a track";

    // Each line breaks one rule: too few fields, too many, a word for a number, nan, a number out
    // of range, a flag that is neither 0 nor 1, and a control character as the sprite name.
    for (const char* text : {"1 2 walk 0\n", "1 2 walk 0 0 7\n", "x 2 walk 0 0\n", "nan 2 walk 0 0\n",
                             "1e30 2 walk 0 0\n", "1 2 walk 2 0\n", "1 2 \x01 0 0\n"}) {
        EXPECT_FALSE(GhostTrack::Parse(text)) << text;
    }
    std::string tooLong;
    // The loop includes MAX_FRAMES itself, so the text is exactly one line over the limit.
    for (size_t i = 0; i <= GhostTrack::MAX_FRAMES; ++i) tooLong += "0 0 - 0 0\n";
    EXPECT_FALSE(GhostTrack::Parse(tooLong));
}

}  // namespace
