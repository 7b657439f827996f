/*
 * Plays a clip through a small set of buffers that go round on one OpenAL source. Prime fills them
 * from startAt, Refill takes back the played ones in order and has QueueBlock fill them again, and
 * headFrame moves on with each block taken back, so Time can turn the device's offset into a place
 * in the clip. Prime must come before Refill: with nothing queued and the source silent, Refill
 * takes the clip as played out and clears wantPlaying.
 */
#include "platform/openal_stream.h"

#include <algorithm>

#include "platform/log.h"

void MixDownToMono(int16_t* samples, size_t frames, int channels) {
    const size_t n = size_t(channels);
    // Frame f is written at f, at or before where it was read: the mix never reads its own output.
    for (size_t f = 0; f < frames; ++f) {
        // The sum is an int so that adding channels cannot overflow 16 bits; the division drops
        // the fraction: 100, 200, 300 and 401 give 1001 / 4 = 250.
        int sum = 0;
        for (size_t c = 0; c < n; ++c) sum += samples[f * n + c];
        samples[f] = int16_t(sum / channels);
    }
}

std::unique_ptr<OpenALStream> OpenALStream::Open(const std::string& path, ALuint source) {
    std::string error;
    std::unique_ptr<ClipReader> reader = ClipReader::Open(path, &error);
    if (!reader) {
        Log("sound clip %s cannot be streamed: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    // Clears an error left by an earlier call, so the check below sees only what alGenBuffers did.
    alGetError();
    alGenBuffers(STREAM_BUFFERS, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        Log("sound clip %s cannot be streamed: the sound device has no buffers", path.c_str());
        return nullptr;
    }
    return std::unique_ptr<OpenALStream>(new OpenALStream(std::move(reader), source, buffers));
}

OpenALStream::OpenALStream(std::unique_ptr<ClipReader> clip, ALuint al, const std::array<ALuint, STREAM_BUFFERS>& blocks)
    : reader(std::move(clip)), source(al), buffers(blocks) {
    const int channels = reader->Info().channels;
    format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    block.resize(STREAM_BLOCK_FRAMES * size_t(channels));
}

OpenALStream::~OpenALStream() {
    // The order matters: OpenAL does not delete a buffer that is still queued on a source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteBuffers(STREAM_BUFFERS, buffers.data());
}

// Reads until the block is full or the clip gives no more. A looping clip of 5000 frames fills
// 8192 with its 5000 and then 3192 from its start.
bool OpenALStream::QueueBlock(ALuint buffer, bool loop) {
    const ClipInfo& info = reader->Info();
    const size_t channels = size_t(info.channels);
    size_t frames = 0;
    bool fromStart = false;  // just gone back to the start: an empty read there ends it
    while (frames < STREAM_BLOCK_FRAMES) {
        const size_t got = reader->Read(block.data() + frames * channels, STREAM_BLOCK_FRAMES - frames);
        frames += got;
        if (frames == STREAM_BLOCK_FRAMES || !loop || (got == 0 && fromStart)) break;
        reader->Seek(0);
        fromStart = true;
    }
    if (frames == 0) {
        ended = true;
        return false;
    }
    size_t outChannels = channels;
    if (channels > 2) {  // as for decoded clips
        MixDownToMono(block.data(), frames, info.channels);
        outChannels = 1;
    }
    alBufferData(buffer, format, block.data(), ALsizei(frames * outChannels * sizeof(int16_t)), info.sampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
    lengths[size_t(queued)] = frames;
    queued += 1;
    // A short block means the clip ran out. A clip that ends exactly on a block's edge sets ended
    // one call later, on a read of no frames.
    if (!loop && frames < STREAM_BLOCK_FRAMES) ended = true;
    return true;
}

void OpenALStream::Prime(bool loop) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    queued = 0;
    ended = false;
    reader->Seek(startAt);
    headFrame = startAt;
    for (ALuint buffer : buffers) {
        if (ended || !QueueBlock(buffer, loop)) break;
    }
}

void OpenALStream::Refill(bool loop) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    const size_t frames = reader->Info().frames;
    for (; processed > 0 && queued > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // Wraps with the loop: in a clip of 20000 frames, head 16384 plus a block of 8192 gives
        // 24576, so the next block starts at frame 4576.
        headFrame = frames ? (headFrame + lengths[0]) % frames : 0;
        std::move(lengths.begin() + 1, lengths.begin() + queued, lengths.begin());
        queued -= 1;
        if (!ended) QueueBlock(buffer, loop);
    }
    if (SourcePlaying()) return;
    if (queued > 0) {
        alSourcePlay(source);  // ran dry before this refill: go on
    } else {
        wantPlaying = false;  // a clip not looping has ended: rewound
        headFrame = startAt = 0;
    }
}

void OpenALStream::Stop() {
    alSourcei(source, AL_BUFFER, 0);  // unqueues every block
    queued = 0;
    headFrame = startAt = 0;
    wantPlaying = false;
}

float OpenALStream::Time() const {
    const ClipInfo& info = reader->Info();
    if (queued == 0 || info.frames == 0) return float(double(startAt) / info.sampleRate);
    // The offset counts from the first block still queued.
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return float(double((headFrame + size_t(std::max(offset, 0))) % info.frames) / info.sampleRate);
}

void OpenALStream::SetTime(float seconds, bool loop) {
    const ClipInfo& info = reader->Info();
    startAt = std::min(info.frames - 1, size_t(double(seconds) * info.sampleRate));
    if (queued == 0) return;
    // Asked before Prime, which stops the source.
    const bool playing = SourcePlaying();
    Prime(loop);
    if (playing) alSourcePlay(source);
}

bool OpenALStream::SourcePlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
