// dipflux-sound as the build runs it: the same source gives the same bytes, and a bad
// source stops the build with the file and line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Runs the tool as a separate process in a temporary folder. The process id in the folder's name
// keeps test processes running at the same time apart.
class SoundToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dipflux-sound-tool-" + std::to_string(getpid()));
        // A process id can be used again, so files left by an earlier run are removed first.
        fs::remove_all(dir);
        fs::create_directories(dir / "effects");
        fs::create_directories(dir / "music");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it. The subfolder has to exist already.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }
    // Binary mode keeps the bytes exact for comparison. A file that is missing reads as an empty
    // string.
    std::string Read(const std::string& relative) {
        std::ifstream in(dir / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Exit status of the tool; its standard error in errors.
    int Run(const std::string& arguments) {
        // The arguments reach the shell as they are, without quotes, so the paths in them must not
        // contain spaces.
        const std::string command = std::string("'") + DIPFLUX_SOUND_TOOL + "' " + arguments + " >/dev/null 2>'" +
                                    (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        errors = Read("stderr.txt");
        // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string At(const std::string& relative) const { return (dir / relative).string(); }

    fs::path dir;
    std::string errors;
};

const char* EFFECT = R"(# a test chirp
length 0.2
seed 4
voice
  wave square
  pitch 300 900
  filter lowpass 4000 1000
voice
  wave noise
  pitch 0
  gain -6
)";

// A bar of 16 steps at 4 steps a beat is 4 beats, or 2 s at tempo 120. The form plays two one-bar
// patterns, hence the 4 s of frames expected below: 4 * 44100 * 4 = 705600 bytes after the header.
const char* SONG = R"(tempo 120
beat 4
bar 16
pattern a 1
  lead  c5:4 e5:4 g5:4 .:4
  drums k:4 h:4
pattern b 1 like a
  lead  f#5:8 bb4:8
form a b
)";

// Names its song by file name, so tiny.song has to be written beside it before the mix is
// rendered.
const char* MIX = R"(song tiny.song
reverb 0.8 0.4 0.3
instrument lead
  wave saw
  send 0.4
instrument drums
  wave drums
)";

TEST_F(SoundToolTest, TheSameSourceGivesTheSameBytes) {
    Write("effects/chirp.sfx", EFFECT);
    Write("music/tiny.song", SONG);
    Write("music/tiny.mix", MIX);
    for (const char* source : {"effects/chirp.sfx", "music/tiny.mix"}) {
        ASSERT_EQ(Run("render " + At(source) + " " + At("one.wav")), 0) << errors;
        ASSERT_EQ(Run("render " + At(source) + " " + At("two.wav")), 0) << errors;
        const std::string one = Read("one.wav");
        // Two empty files would also be equal, so the output must first prove longer than its
        // 44-byte header.
        EXPECT_GT(one.size(), 44u) << source;
        EXPECT_EQ(one, Read("two.wav")) << source;
    }
    // Two bars at 120 beats per minute, stereo: exactly 4 s of frames after the header.
    EXPECT_EQ(Read("one.wav").size(), 44u + 4 * 44100 * 4);

    // The seed is part of the source: another seed, other noise.
    Write("effects/chirp.sfx", std::string(EFFECT).replace(std::string(EFFECT).find("seed 4"), 6, "seed 5"));
    ASSERT_EQ(Run("render " + At("effects/chirp.sfx") + " " + At("three.wav")), 0) << errors;
    ASSERT_EQ(Run("render " + At("effects/chirp.sfx") + " " + At("four.wav")), 0) << errors;
    EXPECT_EQ(Read("three.wav"), Read("four.wav"));
    Write("effects/chirp.sfx", EFFECT);
    // Renders the effect again because one.wav held the music after the loop above.
    ASSERT_EQ(Run("render " + At("effects/chirp.sfx") + " " + At("one.wav")), 0) << errors;
    EXPECT_NE(Read("three.wav"), Read("one.wav"));
}

TEST_F(SoundToolTest, BadSourcesNameTheirFileAndLine) {
    // Errors about something absent from the whole source, such as a voice or the form, carry no
    // line number; the others name the line at fault.
    const struct {
        const char* file;
        std::string text;
        const char* error;
    } cases[] = {
        {"effects/x.sfx", "length 0.2\nvoice\n  wave organ\n", "x.sfx:3: wave is"},
        {"effects/x.sfx", "length 0.2\nvoice\n  wobble 3\n", "x.sfx:3: unknown setting 'wobble'"},
        {"effects/x.sfx", "length 0.2\nvoice\n  attack -1\n", "x.sfx:3: attack needs a number"},
        {"effects/x.sfx", "length 0.2\n", "x.sfx: an effect needs at least one voice"},
        {"effects/x.sfx", "peak 3\nvoice\n", "x.sfx:1: expected length"},
        {"music/tiny.song", "bar 16\npattern a 1\n  lead c5:5\nform a\n", "part 'lead' of pattern 'a' lasts 5 steps"},
        {"music/tiny.song", "bar 16\npattern a 1\n  lead h5:16\nform a\n", "tiny.song:3: 'h5:16' is not a note"},
        {"music/tiny.song", "bar 16\npattern a 1\n  lead c5:16\nform a b\n", "tiny.song:4: no pattern named 'b'"},
        {"music/tiny.song", "bar 16\npattern a 1\n  lead c5:16\n", "tiny.song: the song has no form"},
        {"music/tiny.song", "pattern a 1 like z\n", "tiny.song:1: like needs an earlier pattern"},
    };
    Write("music/tiny.mix", MIX);
    for (const auto& c : cases) {
        // Puts the valid song back, since an earlier case may have overwritten it; a case about a
        // song then replaces it again.
        Write("music/tiny.song", SONG);
        Write(c.file, c.text);
        // A song is rendered through its mix, yet the error must name the song file.
        const std::string source = std::string(c.file).find(".song") != std::string::npos ? "music/tiny.mix" : c.file;
        EXPECT_EQ(Run("render " + At(source) + " " + At("out.wav")), 1) << c.text;
        EXPECT_NE(errors.find(c.error), std::string::npos) << "wanted: " << c.error << "\ngot: " << errors;
    }
}

TEST_F(SoundToolTest, BuildMakesEveryListedNameAndRefusesAnUnlistedSource) {
    Write("effects/chirp.sfx", EFFECT);
    Write("music/tiny.song", SONG);
    Write("music/tiny.mix", MIX);
    Write("clip-names.txt", "# names\nchirp\ntiny\n");
    fs::create_directories(dir / "out");
    // A clip in the output folder that matches no listed name must be deleted by the build.
    Write("out/renamed.wav", "a clip whose source is gone");
    ASSERT_EQ(Run("build " + At("") + " " + At("out")), 0) << errors;
    EXPECT_FALSE(fs::exists(dir / "out/renamed.wav"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out/chirp.wav"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out/tiny.wav"));

    // The list and the sources have to agree in both directions. Here a listed name has no source;
    // in the next build tiny.mix exists but is not listed.
    Write("clip-names.txt", "chirp\ntiny\nmissing\n");
    EXPECT_EQ(Run("build " + At("") + " " + At("out")), 1);
    EXPECT_NE(errors.find("clip-names.txt:3: no effects/missing.sfx"), std::string::npos) << errors;

    Write("clip-names.txt", "chirp\n");
    EXPECT_EQ(Run("build " + At("") + " " + At("out")), 1);
    EXPECT_NE(errors.find("tiny.mix: not in clip-names.txt"), std::string::npos) << errors;

    // Wrong usage has its own exit code, 2, apart from the 1 for a bad source.
    EXPECT_EQ(Run("unknown"), 2);
}

}  // namespace
