#pragma once
// A headless game whose sounds go to a device-free back-end that counts what each clip
// played, for the tests of objects that make themselves heard.

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "platform/audio_device_free.h"
#include "tests/actors/player_harness.h"

class SoundingHarness : public PlayerHarness {
protected:
    void SetUp() override {
        PlayerHarness::SetUp();
        auto owned = std::make_unique<DeviceFreeAudio>();
        audio = owned.get();
        SoundManager::Reset();
        InstallAudio(std::move(owned));
        SoundManager::Init();
    }
    void TearDown() override {
        PlayerHarness::TearDown();
        SoundManager::Reset();
        InstallAudio(nullptr);
    }
    // One-shots the clip "Audio/NAME" played so far.
    int OneShots(const std::string& clip) const { return audio->Counts("Audio/" + clip).oneShots; }

    DeviceFreeAudio* audio = nullptr;
};
