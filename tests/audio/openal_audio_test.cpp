// The OpenAL Soft back-end, heard through a loopback device that mixes into memory.
#include "platform/audio_openal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "tests/audio/clip_fixture.h"

namespace {

// The loopback device plays nothing by itself: the mix, and with it the position of a source,
// moves on only when samples are rendered. Tests therefore decide exactly how much time passes.
class OpenALAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogOutput::Reset();
        LogOutput::SetEchoToStderr(false);
        folder.AddWav("tone", 0.5f, 1, 0.5f);
        folder.AddWav("wide", 0.5f, 2, 0.25f);
        audio = CreateOpenALLoopbackAudio();
        // A skip in SetUp keeps the test body from running, so the tests can use audio without
        // checking it for null.
        if (!audio) GTEST_SKIP() << "no OpenAL loopback device here";
    }
    void TearDown() override { LogOutput::Reset(); }

    // RMS of the next seconds of the mix, 0..1 of full scale.
    float Listen(float seconds) {
        // The mix is interleaved stereo: 0.2 s is 8820 frames and 17640 samples. The render call
        // takes frames, hence the halved size below. The time must cover at least one frame, or
        // the mean would divide by zero.
        std::vector<int16_t> mix(size_t(seconds * 44100) * 2);
        EXPECT_TRUE(RenderOpenALLoopback(*audio, mix.data(), int(mix.size() / 2)));
        double sum = 0;
        for (int16_t s : mix) sum += double(s) * s;
        return float(std::sqrt(sum / double(mix.size())) / 32768.0);
    }

    // Declared before audio, so it is destroyed after it: the back-end goes away while its clip
    // files still exist.
    ClipFolder folder{"openal"};
    std::unique_ptr<AudioBackend> audio;
};

TEST_F(OpenALAudioTest, PlaysLoopsStopsAndKeepsTime) {
    const ClipId tone = audio->LoadClip("Audio/tone");
    ASSERT_TRUE(tone);
    EXPECT_NEAR(audio->ClipLength(tone), 0.5f, 1e-3);
    EXPECT_FALSE(audio->LoadClip("Audio/absent"));
    const SourceId source = audio->CreateSource();
    audio->SetClip(source, tone);
    EXPECT_EQ(audio->GetClip(source), tone);
    EXPECT_LT(Listen(0.05f), 1e-4) << "silent before play";

    audio->SetLoop(source, true);
    audio->Play(source);
    // Kept as the reference level for the volume check further down.
    const float loud = Listen(0.2f);
    EXPECT_GT(loud, 0.05f);
    EXPECT_NEAR(audio->GetTime(source), 0.2f, 0.02f);
    audio->Play(source);  // already playing: goes on, no restart
    EXPECT_NEAR(audio->GetTime(source), 0.2f, 0.02f);
    // 0.2 s played plus 0.4 s is 0.6 s; on a clip of 0.5 s the loop brings that round to 0.1.
    Listen(0.4f);
    EXPECT_TRUE(audio->IsPlaying(source)) << "a loop goes round";
    EXPECT_NEAR(audio->GetTime(source), 0.1f, 0.02f);

    audio->SetVolume(source, 0.5f);
    // This stretch is thrown away so that the change of volume has settled before the level is
    // measured.
    Listen(0.05f);
    EXPECT_NEAR(Listen(0.2f), loud / 2, loud * 0.1f);
    audio->SetGlobalVolume(0);
    Listen(0.05f);  // a change of the listener is taken at the next mix
    EXPECT_LT(Listen(0.05f), 1e-3);
    audio->SetGlobalVolume(1);

    audio->Pause(source);
    const float paused = audio->GetTime(source);
    // Rendering goes on while the source is paused, so an unchanged time shows that the pause
    // holds and not merely that nothing was mixed.
    Listen(0.1f);
    EXPECT_FLOAT_EQ(audio->GetTime(source), paused);
    audio->Stop(source);
    EXPECT_FALSE(audio->IsPlaying(source));
    // Stop rewinds to 0, where Pause above kept the position.
    EXPECT_EQ(audio->GetTime(source), 0);
    // A position set on a stopped source is kept for the next Play: 0.3 + 0.1 = 0.4.
    audio->SetTime(source, 0.3f);
    audio->SetLoop(source, false);
    audio->Play(source);
    Listen(0.1f);
    EXPECT_NEAR(audio->GetTime(source), 0.4f, 0.02f) << "played from the time set";
    // 0.3 + 0.1 + 0.2 = 0.6 s is past the 0.5 s of the clip, so without a loop it must have ended.
    Listen(0.2f);
    EXPECT_FALSE(audio->IsPlaying(source)) << "a clip that does not loop ends";
}

TEST_F(OpenALAudioTest, OneShotsOverlapOnOneSource) {
    const ClipId tone = audio->LoadClip("Audio/tone");
    const ClipId wide = audio->LoadClip("Audio/wide");
    ASSERT_TRUE(tone && wide);
    const SourceId source = audio->CreateSource();
    audio->PlayOneShot(source, tone, 1);
    const float one = Listen(0.1f);
    EXPECT_GT(one, 0.05f);
    audio->Stop(source);
    // As long as the whole tone, so nothing of the first shot can be left to raise the level
    // measured next.
    Listen(0.5f);
    audio->PlayOneShot(source, tone, 1);
    // Both shots start at the same mix position with the same samples, so they add in step to
    // nearly twice the level. Had the second replaced the first, the level would stay near that of
    // one.
    audio->PlayOneShot(source, tone, 1);
    EXPECT_GT(Listen(0.1f), one * 1.5f) << "two at once add up";
    audio->PlayOneShot(source, wide, 0.5f);
    EXPECT_FALSE(audio->IsPlaying(source)) << "one-shots are not the source's own clip";
    audio->DestroySource(source);
    audio->PlayOneShot(source, tone, 1);  // a destroyed source: nothing, no crash
}

// Music is long: it is read a block at a time while it plays, refilled once per frame update.
TEST_F(OpenALAudioTest, LongClipsStreamAroundTheirLoopPointWithoutAGap) {
    // Six seconds are 264600 frames, exactly 2646 periods, so the wave itself runs on smoothly
    // over the loop point and any break found there comes from the streaming.
    folder.AddWav("music", 6.0f, 1, 0.5f);  // a 441 Hz triangle: 100 frames a period
    const ClipId music = audio->LoadClip("Audio/music");
    ASSERT_TRUE(music);
    EXPECT_NEAR(audio->ClipLength(music), 6.0f, 1e-3);
    const SourceId source = audio->CreateSource();
    audio->SetClip(source, music);
    audio->SetLoop(source, true);
    audio->Play(source);
    // Seven seconds, a frame update at a time, across the loop point at six.
    std::vector<int16_t> mix;
    // One update at 30 a second: 1470 frames, 2940 samples. The 210 updates below add up to
    // exactly 7 s.
    std::vector<int16_t> frame(44100 / 30 * 2);
    for (int i = 0; i < 7 * 30; ++i) {
        // Advance comes before the render because it refills the queue that the render then
        // drains.
        audio->Advance(1.0f / 30);
        ASSERT_TRUE(RenderOpenALLoopback(*audio, frame.data(), int(frame.size() / 2)));
        mix.insert(mix.end(), frame.begin(), frame.end());
    }
    EXPECT_TRUE(audio->IsPlaying(source));
    EXPECT_NEAR(audio->GetTime(source), 1.0f, 0.05f) << "seven seconds into a six-second loop";
    // The tone repeats every 100 frames (200 stereo samples) all the way: a gap, a repeat or
    // a jump anywhere, the loop point included, breaks the pattern.
    int16_t peak = 0;
    int broken = 0;
    // Starts 0.1 s in, to leave out the beginning of play. An offset of 200 compares like with
    // like: the same channel, 100 frames later.
    for (size_t i = 4410 * 2; i + 200 < mix.size(); ++i) {
        // Silence would also repeat perfectly, so the peak must show that there was something to
        // compare.
        peak = std::max<int16_t>(peak, int16_t(std::abs(mix[i])));
        if (std::abs(mix[i + 200] - mix[i]) > 400) ++broken;
    }
    EXPECT_GT(peak, 4000) << "it played";
    EXPECT_EQ(broken, 0);

    audio->SetTime(source, 2.5f);
    // The new position reads back at once, before an update has had the chance to refill the
    // queue.
    EXPECT_NEAR(audio->GetTime(source), 2.5f, 0.01f);
    audio->Advance(1.0f / 30);
    // Half a second is rendered after a single update, so the blocks queued by then must last at
    // least that long.
    Listen(0.5f);
    EXPECT_NEAR(audio->GetTime(source), 3.0f, 0.03f) << "played on from the time set";
    audio->Pause(source);
    const float paused = audio->GetTime(source);
    Listen(0.2f);
    // An update must not set a paused stream going again or move its position.
    audio->Advance(1.0f / 30);
    EXPECT_FLOAT_EQ(audio->GetTime(source), paused);
    EXPECT_FALSE(audio->IsPlaying(source));
    audio->Play(source);
    EXPECT_NEAR(audio->GetTime(source), paused, 0.01f) << "a resume goes on where it was";

    // Not looping: the clip ends at its end and rewinds.
    audio->SetLoop(source, false);
    audio->SetTime(source, 5.5f);
    // 5.5 s plus about one second of updates goes past the end at 6 s.
    for (int i = 0; i < 30; ++i) {
        audio->Advance(1.0f / 30);
        Listen(1.0f / 30);
    }
    // One more update after the last mix, so that an end reached in that mix is taken note of.
    audio->Advance(1.0f / 30);
    EXPECT_FALSE(audio->IsPlaying(source));
    EXPECT_EQ(audio->GetTime(source), 0);
    audio->Stop(source);
    audio->Play(source);
    EXPECT_TRUE(audio->IsPlaying(source)) << "played again from the start";
    audio->PlayOneShot(audio->CreateSource(), music, 1);  // streamed clips are no one-shots: nothing
    audio->DestroySource(source);
}

TEST_F(OpenALAudioTest, TheSoundManagerCrossFadesTheWorldsWithoutAGap) {
    // Long enough to be streamed, as the game's music is.
    folder.AddWav("trackA", 6.0f, 2, 0.4f);
    folder.AddWav("trackB", 6.0f, 2, 0.4f);
    // Ownership moves to the global back-end on the next line and leaves the fixture's pointer
    // empty. This raw pointer stays valid until another back-end is installed at the end of the
    // test.
    AudioBackend* backend = audio.get();
    InstallAudio(std::move(audio));
    SoundManager::Reset();
    SoundManager::Init();
    SoundManager::PlayMusic("trackA");
    std::vector<int16_t> mix(44100 / 30 * 2);
    // One game frame: the manager sets its fades, the back-end refills its streams, then 1/30 s is
    // mixed and its RMS level returned. The order matters, since the mix hears only what was set
    // before it.
    auto frame = [&] {
        SoundManager::Update();
        backend->Advance(1.0f / 30);
        RenderOpenALLoopback(*backend, mix.data(), int(mix.size() / 2));
        double sum = 0;
        for (int16_t v : mix) sum += double(v) * v;
        return std::sqrt(sum / double(mix.size())) / 32768.0;
    };
    double steady = 0;
    // Runs a full second and keeps just the last level, when the music has settled.
    for (int i = 0; i < 30; ++i) steady = frame();
    const float position = backend->GetTime(SoundManager::ChannelOf("trackA"));
    EXPECT_NEAR(position, 1.0f, 0.05f);
    // The second track starts where the first one is, and as both hold the same tone they stay
    // nearly in step. A dip in level during the fade is then a real gap.
    SoundManager::PlayMusic("trackB", 0.2f, true, position);
    // Eight frames are about 0.27 s, a little more than the 0.2 s asked for, so the first track
    // must be gone afterwards.
    for (int i = 0; i < 8; ++i) EXPECT_GT(frame(), steady * 0.5) << "frame " << i << " of the cross-fade";
    EXPECT_FALSE(SoundManager::ChannelOf("trackA"));
    EXPECT_NEAR(backend->GetTime(SoundManager::ChannelOf("trackB")), position + 8.0f / 30, 0.05f);
    EXPECT_NEAR(frame(), steady, steady * 0.1);
    // The manager lets go first, while the back-end it has been using still exists.
    SoundManager::Reset();
    InstallAudio(nullptr);
}

// OpenAL Soft reads ALSOFT_DRIVERS once per process, so each case runs in a child
// process of this test program.
TEST(OpenALDeviceTest, TheNullDriverOpensAndNoDeviceIsOneLogLine) {
    // The child runs this very test again through the filter. The variable sends it into this
    // branch, which returns before the loop that starts processes; without it each child would
    // start more.
    if (const char* mode = std::getenv("DIPFLUX_OPENAL_CHILD")) {
        std::vector<std::string> logged;
        LogOutput::SetEchoToStderr(false);
        LogOutput::SetSink([&](std::string_view line) { logged.emplace_back(line); });
        auto audio = CreateOpenALAudio();
        if (std::string(mode) == "null") {
            EXPECT_NE(audio, nullptr);
            EXPECT_TRUE(logged.empty());
        } else {
            EXPECT_EQ(audio, nullptr);
            EXPECT_EQ(logged, std::vector<std::string>{"no sound device could be opened; playing silent"});
        }
        return;
    }
    // readlink does not end the text with a zero, so the array starts zeroed and one byte is held
    // back for it.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    for (const char* mode : {"null", "nosuchdriver"}) {
        const std::string command = std::string("ALSOFT_DRIVERS=") + mode + " DIPFLUX_OPENAL_CHILD=" +
                                    mode + " '" + self + "' --gtest_filter=OpenALDeviceTest.* >/dev/null 2>&1";
        // A gtest program exits with 0 only if its tests passed, so the status carries the child's
        // checks back here.
        EXPECT_EQ(std::system(command.c_str()), 0) << mode;
    }
}

}  // namespace
