// The game-time timer: its m:ss.cc text and how stretches begin and end.

#include "game/run_timer.h"

#include <gtest/gtest.h>

namespace {

TEST(RunTimerTest, FramesReadAsMinutesSecondsAndHundredthsRoundedDown) {
    struct Case {
        int64_t frames;
        bool sign;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0:00.00"},     {1, false, "0:00.03"},    {29, false, "0:00.96"}, {30, false, "0:01.00"},
        {1236, false, "0:41.20"},  {1800, false, "1:00.00"}, {15307, false, "8:30.23"},
        {180000, false, "100:00.00"}, {-33, true, "-0:01.10"}, {0, true, "+0:00.00"},   {10, true, "+0:00.33"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunTimer::Format(c.frames, c.sign), c.text) << c.frames;
}

// Starting again at the stretch's own checkpoint keeps its count, so the 40 frames before the
// death and the 20 after it make the 60 of the split.
TEST(RunTimerTest, AStretchRunsThroughDeathsAndEndsAtTheNextCheckpoint) {
    RunTimer timer;
    EXPECT_FALSE(timer.Reach("c04")) << "no stretch before the first start";
    timer.StartAt("c00");
    for (int i = 0; i < 40; ++i) timer.Tick();
    EXPECT_FALSE(timer.Reach("c00")) << "the start's own checkpoint ends nothing";
    timer.StartAt("c00");  // a death: the game starts again where the stretch began
    for (int i = 0; i < 20; ++i) timer.Tick();
    EXPECT_EQ(timer.Reach("c04"), (RunSplit{"c00", "c04", 60}));
    for (int i = 0; i < 7; ++i) timer.Tick();
    timer.StartAt("c10");  // the checkpoint browser: the stretch from c04 is dropped
    for (int i = 0; i < 5; ++i) timer.Tick();
    EXPECT_EQ(timer.Reach(RunTimer::END), (RunSplit{"c10", "end", 5}));
    // The sum is 40 + 20 + 7 + 5; the 7 frames of the dropped stretch are in no split but still
    // count here.
    EXPECT_EQ(timer.Time(), 72) << "the whole time keeps every counted frame";
    EXPECT_EQ(timer.Splits().size(), 2u);

    // Adding a timer sums the times, 72 + 1, and takes over its starting checkpoint.
    RunTimer later;
    later.StartAt("c04");
    later.Tick();
    RunTimer run = timer;
    run.Add(later);
    EXPECT_EQ(run.Time(), 73);
    EXPECT_EQ(run.From(), "c04");
    EXPECT_EQ(run.Stretch(), 1);
}

}  // namespace
