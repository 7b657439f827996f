#pragma once
// The audio back-end over OpenAL Soft. Each source is one OpenAL source; one-shots play on
// a small shared pool of extra voices so that several overlap; clips are OpenAL buffers
// decoded once by DecodeClipFile. The device keeps its own time: Advance does nothing.

#include <cstdint>
#include <memory>

#include "platform/audio.h"

// The back-end on the default sound device; null, after one log line, when no device or
// context opens (the caller then keeps the device-free back-end).
std::unique_ptr<AudioBackend> CreateOpenALAudio();

// A back-end that mixes into memory (44100 Hz, stereo, 16-bit) instead of a device, for
// tests that check what would be heard; null, with one log line, without the extension.
std::unique_ptr<AudioBackend> CreateOpenALLoopbackAudio();

// Mixes the next frames of a loopback back-end into out (2 x frames samples); false, and
// nothing written, for any other back-end.
bool RenderOpenALLoopback(AudioBackend& backend, int16_t* out, int frames);
