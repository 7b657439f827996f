// SoundManager's loop channels, their fades, the music tracks and the two mute toggles.
#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/preference_store.h"

// Music operations raise musicMethod while they run, so the shared loop code below them tests the
// music flag; called from elsewhere, the same code tests the effects flag.
bool SoundManager::ActiveMute() { return state.musicMethod ? state.muteMusic : state.muteSfx; }

// Claims a channel for the name even while muted: the entry in playing and the recorded volume are
// what the mute toggles later use to start it. Without a clip or a free channel nothing is
// recorded, so callers that need the channel must look the name up again.
void SoundManager::PlayLoop(std::string_view name, float volume, float pitch, bool looping,
                            float startPosition) {
    const ClipId clip = FindClip(name);
    if (!clip) return;
    AudioBackend& audio = Audio();
    auto start = [&](SourceId source) {
        if (ActiveMute()) return;
        // The position first: a device then starts there instead of jumping a moment later.
        if (state.musicMethod) audio.SetTime(source, startPosition);
        audio.Play(source);
    };
    // A second start under a name in play reuses its channel, so that a name never holds
    // two channels and none is lost; what sounds goes on where it is.
    if (auto it = state.playing.find(name); it != state.playing.end()) {
        SfxLoop& channel = state.channels[size_t(it->second)];
        // A fade left running would go on moving the volume set on the next line.
        StopFade(name);
        audio.SetVolume(channel.source, state.masterVolume * volume);
        audio.SetPitch(channel.source, pitch);
        audio.SetLoop(channel.source, looping);
        channel.volume = volume;
        if (!audio.IsPlaying(channel.source)) start(channel.source);
        return;
    }
    if (state.freeChannels.empty()) {
        Log("ran out of sound channels for:%.*s", int(name.size()), name.data());
        return;
    }
    // Channels are taken at the front and returned at the back, so the one free for longest is
    // used next.
    const int index = state.freeChannels.front();
    state.freeChannels.erase(state.freeChannels.begin());
    SfxLoop& channel = state.channels[size_t(index)];
    audio.SetClip(channel.source, clip);
    audio.SetVolume(channel.source, state.masterVolume * volume);
    audio.SetPitch(channel.source, pitch);
    audio.SetLoop(channel.source, looping);
    channel.volume = volume;
    // Remembered on the channel because musicMethod is down again by the time ApplyVolumes or
    // ToggleSFX needs to know the kind.
    channel.music = state.musicMethod;
    // The channel may last have served the other kind, so its gain is set anew; a player volume of
    // 80 gives 0.8.
    audio.SetGain(channel.source, float(channel.music ? state.musicVolume : state.sfxVolume) / 100);
    start(channel.source);
    state.playing.emplace(std::string(name), index);
}

void SoundManager::StopSfxLoop(std::string_view name) {
    FreeChannel(name);
    StopFade(name);  // a fade has nothing to move once its channel is free
}

// Leaves fadingSounds alone because StepFade calls this while Update walks that map; erasing the
// entry here would invalidate Update's iterator. Outside a fade step use StopSfxLoop, which clears
// both.
void SoundManager::FreeChannel(std::string_view name) {
    auto it = state.playing.find(name);
    if (it == state.playing.end()) return;
    const int index = it->second;
    // Erasing by iterator comes after the index is copied out, as the entry is gone from here on.
    state.playing.erase(it);
    Audio().Stop(state.channels[size_t(index)].source);
    state.freeChannels.push_back(index);
}

void SoundManager::StopFade(std::string_view name) {
    if (auto it = state.fadingSounds.find(name); it != state.fadingSounds.end()) {
        state.fadingSounds.erase(it);
    }
}

void SoundManager::StopLoop(std::string_view name) { StopSfxLoop(name); }

// Callers give speed as a positive step; the direction comes from comparing the source's present
// volume with the scaled target. With a master volume of 0.5, a source at 0.5 and target 0, a
// speed of 0.05 becomes -0.05.
void SoundManager::FadeLoop(std::string_view name, float target, float speed, bool looping,
                            float startPosition) {
    // Speed 0 is refused here; StepFade would see a volume that does not move and jump straight to
    // the target.
    if (speed == 0 || !FindClip(name)) return;
    AudioBackend& audio = Audio();
    auto it = state.playing.find(name);
    if (it != state.playing.end()) {
        const SfxLoop& channel = state.channels[size_t(it->second)];
        const float current = audio.GetVolume(channel.source);
        if (current == state.masterVolume * target) return;
        // The same target is already being approached, so repeated calls each frame do not restart
        // the fade or take extra steps.
        if (channel.volume == target && IsFading(name)) return;
        if (current > state.masterVolume * target) {
            speed = -speed;
            // Under mute nothing is heard to fade out, so the channel is released at once.
            if (target == 0 && ActiveMute()) {
                StopLoop(name);
                return;
            }
        }
    } else {
        if (target == 0) return;
        PlayLoop(name, 0, 1, looping, startPosition);
        // PlayLoop gives up silently to its caller when the channels run out; only the map tells
        // whether it got one.
        it = state.playing.find(name);
        if (it == state.playing.end()) return;
    }
    // Records the goal, not the momentary volume: FadeLoop compares against it and the toggles
    // restore it on unmute.
    state.channels[size_t(it->second)].volume = target;
    if (ActiveMute()) return;  // the target waits for the unmute
    StartFade(name, speed, target);
}

void SoundManager::StartFade(std::string_view name, float speed, float target) {
    FadeLoopTask& task = state.fadingSounds[std::string(name)];
    // Overwrites a fade already running under this name, so a name has at most one and a reversal
    // starts from the volume reached so far.
    task = FadeLoopTask{-1, speed, target, false, state.updates};
    // The first step runs at once, the next ones in the following frames' Update.
    if (!StepFade(std::string(name), task)) StopFade(name);
}

// Moves the source one step and returns true while more are needed. With master volume 0.5, target
// 1 and speed 0.2, a silent source goes to 0.2, 0.4, 0.6, and the fourth call sets exactly 0.5 and
// ends. The caller removes the task on false; this method must not, as Update holds an iterator to
// it.
bool SoundManager::StepFade(const std::string& name, FadeLoopTask& task) {
    auto it = state.playing.find(name);
    if (!task.started) {
        task.started = true;
        // Scaled once, under the started flag; doing it on each step would shrink the target every
        // time.
        task.target *= state.masterVolume;
        if (it == state.playing.end()) return false;
        task.channel = it->second;
    }
    // The channel went back to the free list under the fade: the fade has nothing to move.
    if (it == state.playing.end() || it->second != task.channel) return false;
    AudioBackend& audio = Audio();
    const SourceId source = state.channels[size_t(task.channel)].source;
    const float volume = audio.GetVolume(source);
    if (task.speed > 0 ? volume < task.target : volume > task.target) {
        audio.SetVolume(source, volume + task.speed);
        // A back-end clamps to 0..1: a volume that cannot move any more has arrived.
        if (audio.GetVolume(source) != volume) return true;
    }
    audio.SetVolume(source, task.target);
    // A finished fade-out gives its channel back; a fade down to a level above 0 keeps it.
    if (task.speed <= 0 && task.target == 0) FreeChannel(name);
    return false;
}

void SoundManager::Update() {
    // Takes the count before raising it. A fade started while updates is 7 made its first step at
    // once and has bornAt 7; this call sees frame 7 and skips it, and the next sees 8 and steps
    // it.
    const uint64_t frame = state.updates++;
    for (auto it = state.fadingSounds.begin(); it != state.fadingSounds.end();) {
        FadeLoopTask& task = it->second;
        if (task.bornAt >= frame || StepFade(it->first, task)) {
            ++it;
        } else {
            it = state.fadingSounds.erase(it);
        }
    }
}

// The early return comes before musicMethod is raised; any exit added after that must lower it
// again, or later effects would obey the music mute.
void SoundManager::PlayMusic(std::string_view name, float fade, bool looping, float startPosition) {
    if (name == state.currentMusic || !FindClip(name)) return;
    state.musicMethod = true;
    if (!state.currentMusic.empty()) {
        const std::string old = state.currentMusic;
        if (fade != 0) {
            // The loop flag and position have no effect on the old track: FadeLoop uses them only
            // to start a loop, which target 0 never does.
            FadeLoop(old, 0, fade, looping, startPosition);
        } else {
            // Stopping first returns the old channel before the new track asks for one, so a hard
            // change works with all channels taken.
            StopLoop(old);
        }
    }
    if (fade != 0) {
        FadeLoop(name, 1, fade, looping, startPosition);
    } else {
        PlayLoop(name, 1, 1, looping, startPosition);
    }
    state.currentMusic.assign(name);
    state.musicMethod = false;
}

void SoundManager::StopMusic(float fade) {
    if (state.currentMusic.empty()) return;
    state.musicMethod = true;
    const std::string old = state.currentMusic;
    if (fade != 0) {
        FadeLoop(old, 0, fade, true, 0);
    } else {
        StopLoop(old);
    }
    state.musicMethod = false;
    state.currentMusic.clear();
}

void SoundManager::PauseMusic(float fade) {
    if (state.currentMusic.empty()) return;
    // The position has to be read before StopMusic, which without a fade frees the channel and
    // loses the name's link to it.
    const SourceId source = ChannelOf(state.currentMusic);
    if (source) {
        state.pausedMusic = state.currentMusic;
        state.pausedTime = Audio().GetTime(source);
    } else {
        state.pausedTime = 0;
    }
    StopMusic(fade);
}

void SoundManager::ResumeMusic(float fade) {
    if (state.pausedMusic.empty()) return;
    const std::string track = state.pausedMusic;
    // Resumed music always loops. PlayMusic returns early if the track is already current, so a
    // second resume does not restart it.
    PlayMusic(track, fade, true, state.pausedTime);
}

void SoundManager::ToggleMusic() {
    state.muteMusic = !state.muteMusic;
    auto it = state.playing.find(state.currentMusic);
    if (!state.currentMusic.empty() && it != state.playing.end()) {
        const SfxLoop& channel = state.channels[size_t(it->second)];
        AudioBackend& audio = Audio();
        if (state.muteMusic) {
            // Otherwise the fade would keep changing a stopped source. The channel stays claimed
            // and its volume field holds the goal, so unmuting goes straight to that level.
            StopFade(state.currentMusic);
            audio.Stop(channel.source);
        } else {
            audio.SetVolume(channel.source, channel.volume * state.masterVolume);
            audio.Stop(channel.source);  // from the beginning
            audio.Play(channel.source);
        }
    }
    Prefs::SetInt(MUTE_MUSIC_KEY, state.muteMusic ? 1 : 0);
}

void SoundManager::ToggleSFX() {
    state.muteSfx = !state.muteSfx;
    AudioBackend& audio = Audio();
    // Names are gathered first because StopLoop below erases from playing, which would break a
    // walk over the map itself.
    std::vector<std::string> names;
    for (const auto& entry : state.playing) {
        const SfxLoop& channel = state.channels[size_t(entry.second)];
        if (entry.first != state.currentMusic && !channel.music) names.push_back(entry.first);
    }
    for (const std::string& name : names) {
        auto it = state.playing.find(name);
        if (it == state.playing.end()) continue;
        const SfxLoop& channel = state.channels[size_t(it->second)];
        if (state.muteSfx) {
            // A nonzero goal means the loop should return on unmute, so it keeps its channel. A
            // goal of 0 is a loop on its way out or silent, and its channel is freed.
            if (channel.volume != 0) {
                StopFade(name);
                audio.Stop(channel.source);
            } else {
                StopLoop(name);
            }
        } else {
            audio.SetVolume(channel.source, state.masterVolume * channel.volume);
            audio.Stop(channel.source);
            audio.Play(channel.source);
        }
    }
    Prefs::SetInt(MUTE_SFX_KEY, state.muteSfx ? 1 : 0);
}
