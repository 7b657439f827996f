/*
 * Runs SoundManager against an audio backend without a device, so that plays, volumes and
 * positions can be read back as numbers. The fixture writes short clips into a folder, installs a
 * new backend and initialises the manager, which then finds those clips. Time stands still until
 * Frame runs: it updates the manager and then moves the backend's clock on by one frame.
 * SoundManager, Prefs and LogOutput hold process-wide state, so the fixture resets them around a
 * test. Bookkeeping of the loop channels is checked by ExpectInvariants, at chosen points and
 * after every step of a long random sequence.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "platform/audio_device_free.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "tests/audio/clip_fixture.h"

namespace {

// Seconds per frame. The frame counts in the tests follow from it: 45 frames are 1.5 s and 60
// frames are 2 s.
constexpr float FRAME = 1.0f / 30;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogOutput::Reset();
        LogOutput::SetEchoToStderr(false);
        // The sink captures this fixture, so it must not be called once the test object is gone.
        LogOutput::SetSink([this](std::string_view line) { logged.emplace_back(line); });
        Prefs::Reset();
        for (const char* name : {"jump", "land", "gem1", "button"}) clips.AddWav(name, 0.2f);
        // The bound is inclusive on purpose: it makes one clip more than there are loop channels,
        // hum0 to hum15 for 15 channels, so that a test can ask for a loop that finds none free.
        for (int i = 0; i <= LOOPS; ++i) clips.AddWav("hum" + std::to_string(i), 1.0f);
        clips.AddWav("trackA", 4.0f, 2);
        clips.AddWav("trackB", 4.0f, 2);
        clips.AddWav("intro", 2.0f, 2);
        // Comes last because starting loads the clips and reads the stored settings, so both the
        // folder and the empty preference store must be in place.
        StartProcess();
    }
    // The manager lets go of its state before the backend it refers to is taken away. From then on
    // the audio pointer must not be used.
    void TearDown() override {
        SoundManager::Reset();
        InstallAudio(nullptr);
        Prefs::Reset();
        LogOutput::Reset();
    }

    // A fresh process state over the same data folder and preference store.
    void StartProcess() {
        SoundManager::Reset();
        auto backend = std::make_unique<DeviceFreeAudio>();
        // The raw pointer has to be taken before the move, which hands ownership over and leaves
        // backend null. The installation in turn precedes Init, which creates its sources on the
        // installed backend. The play counts start afresh with the new backend.
        audio = backend.get();
        InstallAudio(std::move(backend));
        SoundManager::Init();
    }

    // The backend knows a clip by its path under the data folder, while the manager and the tests
    // use the bare name.
    DeviceFreeAudio::ClipCounts Counts(const std::string& name) const {
        return audio->Counts("Audio/" + name);
    }
    // What the source itself is set to, after the master volume of 0.5: a loop started at 0.8
    // reads 0.4 here. ChannelVolume gives the value before that factor.
    float VolumeOf(const std::string& name) const {
        return audio->GetVolume(SoundManager::ChannelOf(name));
    }
    // Not the same as holding a channel: a muted loop has a channel but does not sound, so tests
    // check the two separately.
    bool Sounding(const std::string& name) const {
        return audio->IsPlaying(SoundManager::ChannelOf(name));
    }
    // The order matters for the expected numbers: the manager acts on the time reached so far, and
    // only then do playback positions move on.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            SoundManager::Update();
            audio->Advance(FRAME);
        }
    }

    // Every channel is free or playing, never both; a name has one channel and at most
    // one fade, and a fade belongs to a playing name; a free channel is silent.
    void ExpectInvariants(const std::string& after) {
        // One set takes the ids of both lists, so a failed insert means that a channel is listed
        // twice, and a final size below the total means that one is in neither list. With 15
        // channels and two playing names, 13 free ids and 2 used ones must add up to 15.
        std::set<uint32_t> seen;
        for (SourceId source : SoundManager::FreeChannels()) {
            EXPECT_TRUE(seen.insert(source.value).second) << after << ": free twice";
            EXPECT_FALSE(audio->IsPlaying(source)) << after << ": a free channel sounds";
        }
        for (const std::string& name : SoundManager::PlayingNames()) {
            EXPECT_TRUE(seen.insert(SoundManager::ChannelOf(name).value).second)
                << after << ": " << name << "'s channel is also elsewhere";
        }
        EXPECT_EQ(seen.size(), size_t(SoundManager::LOOP_CHANNELS)) << after << ": channel lost";
        for (const std::string& name : SoundManager::FadingNames()) {
            EXPECT_TRUE(SoundManager::ChannelOf(name)) << after << ": " << name << " fades without a channel";
        }
    }

    static constexpr int LOOPS = SoundManager::LOOP_CHANNELS;
    ClipFolder clips{"manager"};
    // Not owned. StartProcess points it at the new backend, so a value copied before a restart is
    // stale afterwards.
    DeviceFreeAudio* audio = nullptr;
    // Collects lines from SetUp onwards, the first start included, so a test that counts lines
    // also relies on that start logging nothing or clears the list first.
    std::vector<std::string> logged;
};

// An empty group makes the name its own group. That is why jump in the group "land" competes with
// a plain request for land, while jump and land without groups both sound.
struct QueueRequest {
    const char* name;
    float volume;
    const char* group;
};
// The expected volumes include the master volume. Where the expected number of plays is 0, the
// volume beside it is not compared.
struct QueueCase {
    const char* what;
    std::vector<QueueRequest> requests;
    int jumpPlays;
    float jumpVolume;
    int landPlays;
    float landVolume;
};

TEST_F(SoundManagerTest, QueueSoundsEachGroupOnceAtItsLoudestRequest) {
    // A group keeps its loudest request, and the earlier one on a tie. For jump at 0.6 and land at
    // 0.9 in the group "hit", land alone plays, at 0.9 * 0.5 = 0.45. A request without a clip must
    // not push out a quieter one that can sound.
    const QueueCase cases[] = {
        {"quiet then loud", {{"jump", 0.4f, ""}, {"jump", 1, ""}}, 1, 0.5f, 0, 0},
        {"loud then quiet", {{"jump", 1, ""}, {"jump", 0.4f, ""}}, 1, 0.5f, 0, 0},
        {"equal requests", {{"jump", 0.7f, ""}, {"jump", 0.7f, ""}}, 1, 0.35f, 0, 0},
        {"two names", {{"jump", 0.2f, ""}, {"land", 1, ""}}, 1, 0.1f, 1, 0.5f},
        {"a shared group, louder second", {{"jump", 0.6f, "hit"}, {"land", 0.9f, "hit"}}, 0, 0, 1, 0.45f},
        {"a shared group, first of equals", {{"jump", 0.5f, "hit"}, {"land", 0.5f, "hit"}}, 1, 0.25f, 0, 0},
        {"a louder name without a clip", {{"jump", 0.5f, "hit"}, {"nothing", 1, "hit"}}, 1, 0.25f, 0, 0},
        {"a group named like another name", {{"jump", 1, "land"}, {"land", 0.5f, ""}}, 1, 0.5f, 0, 0},
    };
    for (const QueueCase& c : cases) {
        // Clears the backend's counts but not the manager, so a case also depends on the previous
        // one having left the queue empty.
        audio->ClearCounts();
        for (const QueueRequest& r : c.requests) SoundManager::QueueSound(r.name, r.volume, r.group);
        SoundManager::PlayQueue();
        SoundManager::PlayQueue();  // the queue was emptied: nothing twice
        EXPECT_EQ(Counts("jump").oneShots, c.jumpPlays) << c.what;
        EXPECT_EQ(Counts("land").oneShots, c.landPlays) << c.what;
        if (c.jumpPlays) {
            EXPECT_FLOAT_EQ(Counts("jump").lastOneShotVolume, c.jumpVolume) << c.what;
        }
        if (c.landPlays) {
            EXPECT_FLOAT_EQ(Counts("land").lastOneShotVolume, c.landVolume) << c.what;
        }
    }
    EXPECT_TRUE(logged.empty()) << "a name without a clip is silent";
}

TEST_F(SoundManagerTest, DistanceAttenuatesLinearlyToSilenceAtTen) {
    // The expected volume is (10 - dist) / 10 times the master volume: distance 1 gives 0.9 * 0.5
    // = 0.45 and distance 9 gives 0.05. From 10 on nothing plays, and a negative distance stays at
    // full volume instead of rising above it.
    const struct {
        int dist;
        float volume;  // after the master volume; 0: not queued
    } cases[] = {{0, 0.5f}, {1, 0.45f}, {5, 0.25f}, {9, 0.05f}, {10, 0}, {40, 0}, {-3, 0.5f}};
    for (const auto& c : cases) {
        audio->ClearCounts();
        SoundManager::QueueDistSound("jump", c.dist);
        // With a delay of 0 the delayed request is due on the very next PlayQueue, so both ways of
        // queueing can be checked after the same call.
        SoundManager::QueueDistDelaySound("land", c.dist, 1, 0);
        SoundManager::PlayQueue();
        for (const char* name : {"jump", "land"}) {
            EXPECT_EQ(Counts(name).oneShots, c.volume > 0 ? 1 : 0) << name << " at " << c.dist;
            if (c.volume > 0) {
                EXPECT_NEAR(Counts(name).lastOneShotVolume, c.volume, 1e-6) << name << " at " << c.dist;
            }
        }
    }
}

TEST_F(SoundManagerTest, DelayedEffectsPlayOnTheirFrameAndWaitWhileMuted) {
    // A delay of n is heard on call n + 1, so a delay of 5 needs the sixth call. Eight calls leave
    // room to notice a late sound, and heardAt stays 0 if none comes.
    for (int delay : {0, 1, 2, 5}) {
        audio->ClearCounts();
        SoundManager::QueueDelaySound("jump", 1, delay);
        int heardAt = 0;
        for (int call = 1; call <= 8 && !heardAt; ++call) {
            SoundManager::PlayQueue();
            if (Counts("jump").oneShots) heardAt = call;
        }
        EXPECT_EQ(heardAt, delay + 1) << "delay " << delay;
    }
    // Not de-duplicated: two delayed requests both play.
    audio->ClearCounts();
    SoundManager::QueueDelaySound("jump", 1, 0);
    SoundManager::QueueDelaySound("jump", 1, 0);
    SoundManager::PlayQueue();
    EXPECT_EQ(Counts("jump").oneShots, 2);

    audio->ClearCounts();
    SoundManager::ToggleSFX();
    // Unmuted, a delay of 1 would sound on the second call. The five muted calls must neither play
    // it nor use it up: after unmuting, the first call is still silent and the second one plays
    // it. The undelayed jump is lost instead, because a muted PlayQueue discards its queue.
    SoundManager::QueueDelaySound("land", 1, 1);
    SoundManager::QueueSound("jump");
    for (int i = 0; i < 5; ++i) SoundManager::PlayQueue();
    SoundManager::PlaySound("button");
    EXPECT_EQ(Counts("land").oneShots + Counts("jump").oneShots + Counts("button").oneShots, 0);
    SoundManager::ToggleSFX();
    SoundManager::PlayQueue();
    EXPECT_EQ(Counts("land").oneShots, 0) << "the delay kept its last frame";
    EXPECT_EQ(Counts("jump").oneShots, 0) << "the muted frame's queue was dropped";
    SoundManager::PlayQueue();
    EXPECT_EQ(Counts("land").oneShots, 1);
}

TEST_F(SoundManagerTest, InitLoadsClipsOnceAndNamesAClipThatDoesNotDecode) {
    // Has the extension of a clip but no usable content, so loading reports it. The text file next
    // to it is passed over without a line, which is why exactly one line is expected.
    clips.WriteFile("Audio/broken.wav", "RIFF....WAVEjunk");
    clips.WriteFile("Audio/notes.txt", "not a clip");
    logged.clear();
    StartProcess();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken.wav"), std::string::npos) << logged[0];
    EXPECT_TRUE(SoundManager::HasClip("jump"));
    EXPECT_FALSE(SoundManager::HasClip("broken"));
    EXPECT_FALSE(SoundManager::HasClip("notes"));
    const int sources = audio->SourceCount();
    EXPECT_EQ(sources, SoundManager::TOTAL_CHANNELS);
    // A second Init without a Reset must not create its sources again.
    SoundManager::Init();
    EXPECT_EQ(audio->SourceCount(), sources);

    // A clip that failed to load is treated like an unknown name by every one of these calls: no
    // sound, no channel, no current music and no further log line.
    SoundManager::PlaySound("broken");
    SoundManager::QueueSound("broken");
    SoundManager::PlayLoop("broken");
    SoundManager::PlayMusic("broken");
    SoundManager::PlayQueue();
    EXPECT_EQ(logged.size(), 1u) << "a clip is named once, at loading";
    EXPECT_TRUE(SoundManager::PlayingNames().empty());
    EXPECT_EQ(SoundManager::CurrentMusic(), "");
}

TEST_F(SoundManagerTest, TheSixteenthLoopIsRefusedAndASecondStartReusesItsChannel) {
    for (int i = 0; i < LOOPS; ++i) SoundManager::PlayLoop("hum" + std::to_string(i), 0.8f);
    EXPECT_TRUE(SoundManager::FreeChannels().empty());
    // With the channels used up, the request is dropped and logged; no playing loop is cut off to
    // make room.
    SoundManager::PlayLoop("hum15");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "ran out of sound channels for:hum15");
    EXPECT_FALSE(SoundManager::ChannelOf("hum15"));
    for (int i = 0; i < LOOPS; ++i) EXPECT_TRUE(Sounding("hum" + std::to_string(i))) << i;

    // A name already playing keeps its channel, takes the new volume and is not restarted,
    // even with every channel in use.
    Frame(9);
    const SourceId channel = SoundManager::ChannelOf("hum3");
    // Nine frames have brought the loop to about 0.3 s, so a restart would show as a position back
    // at 0.
    const float time = audio->GetTime(channel);
    SoundManager::PlayLoop("hum3", 0.4f, 1.5f);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(SoundManager::ChannelOf("hum3"), channel);
    EXPECT_FLOAT_EQ(VolumeOf("hum3"), 0.2f);
    EXPECT_FLOAT_EQ(SoundManager::ChannelVolume("hum3"), 0.4f);
    EXPECT_FLOAT_EQ(audio->GetPitch(channel), 1.5f);
    EXPECT_FLOAT_EQ(audio->GetTime(channel), time);
    ExpectInvariants("full channels");

    // A non-looping sound that has ended is started again by a second start.
    SoundManager::StopLoop("hum4");
    SoundManager::PlayLoop("hum4", 1, 1, false);
    // 31 frames are about 1.03 s, just past the end of the one-second clip. Exactly 30 would leave
    // the result to rounding.
    Frame(31);
    EXPECT_FALSE(Sounding("hum4"));
    SoundManager::PlayLoop("hum4", 1, 1, false);
    EXPECT_TRUE(Sounding("hum4"));
    ExpectInvariants("replayed");
}

TEST_F(SoundManagerTest, ChannelsAreTakenFromTheFrontAndReturnedToTheBack) {
    // Taken before anything plays, as the reference for the order in which channels are handed
    // out.
    const std::vector<SourceId> order = SoundManager::FreeChannels();
    SoundManager::PlayLoop("hum0");
    SoundManager::PlayLoop("hum1");
    EXPECT_EQ(SoundManager::ChannelOf("hum0"), order[0]);
    EXPECT_EQ(SoundManager::ChannelOf("hum1"), order[1]);
    SoundManager::StopLoop("hum0");
    EXPECT_EQ(SoundManager::FreeChannels().back(), order[0]);
    SoundManager::PlayLoop("hum2");
    EXPECT_EQ(SoundManager::ChannelOf("hum2"), order[2]) << "the freed channel waits at the back";
    SoundManager::StopLoop("hum9");  // not playing: nothing
    // hum1 and hum2 still hold a channel each, while the one from hum0 is back in the list.
    EXPECT_EQ(SoundManager::FreeChannels().size(), size_t(LOOPS - 2));
}

TEST_F(SoundManagerTest, FadesStepOncePerFrameAndSettleExactly) {
    // Up from silence to 1 (0.5 after the master volume) by 0.2: the first step at once,
    // the next one a frame later.
    SoundManager::FadeLoop("hum0", 1, 0.2f);
    std::vector<float> volumes{VolumeOf("hum0")};
    for (int i = 0; i < 5; ++i) {
        Frame();
        volumes.push_back(VolumeOf("hum0"));
    }
    // The step of 0.2 applies to the volume after the master factor and is not halved. The volume
    // may pass the target once, 0.6 against 0.5, and the following step sets it to exactly 0.5 and
    // ends the fade.
    const std::vector<float> expected{0.2f, 0.2f, 0.4f, 0.6f, 0.5f, 0.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(SoundManager::IsFading("hum0"));

    // Down to 0 frees the channel when it arrives.
    SoundManager::FadeLoop("hum0", 0, 0.2f);
    EXPECT_TRUE(SoundManager::IsFading("hum0"));
    // By the same pattern the way down from 0.5 is 0.3 at once, 0.3, 0.1, past zero, and then
    // settled, which is the fourth frame.
    Frame(4);
    EXPECT_FALSE(SoundManager::ChannelOf("hum0"));
    EXPECT_FALSE(SoundManager::IsFading("hum0"));
    ExpectInvariants("faded out");

    // Speed 0, a fade of an idle name to 0, and a fade of a clip-less name do nothing.
    SoundManager::FadeLoop("hum1", 1, 0);
    SoundManager::FadeLoop("hum1", 0, 0.2f);
    SoundManager::FadeLoop("nothing", 1, 0.2f);
    EXPECT_TRUE(SoundManager::PlayingNames().empty());
}

TEST_F(SoundManagerTest, AFadeToSilenceUnderItsMuteFlagStopsAtOnce) {
    SoundManager::PlayLoop("hum0", 1);
    SoundManager::PlayMusic("trackA");
    SoundManager::ToggleSFX();
    SoundManager::ToggleMusic();
    // No frame runs between this call and the check, so the channel has to be released inside the
    // call. An audible fade at this speed would take several frames.
    SoundManager::FadeLoop("hum0", 0, 0.1f);
    EXPECT_FALSE(SoundManager::ChannelOf("hum0"));
    SoundManager::StopMusic(0.1f);
    EXPECT_FALSE(SoundManager::ChannelOf("trackA"));
    EXPECT_TRUE(SoundManager::FadingNames().empty());
    ExpectInvariants("muted fades");
}

TEST_F(SoundManagerTest, EffectToggleSilencesLoopsButKeepsTheirChannelsAndLeavesMusic) {
    SoundManager::PlayLoop("hum0", 0.8f);
    SoundManager::PlayLoop("hum1", 0);
    SoundManager::PlayMusic("trackA");
    // Moves both the loop and the music away from position 0, so that the later checks can tell a
    // restarted sound from one that went on.
    Frame(10);
    SoundManager::ToggleSFX();
    EXPECT_EQ(Prefs::GetInt("muteSfx"), 1);
    EXPECT_TRUE(SoundManager::ChannelOf("hum0"));
    EXPECT_FALSE(Sounding("hum0"));
    EXPECT_FALSE(SoundManager::ChannelOf("hum1")) << "a silent loop is released";
    EXPECT_TRUE(Sounding("trackA"));
    // A loop started while muted still takes a channel, because unmuting has to find it there and
    // start it.
    SoundManager::PlayLoop("hum2", 1);
    EXPECT_FALSE(Sounding("hum2")) << "a muted loop holds a channel without sounding";

    SoundManager::ToggleSFX();
    EXPECT_EQ(Prefs::GetInt("muteSfx"), 0);
    EXPECT_TRUE(Sounding("hum0"));
    EXPECT_FLOAT_EQ(VolumeOf("hum0"), 0.4f);
    EXPECT_FLOAT_EQ(audio->GetTime(SoundManager::ChannelOf("hum0")), 0);
    EXPECT_TRUE(Sounding("hum2"));
    EXPECT_GT(audio->GetTime(SoundManager::ChannelOf("trackA")), 0) << "the music went on";
    ExpectInvariants("effects toggled");
}

TEST_F(SoundManagerTest, MusicCrossFadesAtTheSamePlaybackPosition) {
    SoundManager::PlayMusic("trackA", 0, true, 0);
    EXPECT_EQ(SoundManager::CurrentMusic(), "trackA");
    Frame(45);
    const float position = audio->GetTime(SoundManager::ChannelOf("trackA"));
    EXPECT_NEAR(position, 1.5f, 1e-3);
    EXPECT_EQ(SoundManager::PlaybackTime("trackA"), position);
    EXPECT_FALSE(SoundManager::PlaybackTime("trackB").has_value()) << "not playing";

    // The swap: world B's track continues where world A's was, the two cross-fade.
    SoundManager::PlayMusic("trackB", 0.2f, true, position);
    EXPECT_EQ(SoundManager::CurrentMusic(), "trackB");
    EXPECT_FLOAT_EQ(audio->GetTime(SoundManager::ChannelOf("trackB")), position);
    // Still in the same frame: both fades have already made their first step, the old track down
    // and the new one up.
    EXPECT_LT(VolumeOf("trackA"), 0.5f);
    EXPECT_GT(VolumeOf("trackB"), 0);
    // Enough for both fades to settle, as a fade by 0.2 needs four frames. Meanwhile the new track
    // moves on by 6 / 30 = 0.2 s, from 1.5 to 1.7.
    Frame(6);
    EXPECT_FALSE(SoundManager::ChannelOf("trackA")) << "the old track gave its channel back";
    EXPECT_FLOAT_EQ(VolumeOf("trackB"), 0.5f);
    EXPECT_NEAR(audio->GetTime(SoundManager::ChannelOf("trackB")), position + 6 * FRAME, 1e-3);
    ExpectInvariants("cross-faded");

    // Swapping back in the middle of a fade reuses the channel still fading out.
    SoundManager::PlayMusic("trackA", 0.2f, true, audio->GetTime(SoundManager::ChannelOf("trackB")));
    // A single frame keeps the outgoing track in mid-fade, so it still holds a channel when it is
    // asked for again.
    Frame();
    SoundManager::PlayMusic("trackB", 0.2f, true, audio->GetTime(SoundManager::ChannelOf("trackA")));
    ExpectInvariants("swapped back mid-fade");
    Frame(8);
    EXPECT_EQ(SoundManager::PlayingNames(), std::vector<std::string>{"trackB"});
    EXPECT_FLOAT_EQ(VolumeOf("trackB"), 0.5f);

    // The current track again does nothing.
    const int plays = Counts("trackB").plays;
    SoundManager::PlayMusic("trackB", 0, true, 0);
    EXPECT_EQ(Counts("trackB").plays, plays);
}

TEST_F(SoundManagerTest, PausedMusicResumesFromItsPosition) {
    SoundManager::ResumeMusic(0);
    EXPECT_EQ(SoundManager::CurrentMusic(), "") << "nothing was ever paused";
    SoundManager::PlayMusic("trackA");
    Frame(60);
    // A speed of 0 stops at once and frees the channel, so the position of 2 s has to be
    // remembered apart from the channel.
    SoundManager::PauseMusic(0);
    EXPECT_EQ(SoundManager::CurrentMusic(), "");
    EXPECT_FALSE(SoundManager::ChannelOf("trackA"));
    // A second passes during the pause. Resuming must still give 2 s, not 3 s.
    Frame(30);
    SoundManager::ResumeMusic(0);
    EXPECT_EQ(SoundManager::CurrentMusic(), "trackA");
    EXPECT_TRUE(Sounding("trackA"));
    EXPECT_NEAR(audio->GetTime(SoundManager::ChannelOf("trackA")), 2.0f, 1e-3);
}

TEST_F(SoundManagerTest, MutedMusicHoldsItsChannelAndStartsFromTheBeginningWhenUnmuted) {
    SoundManager::ToggleMusic();
    EXPECT_EQ(Prefs::GetInt("muteMusic"), 1);
    // The requested start of 1 s is not kept while muted: unmuting begins the track at 0.
    SoundManager::PlayMusic("intro", 0, true, 1.0f);
    EXPECT_TRUE(SoundManager::ChannelOf("intro"));
    EXPECT_FALSE(Sounding("intro"));
    SoundManager::ToggleMusic();
    EXPECT_TRUE(Sounding("intro"));
    EXPECT_FLOAT_EQ(VolumeOf("intro"), 0.5f);
    EXPECT_FLOAT_EQ(audio->GetTime(SoundManager::ChannelOf("intro")), 0);
    SoundManager::ToggleMusic();
    EXPECT_FALSE(Sounding("intro"));
    EXPECT_TRUE(SoundManager::ChannelOf("intro"));
}

TEST_F(SoundManagerTest, MuteFlagsSurviveARestart) {
    const std::string path = clips.Path("preferences.sqlite");
    // Saves what this process stored and starts the next one on the same file.
    const auto restart = [&] {
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reset();
        Prefs::Store().Open(path);
        StartProcess();
    };
    Prefs::Store().Open(path);
    // The start in SetUp ran before this file was opened, so another one is needed to read the
    // flags from it.
    StartProcess();
    EXPECT_FALSE(SoundManager::MuteSfx());
    SoundManager::ToggleSFX();
    SoundManager::ToggleMusic();

    restart();
    EXPECT_TRUE(SoundManager::MuteSfx());
    EXPECT_TRUE(SoundManager::MuteMusic());
    SoundManager::PlaySound("jump");
    EXPECT_EQ(Counts("jump").oneShots, 0);

    // Changes one flag only, so the next restart shows that the two are stored independently.
    SoundManager::ToggleMusic();
    restart();
    EXPECT_TRUE(SoundManager::MuteSfx());
    EXPECT_FALSE(SoundManager::MuteMusic());
}

// The player's volumes scale music and effects apart, live, without touching the game's
// own volumes, so fades still settle where they did; they are stored and read back.
TEST_F(SoundManagerTest, TheMusicAndEffectsVolumesScaleTheirKindLiveAndAreStored) {
    SoundManager::PlayMusic("trackA");
    SoundManager::PlayLoop("hum0", 0.8f);
    // The player's percentage becomes the channel's gain, 40 giving 0.4, and is kept apart from
    // the volume that fades work on. Mixing the two would make a fade settle at the wrong level.
    SoundManager::SetMusicVolume(40);
    EXPECT_FLOAT_EQ(audio->GetGain(SoundManager::ChannelOf("trackA")), 0.4f) << "applied to the playing track";
    EXPECT_FLOAT_EQ(audio->GetGain(SoundManager::ChannelOf("hum0")), 1) << "an effect loop is not music";
    EXPECT_FLOAT_EQ(VolumeOf("trackA"), 0.5f) << "the game's volume is unchanged";
    SoundManager::SetSfxVolume(150);
    EXPECT_EQ(SoundManager::SfxVolume(), 100) << "clamped";
    SoundManager::SetSfxVolume(25);
    EXPECT_FLOAT_EQ(audio->GetGain(SoundManager::ChannelOf("hum0")), 0.25f);
    SoundManager::PlaySound("jump");
    EXPECT_FLOAT_EQ(Counts("jump").lastOneShotGain, 0.25f);
    // A cross-fade into the other track: the new channel takes the music volume, the fade
    // still ends at the game's volume.
    SoundManager::PlayMusic("trackB", 0.2f, true, 0);
    Frame(6);
    EXPECT_FLOAT_EQ(audio->GetGain(SoundManager::ChannelOf("trackB")), 0.4f);
    EXPECT_FLOAT_EQ(VolumeOf("trackB"), 0.5f);
    EXPECT_EQ(Prefs::GetInt("musicVolume"), 40);
    EXPECT_EQ(Prefs::GetInt("sfxVolume"), 25);
    // The preference store is not reset here, so the new start finds the two values just stored.
    StartProcess();
    EXPECT_EQ(SoundManager::MusicVolume(), 40);
    EXPECT_EQ(SoundManager::SfxVolume(), 25);
    Prefs::SetInt("musicVolume", -7);  // a store edited by hand
    // The range is enforced on reading as well as on setting: -7 comes back as 0.
    StartProcess();
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
}

// Offers the one function AddUIButtonSound needs, AddClickListener, and lets a test trigger the
// listeners itself.
struct FakeButton {
    std::vector<std::function<void()>> listeners;
    void AddClickListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void Click() {
        for (auto& listener : listeners) listener();
    }
};

TEST_F(SoundManagerTest, MenuButtonsPlayTheButtonSoundAtOnceUnlessMuted) {
    FakeButton one, two;
    SoundManager::AddUIButtonSound(one);
    // The list form must skip null entries, so one is included.
    SoundManager::AddUIButtonSound(std::vector<FakeButton*>{&two, nullptr});
    one.Click();
    two.Click();
    SoundManager::UIBackButtonSound();
    EXPECT_EQ(Counts("button").oneShots, 3) << "played at once, without PlayQueue";
    EXPECT_FLOAT_EQ(Counts("button").lastOneShotVolume, 0.5f);
    SoundManager::ToggleSFX();
    // The listener is still attached; the mute flag is looked up at the moment of the click.
    one.Click();
    EXPECT_EQ(Counts("button").oneShots, 3);
}

TEST_F(SoundManagerTest, FocusAndPauseSetTheGlobalVolume) {
    SoundManager::OnFocus(false);
    EXPECT_EQ(audio->GetGlobalVolume(), 0);
    SoundManager::OnFocus(true);
    EXPECT_EQ(audio->GetGlobalVolume(), 1);
    SoundManager::OnPause(true);
    EXPECT_EQ(audio->GetGlobalVolume(), 0);
    SoundManager::OnPause(false);
    EXPECT_EQ(audio->GetGlobalVolume(), 0) << "the focus notification restores it";
}

TEST_F(SoundManagerTest, ChannelsStayAccountedForUnderARandomSequenceOfCalls) {
    // The fixed seed lets a failing step be reproduced by running the test again.
    std::mt19937 random(20261222);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const std::vector<std::string> tracks{"trackA", "trackB", "intro"};
    for (int step = 0; step < 3000; ++step) {
        // One name more than there are channels, so running out is among the situations reached.
        // Music takes its channels from the same set, which adds to the pressure.
        const std::string name = "hum" + std::to_string(pick(LOOPS + 1));
        // Steps of a quarter from 0 to 1. Zero matters, because a fade to 0 releases its channel.
        const float volume = float(pick(5)) / 4;
        const float speed = 0.05f * float(1 + pick(6));
        std::string call;
        switch (pick(12)) {
            case 0: case 1: call = "PlayLoop"; SoundManager::PlayLoop(name, volume, 1, pick(3) != 0); break;
            case 2: call = "StopLoop"; SoundManager::StopLoop(name); break;
            case 3: case 4: call = "FadeLoop"; SoundManager::FadeLoop(name, volume, speed, pick(2) != 0); break;
            case 5: call = "StopSfxLoop"; SoundManager::StopSfxLoop(name); break;
            case 6: call = "PlayMusic"; SoundManager::PlayMusic(tracks[size_t(pick(3))], pick(2) ? speed : 0, true, float(pick(3))); break;
            case 7: call = "StopMusic"; SoundManager::StopMusic(pick(2) ? speed : 0); break;
            case 8: call = pick(2) ? "PauseMusic" : "ResumeMusic";
                call == "PauseMusic" ? SoundManager::PauseMusic(pick(2) ? speed : 0) : SoundManager::ResumeMusic(pick(2) ? speed : 0);
                break;
            // Toggling happens in one of eight picks here, so long stretches run with the same
            // flags and fades have time to finish.
            case 9: call = pick(8) ? "Frame" : "ToggleSFX"; call == "Frame" ? Frame() : SoundManager::ToggleSFX(); break;
            case 10: call = pick(8) ? "Frame" : "ToggleMusic"; call == "Frame" ? Frame() : SoundManager::ToggleMusic(); break;
            default: call = "Frame"; Frame(1 + pick(3)); break;
        }
        ExpectInvariants("step " + std::to_string(step) + " " + call + " " + name);
        // Stops at the first broken step, as later ones would only repeat the damage and hide the
        // call that caused it.
        if (HasFailure()) return;
    }
}

}  // namespace
