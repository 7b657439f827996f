#pragma once
// Reads a sound file a block at a time, for clips too long to keep decoded (music): WAV
// (PCM 8/16-bit) straight from the file, OGG Vorbis through stb_vorbis. Samples come out
// as interleaved 16-bit frames in the file's own channel count.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_clip.h"

class ClipReader {
public:
    // Opens path; null with the reason in error when it is not a sound we can read.
    static std::unique_ptr<ClipReader> Open(const std::string& path, std::string* error = nullptr);
    virtual ~ClipReader() = default;

    const ClipInfo& Info() const { return info; }
    // Reads up to frames frames into out (frames x channels samples) from the current
    // position; returns the frames read, fewer only at the end of the clip.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Moves to a frame (clamped to the clip); the next Read starts there.
    virtual void Seek(size_t frame) = 0;

protected:
    ClipInfo info;
};
