#pragma once
// The music's mix bus: a stereo reverb for the sends, loudness normalising, and a
// look-ahead limiter. All of it treats the buffers as loops (the sample after the last is
// the first), so a track rendered with them joins its end to its start without a click.

#include <vector>

struct ReverbParams {
    float room = 0.8f;  // comb feedback 0..0.98: the length of the tail
    float damp = 0.4f;  // 0..1: how fast the tail darkens
    float wet = 0.25f;  // level of the reverb in the mix
};

// Freeverb-style comb and all-pass network over the mono send, added into left and right.
// The loop is run twice so that the tail of its end rings on into its start.
void AddLoopReverb(const std::vector<float>& send, const ReverbParams& params,
                   std::vector<float>& left, std::vector<float>& right);

// A gentle low-pass over a loop (run round twice, so the filter's state at the start is
// the one its end leaves).
void LowpassLoop(std::vector<float>& samples, float hz);

// Scales both channels so that their RMS is rmsDb dBFS.
void NormaliseLoudness(std::vector<float>& left, std::vector<float>& right, float rmsDb);

// Keeps every sample at or below ceilingDb dBFS with a smooth gain curve (10 ms look-ahead
// and release), both channels linked.
void LimitLoop(std::vector<float>& left, std::vector<float>& right, float ceilingDb);
