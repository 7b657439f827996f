#pragma once
// A long clip (the music) streamed on one OpenAL source (private to the OpenAL back-end):
// read a block at a time while it plays instead of decoded whole at load. STREAM_BUFFERS
// blocks of STREAM_BLOCK_FRAMES stay queued, about a second ahead at 44.1 kHz, refilled
// every frame update. A looping clip loops by reading on from its start into the same
// block, never by the device looping its queue, so the loop point has no gap. Every call
// expects the back-end's context to be current.

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_stream.h"

// Mixes frames of interleaved samples of more than two channels down to mono, in place
// (OpenAL takes mono and stereo); the first frames samples then hold the mix.
void MixDownToMono(int16_t* samples, size_t frames, int channels);

class OpenALStream {
public:
    static constexpr int STREAM_BUFFERS = 6;
    static constexpr size_t STREAM_BLOCK_FRAMES = 8192;

    // The clip at path streamed on source; null, after one log line, when the clip cannot
    // be read or the device has no buffers left.
    static std::unique_ptr<OpenALStream> Open(const std::string& path, ALuint source);
    // Stops the source, takes every block off it and deletes the blocks.
    ~OpenALStream();
    OpenALStream(const OpenALStream&) = delete;
    OpenALStream& operator=(const OpenALStream&) = delete;

    // Stops the source and queues blocks read from the start point.
    void Prime(bool loop);
    // Takes back the blocks the device has played and queues the next ones; restarts a
    // source that ran dry, and rewinds a clip not looping that has played out.
    void Refill(bool loop);
    // Nothing queued, the start point back at the clip's start, not playing.
    void Stop();
    // Seconds into the clip of what plays now; with nothing queued, of the start point.
    float Time() const;
    // Moves the start point to seconds (in the clip); a stream with blocks queued is primed
    // again there and plays on if it was playing.
    void SetTime(float seconds, bool loop);

    bool wantPlaying = false;  // playing as the game sees it

private:
    OpenALStream(std::unique_ptr<ClipReader> reader, ALuint source, const std::array<ALuint, STREAM_BUFFERS>& buffers);
    bool QueueBlock(ALuint buffer, bool loop);  // false: nothing left to read
    bool SourcePlaying() const;

    std::unique_ptr<ClipReader> reader;
    ALuint source;
    std::array<ALuint, STREAM_BUFFERS> buffers;
    std::array<size_t, STREAM_BUFFERS> lengths{};  // frames of each queued block, oldest first
    int queued = 0;
    size_t headFrame = 0;  // the clip frame where the first queued block starts
    size_t startAt = 0;    // where the next Prime reads from
    bool ended = false;    // the reader has given its last block (a clip not looping)
    ALenum format = AL_FORMAT_MONO16;
    std::vector<int16_t> block;
};
