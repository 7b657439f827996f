// A stand-in for the audio back-ends until they join the build: a device-free back-end
// that plays nothing. Removed when the real platform/audio files are merged.

#include <memory>

#include "platform/audio.h"

namespace {

// Keeps nothing per source: a volume, pitch or loop flag set here is dropped and the getters
// return constants, so a source reads as stopped at time 0 even right after Play.
class SilentAudio : public AudioBackend {
public:
    ClipId LoadClip(const std::string&) override { return ClipId{}; }
    float ClipLength(ClipId) const override { return 0; }
    // Increments before use, so the first source gets 1 and the next 2.
    SourceId CreateSource() override { return SourceId{++lastSource}; }
    void DestroySource(SourceId) override {}
    void SetClip(SourceId, ClipId) override {}
    ClipId GetClip(SourceId) const override { return ClipId{}; }
    void SetVolume(SourceId, float) override {}
    float GetVolume(SourceId) const override { return 1; }
    void SetPitch(SourceId, float) override {}
    void SetLoop(SourceId, bool) override {}
    bool GetLoop(SourceId) const override { return false; }
    void Play(SourceId) override {}
    void Pause(SourceId) override {}
    void Stop(SourceId) override {}
    bool IsPlaying(SourceId) const override { return false; }
    float GetTime(SourceId) const override { return 0; }
    void SetTime(SourceId, float) override {}
    void PlayOneShot(SourceId, ClipId, float) override {}
    void SetGlobalVolume(float volume) override { global = volume; }
    float GetGlobalVolume() const override { return global; }
    void Advance(float) override {}

private:
    uint32_t lastSource = 0;
    float global = 1;
};

// The static is built on the first call, so Audio() works before any back-end is installed.
// Returning the pointer by reference lets InstallAudio replace it in place.
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}

}  // namespace

AudioBackend& Audio() { return *Current(); }

void InstallAudio(std::unique_ptr<AudioBackend> backend) {
    // Null brings the silent back-end back. The assignment destroys the previous back-end, so a
    // reference taken from Audio() earlier must not be used afterwards.
    Current() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}
