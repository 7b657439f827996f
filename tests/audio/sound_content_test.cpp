// The clips the sound tool made for the game: every listed name is there, and the levels,
// edges and loop points hold what a finished game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "audio/sound_manager.h"
#include "platform/audio_clip.h"
#include "platform/audio_device_free.h"
#include "platform/data_folder.h"

namespace {

// These names are held to other rules than the effects: stereo, at least a minute long and fit to
// loop.
const std::vector<std::string> MUSIC{"intro", "trackA", "trackB"};
// Effects of play stay under half a second; these may ring longer.
const std::set<std::string> LONG_CLIPS{"death", "checkpoint", "logo-chime", "cannon-blast"};

// Takes the first word of each line and ignores the rest. Blank lines yield no word and lines
// starting with # are skipped. If the file cannot be opened the list is empty, which the minimum
// count in the first test catches.
std::vector<std::string> ListedNames() {
    std::ifstream in(std::string(DIPFLUX_SOUND_DIR) + "/clip-names.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#') names.push_back(name);
    }
    return names;
}

bool IsMusic(const std::string& name) {
    return std::find(MUSIC.begin(), MUSIC.end(), name) != MUSIC.end();
}

// RMS level of count samples, 0..1 of full scale. The range must lie inside the vector; a count of
// 0 gives 0 because the divisor is at least 1.
float Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(std::max<size_t>(count, 1))) / 32768.0);
}

// The floor keeps silence finite: a level of 0 gives -180 dB instead of minus infinity.
float Db(float level) { return 20 * std::log10(std::max(level, 1e-9f)); }

class SoundContentTest : public ::testing::Test {
protected:
    // Decodes every clip once for all the tests, as the music is long. A clip that fails is simply
    // left out here; the first test reports it by name.
    static void SetUpTestSuite() {
        for (const std::string& name : ListedNames()) {
            auto clip = DecodeClipFile(std::string(DIPFLUX_DATA_DIR) + "/Audio/" + name + ".wav");
            if (clip) clips->emplace(name, std::move(*clip));
        }
    }
    static void TearDownTestSuite() { clips->clear(); }
    static inline std::map<std::string, DecodedClip>* clips = new std::map<std::string, DecodedClip>;
};

TEST_F(SoundContentTest, EveryListedNameHasAClipTheSoundManagerFinds) {
    const std::vector<std::string> names = ListedNames();
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : MUSIC) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    SoundManager::Reset();
    InstallAudio(std::make_unique<DeviceFreeAudio>());
    // The back-end and the data folder are both in place before Init, so the manager looks at the
    // game's real clips.
    DataFolder::Set(DIPFLUX_DATA_DIR);
    SoundManager::Init();
    for (const std::string& name : names) {
        EXPECT_TRUE(SoundManager::HasClip(name)) << name;
        ASSERT_TRUE(clips->count(name)) << name << " does not decode";
        const DecodedClip& clip = clips->at(name);
        EXPECT_EQ(clip.sampleRate, 44100) << name;
        EXPECT_EQ(clip.channels, IsMusic(name) ? 2 : 1) << name;
    }
    SoundManager::Reset();
    InstallAudio(nullptr);
    DataFolder::Reset();
}

TEST_F(SoundContentTest, NothingClipsAndEffectsSitAboveTheMusic) {
    constexpr float MAX_PEAK = 0.97f;  // about -0.3 dBFS
    constexpr float EFFECT_OVER_MUSIC_DB = 6;
    // The loudest track is the yardstick, so all music has to be measured before the first effect
    // is compared; hence two passes over the clips.
    float musicRms = 0;
    for (const auto& [name, clip] : *clips) {
        int peak = 0;
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(float(peak) / 32768, MAX_PEAK) << name << " clips";
        if (IsMusic(name)) musicRms = std::max(musicRms, Rms(clip.samples, 0, clip.samples.size()));
    }
    ASSERT_GT(musicRms, 0);
    // An effect's loudness is that of its loudest 50 ms.
    const size_t window = 44100 / 20;
    for (const auto& [name, clip] : *clips) {
        if (IsMusic(name)) continue;
        float loudest = 0;
        const size_t n = clip.samples.size();
        // The window of 2205 samples moves by a quarter of its length, so a short burst is not
        // split between two windows and underrated. A clip shorter than the window is measured
        // once, as a whole.
        for (size_t from = 0; from + std::min(window, n) <= n; from += window / 4) {
            loudest = std::max(loudest, Rms(clip.samples, from, std::min(window, n)));
        }
        // 6 dB is about twice the level, so an effect's loudest moment must reach double the RMS
        // of the loudest track.
        EXPECT_GT(Db(loudest), Db(musicRms) + EFFECT_OVER_MUSIC_DB) << name;
        EXPECT_LE(clip.Seconds(), LONG_CLIPS.count(name) ? 1.2f : 0.5f) << name << " is long";
    }
}

TEST_F(SoundContentTest, EffectsStartAndEndInSilenceAndMusicLoopsWithoutAClick) {
    // On the 16-bit scale this lets the first and last samples be at most 98 away from 0.
    constexpr float EDGE = 0.003f;       // of full scale: inaudible as a click
    constexpr float LOOP_STEP = 0.02f;   // the jump from the last frame to the first
    for (const auto& [name, clip] : *clips) {
        const auto& s = clip.samples;
        const size_t c = size_t(clip.channels);
        if (!IsMusic(name)) {
            EXPECT_LT(std::abs(s.front()) / 32768.0f, EDGE) << name << " starts with a click";
            EXPECT_LT(std::abs(s.back()) / 32768.0f, EDGE) << name << " ends with a click";
            continue;
        }
        EXPECT_GE(clip.Seconds(), 60.0f) << name;
        for (size_t ch = 0; ch < c; ++ch) {
            // Compares the same channel in the first and the last frame. For stereo, channel 0 is
            // s[0] against s[size - 2]; at most 655 steps between them pass.
            const int jump = std::abs(int(s[ch]) - int(s[s.size() - c + ch]));
            EXPECT_LT(jump / 32768.0f, LOOP_STEP) << name << " channel " << ch;
        }
    }
    // Checked first because at() throws on a name that is not in the map.
    ASSERT_TRUE(clips->count("trackA") && clips->count("trackB"));
    EXPECT_EQ(clips->at("trackA").samples.size(), clips->at("trackB").samples.size())
        << "the two worlds' tracks cross-fade at the same position";
}

}  // namespace
