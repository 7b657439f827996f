#pragma once
// Removing the DC offset: an asymmetric wave (a narrow pulse, a sweep that spends longer
// on one side) leaves the clip's mean away from 0, which wastes headroom and thumps when a
// clip starts or stops. A gentle high-pass takes out what the sound carries, and what a
// clip's ends leave is removed exactly.

#include <vector>

// A one-pole DC blocker (about 10 Hz: far below any note, so nothing audible changes).
void BlockDc(std::vector<float>& samples);

// The same over a loop, run round twice so the filter's state at the start is the one its
// end leaves, then the exact mean is taken off (a constant, which a loop cannot click on).
void BlockDcLoop(std::vector<float>& samples);

// Makes the mean exactly 0 by taking off a multiple of `shape` (samples and shape the same
// length): a shape that is 0 at both ends keeps a clip starting and ending in silence.
void RemoveMean(std::vector<float>& samples, const std::vector<float>& shape);
