#pragma once
// A headless interface scene for the pop-up tests: the shipped data folder (atlases,
// catalogue, layers), a "popUpHolder" at the view's centre, a device-free audio back-end
// that counts what was played, and frame updates driven with scripted key presses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "platform/audio.h"
#include "platform/audio_device_free.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "ui/pop_up.h"
#include "tests/log_capture.h"

class PopUpScene : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        Prefs::Reset();
        PopUp::Reset();
        CameraControl::Reset();
        SoundManager::Reset();
        auto backend = std::make_unique<DeviceFreeAudio>();
        audio = backend.get();
        InstallAudio(std::move(backend));
        DataFolder::Set(DIPFLUX_DATA_DIR);
        SoundManager::Init();
        ASSERT_TRUE(CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml")));
        SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
        scene = std::make_unique<Scene>();
        Lib::Init(*scene);
        holder = scene->Create("popUpHolder");
        logLines.clear();
    }
    void TearDown() override {
        scene.reset();
        PopUp::Reset();
        SoundManager::Reset();
        InstallAudio(nullptr);
        Prefs::Reset();
        LogOutput::Reset();
    }

    // One frame update; keys are pressed in it (and let go before the next).
    void Frame(std::vector<Key> keys = {}) {
        Input::BeginFrame();
        for (Key key : held) Input::SetKey(key, false);
        held = keys;
        for (Key key : keys) Input::SetKey(key, true);
        scene->RunUpdates();
        scene->FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    PopUp* Create(PopUp::ID id, bool active = true) { return PopUp::CreatePopUp(id, holder, active, &game); }

    // The holder's children by name, in sibling order.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (int i = 0; i < holder->ChildCount(); ++i) names.push_back(holder->Child(i)->name);
        return names;
    }
    int ButtonPlays() const { return audio->Counts("Audio/button").oneShots; }
    int CountLogged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<Scene> scene;
    SceneObject* holder = nullptr;
    DeviceFreeAudio* audio = nullptr;
    std::vector<std::string> logLines;
    std::vector<Key> held;
    // The game that opens the panels: counts what they ask of it.
    struct Game : PopUpListener {
        int unPauses = 0, restarts = 0, quits = 0, index = 0;
        std::string webPage;
        std::vector<std::string> shared;
        void UnPause() override { ++unPauses; }
        void Restart() override { ++restarts; }
        void Quit() override { ++quits; }
        void Share(const std::string& message) override { shared.push_back(message); }
        int CheckpointIndex() const override { return index; }
        std::string WebPageLink() const override { return webPage; }
        // The checkpoint browser's chain and choices, and the maker's page.
        int pauses = 0, moreGames = 0, selects = 0;
        std::string current;
        void CheckpointSelect() override { ++selects; }
        std::vector<CheckpointCard> cards;
        std::vector<std::string> played;
        void PauseWithoutPanel() override { ++pauses; }
        std::vector<CheckpointCard> Checkpoints() const override { return cards; }
        std::string CurrentCheckpoint() const override { return current; }
        void PlayFrom(const std::string& chunkName) override { played.push_back(chunkName); }
        void OpenMoreQuillet() override { ++moreGames; }
    } game;
    int& unPauses = game.unPauses;
    int& restarts = game.restarts;
    int& quits = game.quits;
};
