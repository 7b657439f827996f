#pragma once
// Music from two kinds of file. A song (.song) holds what is played: tempo, patterns of
// notes per part, and the form (the order of the patterns). A mix (.mix) says how it
// sounds: which song, an instrument per part, the reverb and the loudness. Two mixes of
// one song have the same length in samples and the same structure, so a game can
// cross-fade between them at the same position.
//
// Song:
//   tempo 140          beats per minute
//   beat 4             steps per beat
//   bar 16             steps per bar
//   pattern verse 4    a pattern of 4 bars; its part lines follow, indented
//   pattern v2 4 like verse    starts as a copy of verse; parts written replace its own
//     lead  e5:2 g5:2 a5:4 .:8       note (c4, f#3, bb2), chord (c4+e4+g4), rest (.),
//     drums k:4 s:4                  drum hits (k s h o, k+h); ":n" lasts n steps (1)
//   form intro verse verse chorus
// A part's tokens that add up to a whole divisor of the pattern are repeated to fill it.
//
// Mix:
//   song world.song    beside the mix file
//   reverb 0.82 0.4 0.25   room, damping, wet
//   loudness -18       RMS dBFS of the whole track
//   ceiling -1.5       the limiter's ceiling, dBFS
//   instrument lead    then the voice settings of voice.h, for the part "lead"

#include <map>
#include <string>
#include <vector>

#include "tools/sound/mix_bus.h"
#include "tools/sound/voice.h"

struct SongNote {
    int step = 0;              // from the start of its pattern
    int length = 1;            // steps
    std::vector<int> pitches;  // MIDI notes; empty: drum hits instead
    std::string hits;          // drum hits
};

struct SongPattern {
    std::string name;
    int bars = 0;
    std::map<std::string, std::vector<SongNote>> parts;
};

struct Song {
    float tempo = 120;
    int beat = 4;
    int bar = 16;
    std::vector<SongPattern> patterns;
    std::vector<int> form;  // indices into patterns
    double SamplesPerStep() const;
    int TotalSteps() const;
    size_t TotalSamples() const;
};

struct MixParams {
    std::string songPath;
    ReverbParams reverb;
    float loudnessDb = -18;
    float ceilingDb = -1.5f;
    uint64_t seed = 1;
    std::map<std::string, VoiceParams> instruments;
};

bool ReadSong(const std::string& path, Song& song, std::string& error);
bool ReadMix(const std::string& path, MixParams& mix, std::string& error);

// Interleaved stereo -1..1 of exactly song.TotalSamples() frames, a seamless loop. With
// levels, each instrument's share of the mix in dB (its RMS against the dry mix's RMS).
std::vector<float> RenderMusic(const Song& song, const MixParams& mix,
                               std::map<std::string, float>* levels = nullptr);
