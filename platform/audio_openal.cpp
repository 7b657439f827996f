/*
 * Plays sounds through OpenAL Soft, on the default device or mixed into memory. The ids handed out
 * are positions plus one in lists that only grow, so an id keeps its meaning for the back-end's
 * life. Short clips are decoded into shared device buffers, while long ones get a stream per
 * source that needs regular Advance calls to stay fed. A source has one main sound; its one-shots
 * borrow pooled voices that note their owner, so stopping the source silences them too.
 */
#include "platform/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/log.h"
#include "platform/openal_stream.h"

namespace {

constexpr int LOOPBACK_RATE = 44100;
// Voices shared by every source's one-shots; the oldest is taken over when all sound.
constexpr int ONE_SHOT_VOICES = 24;
// Clips longer than this (the music) are streamed (OpenALStream) instead of decoded whole.
constexpr float STREAM_SECONDS = 5;

// A NaN would pass through std::clamp, as its comparisons are false, so anything not finite
// becomes 0 first. Infinity therefore gives silence, not full volume; 1.7 gives 1 and -0.2 gives
// 0.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Owns the device and context passed in and releases both in its destructor. Setters given an
// unknown or destroyed source do nothing, and getters then answer 0, false or an empty id.
class OpenALAudio : public AudioBackend {
public:
    OpenALAudio(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
        : device(device), context(context), render(render) {}
    ~OpenALAudio() override;

    ClipId LoadClip(const std::string& name) override;
    float ClipLength(ClipId clip) const override;
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void SetClip(SourceId source, ClipId clip) override;
    ClipId GetClip(SourceId source) const override;
    void SetVolume(SourceId source, float volume) override;
    float GetVolume(SourceId source) const override;
    void SetGain(SourceId source, float gain) override;
    float GetGain(SourceId source) const override;
    void SetPitch(SourceId source, float pitch) override;
    void SetLoop(SourceId source, bool loop) override;
    bool GetLoop(SourceId source) const override;
    void Play(SourceId source) override;
    void Pause(SourceId source) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    float GetTime(SourceId source) const override;
    void SetTime(SourceId source, float seconds) override;
    void PlayOneShot(SourceId source, ClipId clip, float volume) override;
    void SetGlobalVolume(float volume) override;
    float GetGlobalVolume() const override { return globalVolume; }
    void Advance(float) override;  // refills the streaming sources

    bool Render(int16_t* out, int frames);

private:
    struct Clip {
        ALuint buffer = 0;    // 0 for a streamed clip
        float seconds = 0;
        std::string path;     // a streamed clip's file
        ClipInfo info;
        // OpenAL never names a real buffer 0, so that value can mark a streamed clip.
        bool Streamed() const { return buffer == 0; }
    };
    struct Source {
        ALuint al = 0;  // 0: destroyed
        ClipId clip;
        float volume = 1;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        std::unique_ptr<OpenALStream> stream;  // a streamed clip's, else null
    };
    struct Voice {
        ALuint al = 0;
        // SourceId value of the last user, 0 for none. It stays after the sound has run out, until
        // the voice is stopped for that owner or used again.
        uint32_t owner = 0;
        // The value of oneShotCount at the voice's last start; the lowest marks the oldest sound.
        uint64_t started = 0;
    };

    // The al calls act on the current context, not on an object, so methods select theirs before
    // touching a source. With two back-ends alive, skipping this would change the other one's
    // sounds.
    void MakeCurrent() const { alcMakeContextCurrent(context); }
    // The device gain of a source: its volume times its gain.
    void ApplyGain(const Source& s);
    Source* Find(SourceId source);
    const Source* Find(SourceId source) const;
    void StopVoicesOf(uint32_t owner);
    // The id is tested before indexing, since 0 - 1 would wrap round to a huge index. The pointer
    // holds only until LoadClip next grows the list.
    const Clip* FindClip(ClipId clip) const {
        return clip && clip.value <= clips.size() ? &clips[clip.value - 1] : nullptr;
    }
    ALint StateOf(const Source& s) const;

    ALCdevice* device;
    ALCcontext* context;
    // Set only for a loopback back-end; null makes Render refuse.
    LPALCRENDERSAMPLESSOFT render;
    std::vector<Clip> clips;  // ClipId value - 1
    std::unordered_map<std::string, ClipId> clipsByName;
    std::vector<Source> sources;  // SourceId value - 1, never reused
    std::vector<Voice> voices;
    uint64_t oneShotCount = 0;
    float globalVolume = 1;
};

// Sources go before buffers because OpenAL refuses to delete a buffer still attached to one. A
// stream goes before its source, whose name it was opened with.
OpenALAudio::~OpenALAudio() {
    MakeCurrent();
    for (Source& s : sources) {
        s.stream.reset();
        if (s.al) alDeleteSources(1, &s.al);
    }
    for (Voice& v : voices) alDeleteSources(1, &v.al);
    for (Clip& c : clips) {
        if (!c.Streamed()) alDeleteBuffers(1, &c.buffer);
    }
    // The context is released as current before it is destroyed, and the device closes only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// The outcome is cached under the name whether it worked or not, so a missing or broken file is
// not tried again on each request. The third clip stored gets id 3 and sits at clips[2].
ClipId OpenALAudio::LoadClip(const std::string& name) {
    if (auto it = clipsByName.find(name); it != clipsByName.end()) return it->second;
    ClipId id;
    const std::string path = FindClipFile(name);
    std::string error;
    std::optional<DecodedClip> decoded;
    std::optional<ClipInfo> info;
    // The probe comes first because its length decides between streaming and decoding: 5 seconds
    // exactly is still decoded whole. The conditions rely on short-circuiting: with no path, info
    // stays empty, the later branches are skipped and an empty id is cached.
    if (!path.empty() && !(info = ProbeClipFile(path, &error))) {
        Log("sound clip %s does not decode: %s", path.c_str(), error.c_str());
    } else if (info && info->Seconds() > STREAM_SECONDS) {
        // Nothing goes to OpenAL here; SetClip opens the file separately for each source that
        // takes the clip.
        clips.push_back(Clip{0, info->Seconds(), path, *info});
        id.value = uint32_t(clips.size());
        clipsByName.emplace(name, id);
        return id;
    } else if (info && !(decoded = DecodeClipFile(path, &error))) {
        Log("sound clip %s does not decode: %s", path.c_str(), error.c_str());
    }
    if (decoded) {
        // OpenAL takes mono and stereo; more channels are mixed down to mono.
        if (decoded->channels > 2) {
            // The sample count covers all channels: 48000 samples in 6 channels are 8000 frames,
            // so 8000 mono samples are kept.
            const size_t frames = decoded->samples.size() / size_t(decoded->channels);
            MixDownToMono(decoded->samples.data(), frames, decoded->channels);
            decoded->samples.resize(frames);
            decoded->channels = 1;
        }
        MakeCurrent();
        // OpenAL holds an error until it is read. Clearing an old one here keeps the check below
        // from blaming this clip for it.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     decoded->samples.data(), ALsizei(decoded->samples.size() * sizeof(int16_t)),
                     decoded->sampleRate);
        if (alGetError() == AL_NO_ERROR) {
            clips.push_back(Clip{buffer, decoded->Seconds(), {}, {}});
            id.value = uint32_t(clips.size());
        } else {
            alDeleteBuffers(1, &buffer);
            Log("sound clip %s could not be handed to the sound device", path.c_str());
        }
    }
    clipsByName.emplace(name, id);
    return id;
}

float OpenALAudio::ClipLength(ClipId clip) const {
    return clip && clip.value <= clips.size() ? clips[clip.value - 1].seconds : 0.0f;
}

// Appending may move the list, so a pointer from Find must not be kept across this call.
SourceId OpenALAudio::CreateSource() {
    MakeCurrent();
    alGetError();
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) {
        Log("the sound device has no more sources");
        return SourceId{};
    }
    sources.push_back(Source{al, {}, 1, 1, 1, false, nullptr});
    return SourceId{uint32_t(sources.size())};
}

// The entry stays in the list with al back at 0, which makes Find refuse the old id from then on.
void OpenALAudio::DestroySource(SourceId source) {
    if (Source* s = Find(source)) {
        MakeCurrent();
        StopVoicesOf(source.value);
        s->stream.reset();
        alDeleteSources(1, &s->al);
        *s = Source{};
    }
}

// The source is stopped first because OpenAL rejects a new buffer on a playing or paused one. An
// id out of range, or a stream that fails to open, leaves the source without a clip, and Play then
// does nothing. Volume, gain, pitch and loop carry over to the new clip.
void OpenALAudio::SetClip(SourceId source, ClipId clip) {
    Source* s = Find(source);
    if (!s) return;
    MakeCurrent();
    alSourceStop(s->al);
    s->stream.reset();
    s->clip = clip.value <= clips.size() ? clip : ClipId{};
    const Clip* c = FindClip(s->clip);
    // Buffer 0 detaches what the source held, leaving it free for a stream's queue.
    alSourcei(s->al, AL_BUFFER, c && !c->Streamed() ? ALint(c->buffer) : 0);
    // A streamed clip loops by reading on, not by the device looping its queue.
    alSourcei(s->al, AL_LOOPING, s->loop && c && !c->Streamed() ? AL_TRUE : AL_FALSE);
    if (c && c->Streamed()) {
        s->stream = OpenALStream::Open(c->path, s->al);
        if (!s->stream) s->clip = ClipId{};
    }
}

ClipId OpenALAudio::GetClip(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->clip : ClipId{};
}

// Volume 0.5 and gain 0.5 give 0.25. The global volume is left out because the listener applies
// it.
void OpenALAudio::ApplyGain(const Source& s) {
    MakeCurrent();
    alSourcef(s.al, AL_GAIN, s.volume * s.gain);
}

void OpenALAudio::SetVolume(SourceId source, float volume) {
    if (Source* s = Find(source)) {
        s->volume = Clamp01(volume);
        ApplyGain(*s);
    }
}

float OpenALAudio::GetVolume(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->volume : 0.0f;
}

void OpenALAudio::SetGain(SourceId source, float gain) {
    if (Source* s = Find(source)) {
        s->gain = Clamp01(gain);
        ApplyGain(*s);
    }
}

float OpenALAudio::GetGain(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->gain : 0.0f;
}

void OpenALAudio::SetPitch(SourceId source, float pitch) {
    if (Source* s = Find(source)) {
        s->pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
        MakeCurrent();
        alSourcef(s->al, AL_PITCH, s->pitch);
    }
}

void OpenALAudio::SetLoop(SourceId source, bool loop) {
    if (Source* s = Find(source)) {
        s->loop = loop;
        MakeCurrent();
        alSourcei(s->al, AL_LOOPING, loop && !s->stream ? AL_TRUE : AL_FALSE);
    }
}

bool OpenALAudio::GetLoop(SourceId source) const {
    const Source* s = Find(source);
    return s && s->loop;
}

void OpenALAudio::Play(SourceId source) {
    Source* s = Find(source);
    if (!s || !s->clip || IsPlaying(source)) return;  // OpenAL would restart a playing source
    MakeCurrent();
    // The queue is filled before the source starts, since a source played with nothing queued
    // stops at once.
    if (s->stream) {
        if (StateOf(*s) != AL_PAUSED) s->stream->Prime(s->loop);  // a resume goes on with what is queued
        s->stream->wantPlaying = true;
    }
    alSourcePlay(s->al);
}

// One-shots of the source go on sounding, unlike in Stop. Clearing wantPlaying also keeps Advance
// from refilling the paused stream.
void OpenALAudio::Pause(SourceId source) {
    if (Source* s = Find(source)) {
        MakeCurrent();
        alSourcePause(s->al);
        if (s->stream) s->stream->wantPlaying = false;
    }
}

void OpenALAudio::Stop(SourceId source) {
    if (Source* s = Find(source)) {
        MakeCurrent();
        alSourceStop(s->al);
        alSourceRewind(s->al);
        StopVoicesOf(source.value);
        if (s->stream) s->stream->Stop();
    }
}

bool OpenALAudio::IsPlaying(SourceId source) const {
    const Source* s = Find(source);
    if (!s) return false;
    // A stream answers with what was asked for, not the device state: OpenAL stops a source whose
    // queue runs dry, even if more is to come. One-shots don't count either way.
    if (s->stream) return s->stream->wantPlaying;
    return StateOf(*s) == AL_PLAYING;
}

ALint OpenALAudio::StateOf(const Source& s) const {
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(s.al, AL_SOURCE_STATE, &state);
    return state;
}

float OpenALAudio::GetTime(SourceId source) const {
    const Source* s = Find(source);
    if (!s) return 0.0f;
    MakeCurrent();
    if (s->stream) return s->stream->Time();
    ALfloat seconds = 0;
    alGetSourcef(s->al, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudio::SetTime(SourceId source, float seconds) {
    Source* s = Find(source);
    if (!s || !s->clip) return;
    const float length = ClipLength(s->clip);
    // Anything outside the clip goes to its start: in a 3 second clip 2.9 is kept, while 3.0 and
    // -1 become 0.
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= length) seconds = 0;
    MakeCurrent();
    if (s->stream) {
        s->stream->SetTime(seconds, s->loop);
        return;
    }
    // The first call drops an older error, the second one from the offset, so neither surfaces in
    // a later check.
    alGetError();
    alSourcef(s->al, AL_SEC_OFFSET, seconds);
    alGetError();
}

// Takes the first voice that is not playing, else adds one to the pool, else takes over the
// oldest. Gain and pitch are copied from the source at the start, so later changes to the source
// don't reach a sounding one-shot.
void OpenALAudio::PlayOneShot(SourceId source, ClipId clip, float volume) {
    const Source* s = Find(source);
    // A streamed clip has no buffer to share between voices: it plays only on its own source.
    if (!s || !clip || clip.value > clips.size() || clips[clip.value - 1].Streamed()) return;
    MakeCurrent();
    Voice* voice = nullptr;
    for (Voice& v : voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.al, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            voice = &v;
            break;
        }
    }
    // The pool grows only when needed. If the device runs out of sources below the limit, the
    // voices made so far have to do; with none at all the sound is dropped.
    if (!voice && voices.size() < size_t(ONE_SHOT_VOICES)) {
        alGetError();
        Voice v;
        alGenSources(1, &v.al);
        if (alGetError() == AL_NO_ERROR) {
            voices.push_back(v);
            voice = &voices.back();
        }
    }
    if (!voice) {
        if (voices.empty()) return;
        // If 24 voices sound with started values 5 to 28, the one with 5 is cut off and gets 29.
        voice = &*std::min_element(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) {
            return a.started < b.started;
        });
    }
    // A voice taken over is still playing, and its buffer can be changed only once it is stopped.
    alSourceStop(voice->al);
    alSourcei(voice->al, AL_BUFFER, ALint(clips[clip.value - 1].buffer));
    alSourcef(voice->al, AL_GAIN, Clamp01(Clamp01(volume) * s->volume * s->gain));
    alSourcef(voice->al, AL_PITCH, s->pitch);
    alSourcei(voice->al, AL_LOOPING, AL_FALSE);
    alSourcePlay(voice->al);
    voice->owner = source.value;
    voice->started = ++oneShotCount;
}

// Set on the listener, it scales sources and voices together without touching their own gains.
void OpenALAudio::SetGlobalVolume(float volume) {
    globalVolume = Clamp01(volume);
    MakeCurrent();
    alListenerf(AL_GAIN, globalVolume);
}

// The elapsed time is unused. Calls must come often enough that no queue runs dry between them;
// paused streams are skipped.
void OpenALAudio::Advance(float) {
    MakeCurrent();
    for (Source& s : sources) {
        if (s.al && s.stream && s.stream->wantPlaying) s.stream->Refill(s.loop);
    }
}

// The out buffer must hold two samples a frame: 441 frames are 882 samples, or 10 ms of sound.
bool OpenALAudio::Render(int16_t* out, int frames) {
    if (!render || frames <= 0) return false;
    MakeCurrent();
    render(device, out, frames);
    return true;
}

// The pointer leads into the sources list and is good only until CreateSource appends to it.
OpenALAudio::Source* OpenALAudio::Find(SourceId source) {
    if (!source || source.value > sources.size()) return nullptr;
    Source& s = sources[source.value - 1];
    return s.al ? &s : nullptr;
}

const OpenALAudio::Source* OpenALAudio::Find(SourceId source) const {
    if (!source || source.value > sources.size()) return nullptr;
    const Source& s = sources[source.value - 1];
    return s.al ? &s : nullptr;
}

// Callers must have made the context current. Clearing the owner keeps a later stop from touching
// the voice again.
void OpenALAudio::StopVoicesOf(uint32_t owner) {
    for (Voice& v : voices) {
        if (v.owner == owner) {
            alSourceStop(v.al);
            v.owner = 0;
        }
    }
}

// Takes over the device: it is closed here on failure, and by the back-end's destructor otherwise.
std::unique_ptr<AudioBackend> Finish(ALCdevice* device, const ALCint* attributes,
                                     LPALCRENDERSAMPLESSOFT render) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log("the sound device opened but gave no context; playing silent");
        return nullptr;
    }
    return std::make_unique<OpenALAudio>(device, context, render);
}

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log("no sound device could be opened; playing silent");
        return nullptr;
    }
    return Finish(device, nullptr, nullptr);
}

std::unique_ptr<AudioBackend> CreateOpenALLoopbackAudio() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log("the OpenAL loopback extension is missing");
        return nullptr;
    }
    // The loopback functions belong to an extension, so they are fetched by name at run time.
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openDevice ? openDevice(nullptr) : nullptr;
    if (!device || !render) {
        Log("the OpenAL loopback device could not be opened");
        return nullptr;
    }
    // A loopback device has no hardware format to follow, so the context must name one. Shorts in
    // stereo match what Render writes; the 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT, ALC_FREQUENCY, LOOPBACK_RATE, 0};
    return Finish(device, attributes, render);
}

bool RenderOpenALLoopback(AudioBackend& backend, int16_t* out, int frames) {
    // The cast gives null for another kind of back-end, and a device back-end fails in Render for
    // want of its function.
    auto* openal = dynamic_cast<OpenALAudio*>(&backend);
    return openal && openal->Render(out, frames);
}
