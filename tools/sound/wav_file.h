#pragma once
// Writes 16-bit PCM WAV files at 44100 Hz. Samples are -1..1 and rounded (never clipped
// here: the mix has already been limited).

#include <string>
#include <vector>

// interleaved holds channels x frames samples. false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels);
