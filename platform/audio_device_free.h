#pragma once
// The audio back-end without a device: plays nothing, but keeps each source's clock (moved
// on by Advance, scaled by the pitch; a clip that is not looping ends, a looping one wraps)
// and counts per clip what was played, so tests can see what a player would have heard.
// Used by --headless, --mute, tests, and machines without a sound card.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

class DeviceFreeAudio : public AudioBackend {
public:
    // What one clip went through since it was loaded (or since ClearCounts).
    struct ClipCounts {
        int plays = 0;     // Play of a source holding the clip (a resume counts too)
        int oneShots = 0;  // PlayOneShot of the clip
        int stops = 0;     // Stop of a source holding the clip while it was playing
        float lastOneShotVolume = 0;  // volume given to the last one-shot, before the source's
        float lastOneShotGain = 1;    // the gain of the source it played on
    };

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
    float GetGlobalVolume() const override;
    void Advance(float seconds) override;

    // Counts of a clip name ("Audio/jump"); all zero for a name never loaded.
    ClipCounts Counts(const std::string& name) const;
    void ClearCounts();
    int SourceCount() const;  // sources alive
    float GetPitch(SourceId source) const;

private:
    struct Clip {
        std::string name;
        float seconds = 0;
        ClipCounts counts;
    };
    struct Source {
        bool alive = false;
        ClipId clip;
        float volume = 1;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        float time = 0;
    };

    Source* Find(SourceId source);
    const Source* Find(SourceId source) const;
    Clip* FindClip(ClipId clip);

    std::vector<Clip> clips;  // ClipId value - 1
    std::unordered_map<std::string, ClipId> clipsByName;  // failed loads are kept as 0
    std::vector<Source> sources;  // SourceId value - 1
    float globalVolume = 1;
};
