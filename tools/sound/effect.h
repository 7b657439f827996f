#pragma once
// A sound effect from its parameter file (.sfx): the effect's own settings, then one or
// more "voice" sections, each a layer with its own oscillator, envelope and filter.
//
//   length 0.3        seconds of the whole effect (it is cut and faded there)
//   peak -1           dBFS of the loudest sample after normalising
//   seed 5            the noise stream
//   echo 0.08 0.3     optional: delay seconds, feedback
//   voice
//     wave square ... (the voice settings of voice.h)

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/voice.h"

struct EffectParams {
    float length = 0.3f;
    float peakDb = -1;
    uint64_t seed = 1;
    float echoDelay = 0, echoFeedback = 0;
    std::vector<VoiceParams> voices;
};

bool ReadEffect(const std::string& path, EffectParams& effect, std::string& error);

// Mono samples -1..1: the voices summed, echoed, normalised to the peak, with the first
// and last milliseconds faded so that the effect starts and ends at silence.
std::vector<float> RenderEffect(const EffectParams& effect);
