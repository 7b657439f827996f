// The clip decoder and the device-free back-end's clocks and counts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/audio_device_free.h"
#include "platform/log.h"
#include "tests/audio/clip_fixture.h"

namespace {

// Packs one RIFF chunk: four id bytes, the body length as a little-endian 32-bit number, then the
// body. The id needs at least four characters because exactly four are copied, hence the trailing
// space in "fmt ".
std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    const uint32_t n = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) out.push_back(char((n >> (8 * i)) & 0xFF));
    out += body;
    // Chunks start on even offsets, so an odd body gets a zero byte that the size field does not
    // count. Chunk("LIST", "abc") stores size 3 yet takes 4 + 4 + 3 + 1 = 12 bytes; a reader that
    // skips only 3 would look for the next id one byte too early.
    if (body.size() % 2) out.push_back('\0');
    return out;
}

// The size covers "WAVE" and the chunks, but not the eight bytes before them. Cases that append
// text to the result leave this size too small, so they also check that a chunk beyond it is still
// found.
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    const uint32_t n = uint32_t(4 + chunks.size());
    for (int i = 0; i < 4; ++i) out.push_back(char((n >> (8 * i)) & 0xFF));
    return out + "WAVE" + chunks;
}

// A "fmt " body: format, channels, rate, bits.
std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string body;
    // Writes the lowest byte first, as many bytes as asked, so one helper serves the 2-byte and
    // 4-byte fields.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) body.push_back(char((v >> (8 * i)) & 0xFF));
    };
    // Bytes per second and bytes per frame follow from the other fields: 44100 Hz, 2 channels and
    // 16 bits give 176400 and 4. With the 2-byte bit depth at the end the body is 16 bytes, so it
    // needs no padding.
    put(format, 2), put(channels, 2), put(rate, 4), put(rate * channels * bits / 8, 4);
    put(uint32_t(channels * bits / 8), 2), put(bits, 2);
    return body;
}

// Runs each byte string through both the full decoder and the header probe. The two must agree on
// format and length, or fail with the same text, so a change to the parsing of one has to be
// matched in the other.
TEST(AudioClipTest, DecodesTheSoundFilesWeReadAndExplainsTheOthers) {
    ClipFolder folder("decode");
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string early. Eight bytes make four 16-bit mono frames or two stereo ones, and the first
    // sample is 1.
    const std::string pcm16 = std::string("\x01\x00\xff\x7f\x00\x80\x10\x00", 8);
    const struct {
        const char* what;
        // The whole file as it lies on disk. The case cut short claims 64 data bytes but supplies
        // 6; at 4 bytes a stereo frame, one frame is kept and the 2 left over are dropped.
        std::string bytes;
        int channels, rate, frames;  // channels 0: does not decode
        // Catches wrong scaling or byte order. An 8-bit sample is unsigned around 128, so byte 255
        // must become (255 - 128) * 256 = 32512.
        int16_t firstSample;
        const char* error;
    } cases[] = {
        {"16-bit mono", Riff(Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("data", pcm16)), 1, 44100, 4, 1, ""},
        {"16-bit stereo", Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", pcm16)), 2, 22050, 2, 1, ""},
        {"8-bit, centred on 128", Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", std::string("\xff\x80\x00", 3))), 1, 8000, 3, 127 * 256, ""},
        {"other chunks first, odd sizes padded",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("junk", "x") + Chunk("data", pcm16)), 1, 44100, 4, 1, ""},
        {"a data chunk cut short keeps whole frames",
         Riff(Chunk("fmt ", Format(1, 2, 44100, 16))) + "data" + std::string("\x40\x00\x00\x00", 4) + pcm16.substr(0, 6), 2, 44100, 1, 1, ""},
        {"empty file", "", 0, 0, 0, 0, "not a RIFF WAVE file"},
        {"not RIFF", "hello, this is text", 0, 0, 0, 0, "not a RIFF WAVE file"},
        {"no format chunk", Riff(Chunk("data", pcm16)), 0, 0, 0, 0, "data before the format chunk"},
        {"no data chunk", Riff(Chunk("fmt ", Format(1, 1, 44100, 16))), 0, 0, 0, 0, "no data chunk"},
        {"compressed samples", Riff(Chunk("fmt ", Format(3, 1, 44100, 32)) + Chunk("data", pcm16)), 0, 0, 0, 0, "not PCM samples"},
        {"24-bit samples", Riff(Chunk("fmt ", Format(1, 1, 44100, 24)) + Chunk("data", pcm16)), 0, 0, 0, 0, "only 8 and 16 bits per sample are read"},
        {"no channels", Riff(Chunk("fmt ", Format(1, 0, 44100, 16)) + Chunk("data", pcm16)), 0, 0, 0, 0, "bad channel count"},
        {"rate 0", Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + Chunk("data", pcm16)), 0, 0, 0, 0, "bad sample rate"},
        {"no samples", Riff(Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("data", "")), 0, 0, 0, 0, "holds no samples"},
        {"the data chunk behind 100 kB of other chunks",
         Riff(Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("LIST", std::string(100000, 'x')) + Chunk("data", pcm16)), 1, 44100, 4, 1, ""},
        {"a chunk size past the end", Riff(Chunk("fmt ", Format(1, 1, 44100, 16))) + "LIST\xff\xff\xff\x7f", 0, 0, 0, 0, "no data chunk"},
        {"Ogg header, no stream", "OggS" + std::string(60, '\x01'), 0, 0, 0, 0, "not a readable Ogg Vorbis stream"},
    };
    for (const auto& c : cases) {
        // The same path is overwritten for each case, and opening the stream truncates what the
        // last one left. The name stays .wav even for the Ogg bytes, so the error expected there
        // shows that the content picks the decoder, not the extension.
        folder.WriteFile("Audio/case.wav", c.bytes);
        std::string error;
        auto clip = DecodeClipFile(folder.Path("Audio/case.wav"), &error);
        // Reading the headers alone agrees with decoding the whole file.
        std::string probeError;
        auto info = ProbeClipFile(folder.Path("Audio/case.wav"), &probeError);
        // A failed case has no clip or info to look into, so the loop moves on before anything is
        // dereferenced.
        if (c.channels == 0) {
            EXPECT_FALSE(clip) << c.what;
            EXPECT_EQ(error, c.error) << c.what;
            EXPECT_FALSE(info) << c.what;
            EXPECT_EQ(probeError, c.error) << c.what;
            continue;
        }
        ASSERT_TRUE(info) << c.what << ": " << probeError;
        EXPECT_EQ(info->channels, c.channels) << c.what;
        EXPECT_EQ(info->sampleRate, c.rate) << c.what;
        EXPECT_EQ(int(info->frames), c.frames) << c.what;
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels, c.channels) << c.what;
        EXPECT_EQ(clip->sampleRate, c.rate) << c.what;
        // The samples of all channels are interleaved in one vector, while the probe counts
        // frames. Eight bytes of stereo are 4 samples but 2 frames, hence the division.
        EXPECT_EQ(int(clip->samples.size()) / c.channels, c.frames) << c.what;
        EXPECT_EQ(clip->samples[0], c.firstSample) << c.what;
    }
    std::string error;
    // A file that is absent has its own message, unlike an empty one, which is reported as not
    // being RIFF WAVE.
    EXPECT_FALSE(DecodeClipFile(folder.Path("Audio/absent.wav"), &error));
    EXPECT_EQ(error, "cannot be read");
}

TEST(AudioClipTest, DecodesOggVorbisAndPrefersItToWav) {
    ClipFolder folder("ogg");
    std::ifstream in(std::string(DIPFLUX_AUDIO_FIXTURES) + "/tone.ogg", std::ios::binary);
    // The stream buffer iterators copy raw bytes; formatted reading would skip any that look like
    // white space.
    folder.WriteFile("Audio/tone.ogg", std::string(std::istreambuf_iterator<char>(in), {}));
    // The same name as the ogg file but 1 s long instead of 0.05 s, so the length checked below
    // tells which of the two was picked.
    folder.AddWav("tone", 1.0f);
    folder.AddWav("only", 0.5f);
    auto clip = DecodeClipFile(FindClipFile("Audio/tone"));
    ASSERT_TRUE(clip);
    auto info = ProbeClipFile(FindClipFile("Audio/tone"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames * size_t(info->channels), clip->samples.size()) << "the ogg length from its headers";
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_NEAR(clip->Seconds(), 0.05f, 0.002f) << "the ogg file, not the wav of the same name";
    EXPECT_NE(FindClipFile("Audio/only").find("only.wav"), std::string::npos);
    EXPECT_EQ(FindClipFile("Audio/none"), "");
    // A name with both an ogg and a wav file is listed once. Names keep the folder, lose the
    // extension and come in sorted order.
    EXPECT_EQ(ListClipNames("Audio"), (std::vector<std::string>{"Audio/only", "Audio/tone"}));
    EXPECT_TRUE(ListClipNames("NoSuchFolder").empty());
}

// Time in this back-end moves by Advance calls and not by the wall clock, so positions can be
// worked out exactly from the steps taken.
TEST(DeviceFreeAudioTest, SourcesKeepTimeWithPitchAndEndOrWrap) {
    ClipFolder folder("clock");
    folder.AddWav("second", 1.0f);
    DeviceFreeAudio audio;
    const ClipId clip = audio.LoadClip("Audio/second");
    ASSERT_TRUE(clip);
    EXPECT_EQ(audio.LoadClip("Audio/second"), clip) << "loaded once";
    EXPECT_NEAR(audio.ClipLength(clip), 1.0f, 1e-4);

    const struct {
        const char* what;
        float pitch;
        bool loop;
        int frames;  // of 0.1 s
        bool playing;
        // Steps times 0.1 s times pitch, on a clip of 1 s. Looped fast: 10 * 0.1 * 1.5 = 1.5,
        // which wraps to 0.5. Ended: 1.1 is past the end without a loop, so the source stops and
        // reads 0.
        float time;
    } cases[] = {
        {"part way", 1, false, 4, true, 0.4f},
        {"twice as fast", 2, false, 4, true, 0.8f},
        {"ended and rewound", 1, false, 11, false, 0},
        {"looped round", 1, true, 13, true, 0.3f},
        {"looped fast", 1.5f, true, 10, true, 0.5f},
    };
    for (const auto& c : cases) {
        // A new source for each case keeps pitch, loop and position from carrying over; the clip
        // is shared.
        const SourceId source = audio.CreateSource();
        audio.SetClip(source, clip);
        audio.SetPitch(source, c.pitch);
        audio.SetLoop(source, c.loop);
        audio.Play(source);
        // Many short steps, as frames would bring them, so the end of the clip is crossed in the
        // middle of a run and not in a single jump.
        for (int i = 0; i < c.frames; ++i) audio.Advance(0.1f);
        EXPECT_EQ(audio.IsPlaying(source), c.playing) << c.what;
        EXPECT_NEAR(audio.GetTime(source), c.time, 1e-3) << c.what;
        audio.DestroySource(source);
    }

    // The cases above played this same clip, so the counts are cleared before plays and stops are
    // checked.
    audio.ClearCounts();
    const SourceId source = audio.CreateSource();
    audio.SetClip(source, clip);
    audio.SetTime(source, 0.25f);
    audio.Advance(0.5f);
    EXPECT_FLOAT_EQ(audio.GetTime(source), 0.25f) << "a stopped source keeps still";
    // Plays from the 0.25 s set above: one step of 0.25 s brings it to 0.5, and the step after the
    // pause adds nothing.
    audio.Play(source);
    audio.Advance(0.25f);
    audio.Pause(source);
    audio.Advance(0.25f);
    EXPECT_NEAR(audio.GetTime(source), 0.5f, 1e-5) << "a paused source keeps its time";
    // The clip lasts 1 s. A position beyond it puts the source at 0; it neither clamps to the end
    // nor keeps the 0.5 it had.
    audio.SetTime(source, 3.0f);
    EXPECT_EQ(audio.GetTime(source), 0) << "a time past the end is not taken";
    audio.Play(source);
    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    // Two Play calls and one Stop since the clear. The pause counts as neither.
    EXPECT_EQ(audio.Counts("Audio/second").plays, 2);
    EXPECT_EQ(audio.Counts("Audio/second").stops, 1);
    // Volumes are clamped to 0..1, so 4 reads back as 1 and -1 as 0.
    audio.SetVolume(source, 4);
    EXPECT_EQ(audio.GetVolume(source), 1);
    audio.SetVolume(source, -1);
    EXPECT_EQ(audio.GetVolume(source), 0);
}

TEST(DeviceFreeAudioTest, MissingClipsAreSilentAndBrokenOnesNamedOnce) {
    ClipFolder folder("broken");
    // Only the first four bytes of a header: the file is found but cannot be decoded, which is a
    // different failure from a missing one.
    folder.WriteFile("Audio/bad.wav", "RIFF");
    std::vector<std::string> logged;
    LogOutput::Reset();
    LogOutput::SetEchoToStderr(false);
    // The sink keeps a reference to the local vector, so it must not be called once the test has
    // returned.
    LogOutput::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    DeviceFreeAudio audio;
    EXPECT_FALSE(audio.LoadClip("Audio/absent"));
    // A missing clip is an ordinary outcome and writes no log line; only the broken file below
    // does.
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(audio.LoadClip("Audio/bad"));
    // The second load fails like the first but must not log again, or a sound asked for often
    // would flood the log.
    EXPECT_FALSE(audio.LoadClip("Audio/bad"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Audio/bad.wav"), std::string::npos) << logged[0];
    LogOutput::Reset();

    // Calls on sources that do not exist, or no longer do, change nothing.
    const SourceId gone = audio.CreateSource();
    audio.DestroySource(gone);
    const SourceId fresh = audio.CreateSource();
    EXPECT_NE(fresh, gone) << "ids are not reused";
    // Three kinds of bad id: one destroyed, one default-made and one that was not handed out here.
    // Setters must ignore them and getters must answer false or 0.
    for (SourceId source : {gone, SourceId{}, SourceId{999}}) {
        audio.SetVolume(source, 1);
        audio.Play(source);
        audio.PlayOneShot(source, ClipId{1}, 1);
        EXPECT_FALSE(audio.IsPlaying(source));
        EXPECT_EQ(audio.GetTime(source), 0);
    }
    // Only the fresh source is left, so the calls above did not create one for an unknown id.
    EXPECT_EQ(audio.SourceCount(), 1);
}

TEST(AudioTest, InstallingNothingGoesBackToAFreshDeviceFreeBackEnd) {
    // Leaves a source in the current back-end, so the count of 0 below proves that a new one took
    // its place.
    Audio().CreateSource();
    InstallAudio(nullptr);
    auto* backend = dynamic_cast<DeviceFreeAudio*>(&Audio());
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->SourceCount(), 0);
}

}  // namespace
