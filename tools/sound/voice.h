#pragma once
// One voice: an oscillator through an envelope and a filter, with a pitch sweep,
// vibrato and an optional arpeggio. Effects are layers of voices; instruments of the
// music are voices played at the pitch of each note.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/synth.h"
#include "tools/sound/text_params.h"

struct VoiceParams {
    Wave wave = Wave::SQUARE;
    float duty = 0.5f;
    float start = 0;                       // seconds into the effect
    float pitchFrom = 440, pitchTo = 440;  // Hz over the voice's length
    bool expSweep = true;                  // exponential (musical) or linear sweep
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float detune = 0;                      // cents of a second oscillator (0: none)
    Envelope env;
    float hold = 0.05f;                    // seconds at sustain before the release (effects)
    FilterType filter = FilterType::NONE;
    float cutoffFrom = 18000, cutoffTo = 18000;  // Hz over the voice's length
    float resonance = 0;
    float filterEnv = 0;                   // octaves the envelope opens the filter
    float lowpass = 0;                     // Hz of a fixed low-pass after the filter (0: none)
    float gainDb = 0;
    std::vector<float> steps;              // arpeggio, semitones from the pitch
    float stepTime = 0.05f;                // seconds per arpeggio step
    // Instruments of the music only:
    float pan = 0;     // -1 left .. 1 right
    float send = 0;    // 0..1 into the reverb
    int octave = 0;    // added to every note
    float gate = 0.85f;  // part of a note's length before its release
    int arp = 0;       // steps per note when a chord is played as an arpeggio (0: together)
    bool drums = false;  // tokens are drum hits (k, s, h, o) instead of notes
};

// Reads one "key values..." line into the voice. false with the error when the key is
// unknown or a value is bad.
bool SetVoiceParam(VoiceParams& voice, const ParamFile& file, const ParamLine& line,
                   std::string& error);

// Adds the voice into out from sample offset on, for gate seconds before its release, at
// frequencies frequencyFrom..To (pitch sweep and arpeggio on top). Samples past the end
// of out wrap to its start when wrap is set (a music loop), else they are dropped.
void RenderVoice(const VoiceParams& voice, float frequencyFrom, float frequencyTo, float gate,
                 uint64_t seed, std::vector<float>& out, int64_t offset, bool wrap, float gain = 1);

// A drum hit (k kick, s snare, h closed hat, o open hat) at offset; false for another name.
bool RenderDrum(char hit, const VoiceParams& kit, uint64_t seed, std::vector<float>& out,
                int64_t offset, float gain);
