/*
 * Keeps the one back-end in a function-local static, built at first use; a reference from Audio
 * ends with the next InstallAudio.
 */
#include "platform/audio.h"

#include "platform/audio_device_free.h"

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<DeviceFreeAudio>();
    return backend;
}
}  // namespace

AudioBackend& Audio() { return *Installed(); }

void InstallAudio(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<DeviceFreeAudio>();
}
