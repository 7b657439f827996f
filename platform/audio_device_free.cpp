/*
 * Models playback as plain data, without any sound. Clips and sources sit in two vectors and a
 * handle is the index plus one, so 0 can mean none. A caller loads a clip, sets it on a source and
 * calls Play; the source's clock then runs only through Advance. Calls with a dead or unknown
 * source do nothing, and the getters answer with a fixed fallback. The vectors never shrink, which
 * is what keeps an old handle from meaning something new.
 */
#include "platform/audio_device_free.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_clip.h"
#include "platform/log.h"

namespace {
// clamp would let NaN through, so values that are not finite become 0 first; infinity therefore
// gives silence, not full volume.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

ClipId DeviceFreeAudio::LoadClip(const std::string& name) {
    if (auto it = clipsByName.find(name); it != clipsByName.end()) return it->second;
    ClipId id;
    const std::string path = FindClipFile(name);
    if (!path.empty()) {
        std::string error;
        // Nothing is played, so the headers (the length) are all that is read.
        if (auto info = ProbeClipFile(path, &error)) {
            clips.push_back(Clip{name, info->Seconds(), {}});
            // Taken after the push, so the clip at index 0 gets id 1.
            id.value = uint32_t(clips.size());
        } else {
            Log("sound clip %s does not decode: %s", path.c_str(), error.c_str());
        }
    }
    // A failed load is stored too, so a missing file is searched for once and a broken one is
    // logged once.
    clipsByName.emplace(name, id);
    return id;
}

float DeviceFreeAudio::ClipLength(ClipId clip) const {
    return clip && clip.value <= clips.size() ? clips[clip.value - 1].seconds : 0.0f;
}

// Ids are never reused, so a stale handle cannot reach a newer source.
SourceId DeviceFreeAudio::CreateSource() {
    sources.push_back(Source{});
    sources.back().alive = true;
    return SourceId{uint32_t(sources.size())};
}

void DeviceFreeAudio::DestroySource(SourceId source) {
    // Resetting the slot clears alive, so Find gives null for this handle from now on. No stop is
    // counted, even if the source was playing.
    if (Source* s = Find(source)) *s = Source{};
}

void DeviceFreeAudio::SetClip(SourceId source, ClipId clip) {
    if (Source* s = Find(source)) {
        // Has to come before the new clip is set, so that the stop is counted for the clip that
        // was playing.
        Stop(source);
        s->clip = clip.value <= clips.size() ? clip : ClipId{};
    }
}

ClipId DeviceFreeAudio::GetClip(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->clip : ClipId{};
}

void DeviceFreeAudio::SetVolume(SourceId source, float volume) {
    if (Source* s = Find(source)) s->volume = Clamp01(volume);
}

float DeviceFreeAudio::GetVolume(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->volume : 0.0f;
}

void DeviceFreeAudio::SetPitch(SourceId source, float pitch) {
    if (Source* s = Find(source)) s->pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
}

float DeviceFreeAudio::GetPitch(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->pitch : 1.0f;
}

void DeviceFreeAudio::SetLoop(SourceId source, bool loop) {
    if (Source* s = Find(source)) s->loop = loop;
}

bool DeviceFreeAudio::GetLoop(SourceId source) const {
    const Source* s = Find(source);
    return s && s->loop;
}

void DeviceFreeAudio::Play(SourceId source) {
    Source* s = Find(source);
    if (!s || !s->clip) return;
    s->playing = true;
    // Counts each call, also one on a source that is already playing.
    if (Clip* c = FindClip(s->clip)) c->counts.plays += 1;
}

void DeviceFreeAudio::Pause(SourceId source) {
    if (Source* s = Find(source)) s->playing = false;
}

void DeviceFreeAudio::Stop(SourceId source) {
    Source* s = Find(source);
    if (!s) return;
    if (s->playing) {
        if (Clip* c = FindClip(s->clip)) c->counts.stops += 1;
    }
    s->playing = false;
    s->time = 0;
}

bool DeviceFreeAudio::IsPlaying(SourceId source) const {
    const Source* s = Find(source);
    return s && s->playing;
}

float DeviceFreeAudio::GetTime(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->time : 0.0f;
}

void DeviceFreeAudio::SetTime(SourceId source, float seconds) {
    Source* s = Find(source);
    if (!s) return;
    const float length = ClipLength(s->clip);
    if (!std::isfinite(seconds) || seconds < 0 || length <= 0) seconds = 0;
    // As a device does: a position past the end of the clip is not taken.
    s->time = seconds < length ? seconds : 0.0f;
}

void DeviceFreeAudio::PlayOneShot(SourceId source, ClipId clip, float volume) {
    const Source* s = Find(source);
    // One-shots leave only counts: no clock runs for them and the source's own playback is
    // untouched. The volume is kept as given, without clamping.
    if (!s) return;
    if (Clip* c = FindClip(clip)) {
        c->counts.oneShots += 1;
        c->counts.lastOneShotVolume = volume;
        c->counts.lastOneShotGain = s->gain;
    }
}

void DeviceFreeAudio::SetGain(SourceId source, float gain) {
    if (Source* s = Find(source)) s->gain = Clamp01(gain);
}

float DeviceFreeAudio::GetGain(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->gain : 0.0f;
}

void DeviceFreeAudio::SetGlobalVolume(float volume) { globalVolume = Clamp01(volume); }

float DeviceFreeAudio::GetGlobalVolume() const { return globalVolume; }

void DeviceFreeAudio::Advance(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    for (Source& s : sources) {
        if (!s.alive || !s.playing) continue;
        const float length = ClipLength(s.clip);
        s.time += seconds * s.pitch;
        if (s.time < length) continue;
        if (s.loop && length > 0) {
            // Keeps the overshoot, so a loop does not drift: at 1.9 seconds in a 2 second clip, a
            // step of 0.1 at pitch 2 gives 2.1 and wraps to 0.1. A step longer than several rounds
            // works as well.
            s.time = std::fmod(s.time, length);
        } else {
            s.playing = false;  // ended by itself: rewound, not counted as a stop
            s.time = 0;
        }
    }
}

DeviceFreeAudio::ClipCounts DeviceFreeAudio::Counts(const std::string& name) const {
    auto it = clipsByName.find(name);
    // A name whose load failed is in the map with id 0, which must not be used as an index.
    if (it == clipsByName.end() || !it->second) return {};
    return clips[it->second.value - 1].counts;
}

void DeviceFreeAudio::ClearCounts() {
    for (Clip& c : clips) c.counts = {};
}

int DeviceFreeAudio::SourceCount() const {
    return int(std::count_if(sources.begin(), sources.end(), [](const Source& s) { return s.alive; }));
}

// The pointer leads into the vector, so it holds only until the next CreateSource, which may move
// the sources.
DeviceFreeAudio::Source* DeviceFreeAudio::Find(SourceId source) {
    if (!source || source.value > sources.size()) return nullptr;
    Source& s = sources[source.value - 1];
    return s.alive ? &s : nullptr;
}

const DeviceFreeAudio::Source* DeviceFreeAudio::Find(SourceId source) const {
    if (!source || source.value > sources.size()) return nullptr;
    const Source& s = sources[source.value - 1];
    return s.alive ? &s : nullptr;
}

DeviceFreeAudio::Clip* DeviceFreeAudio::FindClip(ClipId clip) {
    return clip && clip.value <= clips.size() ? &clips[clip.value - 1] : nullptr;
}
