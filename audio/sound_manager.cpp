/*
 * Holds the shared state behind all sound and plays the short effects. Init must come first: it
 * creates the sources and fills the clip table that every lookup by name goes through. Effects
 * requested during a frame gather in queue or delayList until PlayQueue sends them to the one-shot
 * source, while PlaySound goes there directly. Loops and music instead borrow entries of channels,
 * with freeChannels and playing recording which are taken.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "platform/audio_clip.h"
#include "platform/preference_store.h"

SoundManager::State SoundManager::state;

void SoundManager::Init() {
    // A second pass would create another set of sources and forget the loops still sounding on the
    // first.
    if (state.initialised) return;
    state.initialised = true;
    AudioBackend& audio = Audio();
    state.freeChannels.clear();
    state.freeChannels.reserve(LOOP_CHANNELS);
    for (int i = 0; i < LOOP_CHANNELS; ++i) {
        // Indices into channels, not sources, go on the free list, so volume and kind travel with
        // the source.
        state.channels[size_t(i)] = SfxLoop{audio.CreateSource(), 0, false};
        state.freeChannels.push_back(i);
    }
    state.sfxChannel = audio.CreateSource();
    state.queue.clear();
    state.queueCount = 0;
    state.delayList.clear();
    state.playing.clear();
    state.fadingSounds.clear();
    state.clipLookup.clear();
    const std::string prefix = std::string(CLIP_FOLDER) + "/";
    for (const std::string& clipName : ListClipNames(CLIP_FOLDER)) {
        if (ClipId clip = audio.LoadClip(clipName)) {
            // The folder is cut off, so "Audio/button" is found as "button". A clip that fails to
            // load gets no entry and then behaves like an unknown name.
            state.clipLookup[clipName.substr(prefix.size())] = clip;
        }
    }
    state.currentMusic.clear();
    state.muteSfx = Prefs::GetInt(MUTE_SFX_KEY, 0) == 1;
    state.muteMusic = Prefs::GetInt(MUTE_MUSIC_KEY, 0) == 1;
    // Stored values can lie outside the range; 130 is read as 100.
    state.musicVolume = std::clamp(Prefs::GetInt(StoredKeys::MUSIC_VOLUME, 100), 0, 100);
    state.sfxVolume = std::clamp(Prefs::GetInt(StoredKeys::SFX_VOLUME, 100), 0, 100);
    ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
    // Before Init there are no sources to adjust; the setters still store the value and Init reads
    // it back.
    if (!state.initialised) return;
    AudioBackend& audio = Audio();
    // Free channels are included, which does no harm because PlayLoop sets the gain again when it
    // claims one.
    for (const SfxLoop& channel : state.channels) {
        audio.SetGain(channel.source, float(channel.music ? state.musicVolume : state.sfxVolume) / 100);
    }
    audio.SetGain(state.sfxChannel, float(state.sfxVolume) / 100);
}

void SoundManager::SetMusicVolume(int percent) {
    state.musicVolume = std::clamp(percent, 0, 100);
    Prefs::SetInt(StoredKeys::MUSIC_VOLUME, state.musicVolume);
    ApplyVolumes();
}

void SoundManager::SetSfxVolume(int percent) {
    state.sfxVolume = std::clamp(percent, 0, 100);
    Prefs::SetInt(StoredKeys::SFX_VOLUME, state.sfxVolume);
    ApplyVolumes();
}

// An empty ClipId stands for an unknown name and tests false, which is how callers skip it.
ClipId SoundManager::FindClip(std::string_view name) {
    auto it = state.clipLookup.find(name);
    return it == state.clipLookup.end() ? ClipId{} : it->second;
}

bool SoundManager::HasClip(std::string_view name) { return bool(FindClip(name)); }

void SoundManager::PlayCall(const SfxCall& call) {
    // The player's percentage is not multiplied in here; it is already the gain of the one-shot
    // source.
    Audio().PlayOneShot(state.sfxChannel, call.clip, state.masterVolume * call.volume);
}

void SoundManager::PlaySound(std::string_view name, float volume) {
    if (state.muteSfx) return;
    if (ClipId clip = FindClip(name)) PlayCall(SfxCall{clip, volume, 0});
}

void SoundManager::QueueSound(std::string_view name, float volume, std::string_view group) {
    if (group.empty()) group = name;
    QueuedCall* entry = nullptr;
    // Only the first queueCount entries belong to this frame; those beyond are leftovers whose
    // groups must not match.
    for (size_t i = 0; i < state.queueCount; ++i) {
        if (state.queue[i].group == group) {
            entry = &state.queue[i];
            break;
        }
    }
    // Equal volume keeps the earlier request: 0.4, 0.9, 0.9 in one group leaves the second.
    if (entry && !(volume > entry->call.volume)) return;
    const ClipId clip = FindClip(name);
    if (!clip) return;
    if (!entry) {
        if (state.queueCount == state.queue.size()) state.queue.emplace_back();
        entry = &state.queue[state.queueCount++];
        entry->group.assign(group);
    }
    // A louder request replaces clip and volume but keeps the group's place in the queue.
    entry->call = SfxCall{clip, volume, 0};
}

void SoundManager::QueueDistSound(std::string_view name, int dist, std::string_view group,
                                  float volume) {
    dist = std::max(dist, 0);  // a distance below 0 is no closer than 0
    if (dist < state.distMax) {
        // With distMax 10 and invDistMax 0.1, distance 3 gives 0.1 x 7 = 0.7 of the volume. The
        // two fields must change together.
        QueueSound(name, state.invDistMax * float(state.distMax - dist) * volume, group);
    }
}

void SoundManager::QueueDelaySound(std::string_view name, float volume, int delay) {
    if (ClipId clip = FindClip(name)) state.delayList.push_back(SfxCall{clip, volume, delay});
}

void SoundManager::QueueDistDelaySound(std::string_view name, int dist, float volume, int delay) {
    if (!FindClip(name)) return;
    dist = std::max(dist, 0);
    if (dist < state.distMax) {
        // The distance counts as it is now; movement during the delay does not alter the volume.
        QueueDelaySound(name, state.invDistMax * float(state.distMax - dist) * volume, delay);
    }
}

void SoundManager::PlayQueue() {
    if (!state.muteSfx) {
        for (size_t i = 0; i < state.queueCount; ++i) PlayCall(state.queue[i].call);
        // Backwards, so that played entries can leave the list during the walk.
        for (int i = int(state.delayList.size()) - 1; i >= 0; --i) {
            SfxCall& call = state.delayList[size_t(i)];
            // A delay of 0 or less plays on the next call; a delay of 2 is lowered on two calls
            // and plays on the third.
            if (call.delay <= 0) {
                PlayCall(call);
                state.delayList.erase(state.delayList.begin() + i);
            } else {
                call.delay -= 1;
            }
        }
    }
    // Runs under mute as well, so effects queued while muted are not heard in a burst later.
    state.queueCount = 0;
}

void SoundManager::UIButtonSound() { PlaySound("button", 1); }

void SoundManager::UIBackButtonSound() { PlaySound("button", 1); }

void SoundManager::OnFocus(bool gained) { Audio().SetGlobalVolume(gained ? 1.0f : 0.0f); }

void SoundManager::OnPause(bool paused) {
    // Only lowers the volume; raising it again is left to OnFocus(true).
    if (paused) Audio().SetGlobalVolume(0);
}

SourceId SoundManager::ChannelOf(std::string_view name) {
    auto it = state.playing.find(name);
    return it == state.playing.end() ? SourceId{} : state.channels[size_t(it->second)].source;
}

std::optional<float> SoundManager::PlaybackTime(std::string_view name) {
    const SourceId source = ChannelOf(name);
    // A muted loop can hold a channel without sounding, so having a source is not enough.
    if (!source || !Audio().IsPlaying(source)) return std::nullopt;
    return Audio().GetTime(source);
}

// Before the master volume, and during a fade the goal rather than the level reached.
float SoundManager::ChannelVolume(std::string_view name) {
    auto it = state.playing.find(name);
    return it == state.playing.end() ? 0.0f : state.channels[size_t(it->second)].volume;
}

bool SoundManager::IsFading(std::string_view name) {
    return state.fadingSounds.find(name) != state.fadingSounds.end();
}

std::vector<std::string> SoundManager::PlayingNames() {
    std::vector<std::string> names;
    for (const auto& entry : state.playing) names.push_back(entry.first);
    return names;
}

std::vector<std::string> SoundManager::FadingNames() {
    std::vector<std::string> names;
    for (const auto& entry : state.fadingSounds) names.push_back(entry.first);
    return names;
}

std::vector<SourceId> SoundManager::FreeChannels() {
    std::vector<SourceId> sources;
    for (int index : state.freeChannels) sources.push_back(state.channels[size_t(index)].source);
    return sources;
}

// Clearing initialised lets Init run again; stored preferences are untouched and will be read
// anew.
void SoundManager::Reset() { state = State{}; }
