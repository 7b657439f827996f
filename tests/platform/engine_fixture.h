#pragma once
// Start-of-process state for the engine tests: the game's physics layers from the source
// tree, built-in sorting layers, no sprites, frame clock at 0, and the log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atlas.h"
#include "platform/collision_layers.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_registry.h"
#include "platform/sorting_layers.h"
#include "tests/log_capture.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        ASSERT_TRUE(CollisionLayers::Load(DIPFLUX_SOURCE_DIR "/assets/Physics/layers.xml"));
    }
    void TearDown() override { LogOutput::Reset(); }

    static int Layer(const char* name) { return CollisionLayers::NameToLayer(name); }
    static uint32_t Mask(const char* names) { return CollisionLayers::MaskOf(names); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int CountLogged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> logLines;
};
