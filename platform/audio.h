#pragma once
// Audio sources over a back-end: OpenAL Soft on a sound device, or the device-free back-end
// that plays nothing but keeps each source's clock and counts what was played (tests,
// --headless, --mute, and machines without a sound card). Handles and plain values only.

#include <cstdint>
#include <memory>
#include <string>

struct ClipId {
    uint32_t value = 0;  // 0: no clip (missing or undecodable: silence)
    explicit operator bool() const { return value != 0; }
    bool operator==(const ClipId&) const = default;
};

struct SourceId {
    uint32_t value = 0;  // 0: none
    explicit operator bool() const { return value != 0; }
    bool operator==(const SourceId&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The clip of an asset name such as "Audio/jump" (data/Audio/jump.ogg or .wav), loaded
    // once and kept. Missing file: no clip and no message. A file that does not decode:
    // no clip and one log line naming it.
    virtual ClipId LoadClip(const std::string& name) = 0;
    virtual float ClipLength(ClipId clip) const = 0;  // seconds; 0 for no clip

    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId source) = 0;
    virtual void SetClip(SourceId source, ClipId clip) = 0;  // stops the source
    virtual ClipId GetClip(SourceId source) const = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;  // 0..1, clamped
    virtual float GetVolume(SourceId source) const = 0;
    // A second factor on what the source sounds like (the player's music or effects
    // volume), kept apart from its volume so fades read and set the volume alone.
    virtual void SetGain(SourceId source, float gain) = 0;  // 0..1, clamped; 1 at creation
    virtual float GetGain(SourceId source) const = 0;
    virtual void SetPitch(SourceId source, float pitch) = 0;    // 1: as recorded
    virtual void SetLoop(SourceId source, bool loop) = 0;
    virtual bool GetLoop(SourceId source) const = 0;
    virtual void Play(SourceId source) = 0;   // from the current time; resumes after Pause
    virtual void Pause(SourceId source) = 0;  // keeps the time
    virtual void Stop(SourceId source) = 0;   // and rewinds to 0
    virtual bool IsPlaying(SourceId source) const = 0;
    virtual float GetTime(SourceId source) const = 0;  // seconds into the clip
    virtual void SetTime(SourceId source, float seconds) = 0;
    // Plays clip once over whatever the source plays, at volume times the source's volume
    // and gain; several one-shots overlap.
    virtual void PlayOneShot(SourceId source, ClipId clip, float volume) = 0;

    virtual void SetGlobalVolume(float volume) = 0;  // 0..1, over everything
    virtual float GetGlobalVolume() const = 0;

    // Moves the device-free back-end's clocks on by one frame update; a sound device keeps
    // its own time and ignores it. Called once per frame update.
    virtual void Advance(float seconds) = 0;
};

// The process's back-end: the device-free one until another is installed.
AudioBackend& Audio();
// Replaces the back-end (null: back to a fresh device-free one). Sources and clips of the
// old back-end are gone.
void InstallAudio(std::unique_ptr<AudioBackend> backend);
