#include "app/sound_driver.h"

#include "audio/sound_manager.h"
#include "platform/audio.h"
#include "platform/audio_openal.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

// Steps the fades after the frame's game logic has queued and started its sounds.
class SoundDriver : public Behaviour {
public:
    void Update() override { SoundManager::Update(); }
};

}  // namespace

void SetUpAudio(const Options& options) {
    if (options.mute || options.headless) {
        Log("no audio device: the game runs silent");
        InstallAudio(nullptr);
        return;
    }
    if (auto openAL = CreateOpenALAudio()) {
        InstallAudio(std::move(openAL));
    } else {
        InstallAudio(nullptr);  // the back-end logged why; the game runs silent
    }
}

void AddSoundDriver(Scene& scene) {
    SceneObject* driver = scene.Create("SoundDriver");
    driver->Add<SoundDriver>();
    scene.KeepAcrossLoads(driver);
}
