#include "app/engine_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <stb_image.h>

#include "platform/frame_loop.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

// The headless run CI makes: the demo scene, 90 frames, the picture of frame 80.
TEST(EngineStartTest, AHeadlessRunOfTheDemoWritesItsScreenshot) {
    LogOutput::Reset();
    LogOutput::SetEchoToStderr(false);
    Engine::ResetStatics();
    const fs::path shot = fs::temp_directory_path() / ("dipflux-demo-" + std::to_string(getpid()) + ".png");
    Options options;
    options.headless = true;
    options.dataDir = DIPFLUX_DATA_DIR;
    options.scene = "physics-demo";
    options.frames = 90;
    options.screenshotFrame = 80;
    options.screenshotFile = shot.string();
    SetUpDataFolder(options);
    ASSERT_EQ(RunEngine(options), 0);

    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    fs::remove(shot);
    ASSERT_EQ(w, 427);
    ASSERT_EQ(h, 240);
    auto at = [&](int x, int y) {
        const stbi_uc* p = data + (y * w + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // World A's green floor just above the ground line, world B's violet one below it,
    // and the grey wall at the left edge.
    EXPECT_EQ(at(213, 116), (std::array<int, 3>{90, 170, 80}));
    EXPECT_EQ(at(213, 124), (std::array<int, 3>{110, 80, 160}));
    EXPECT_EQ(at(6, 60), (std::array<int, 3>{120, 125, 135}));
    stbi_image_free(data);
    Engine::ResetStatics();
    LogOutput::Reset();
}

}  // namespace

namespace {

// Where a run starts: --scene wins, then the level viewer, then the level-testing modes
// (straight into the game), else the intro once the front end is registered.
TEST(EngineStartTest, TheStartSceneFollowsTheOptions) {
    Engine::ResetStatics();
    SetUpEngineTablesAndScenes();
    struct Case {
        const char* scene;
        bool viewLevel;
        const char* levels;
        const char* testLevel;
        const char* start;
    };
    const Case cases[] = {
        {"", false, "", "", "Intro"},
        {"Title", false, "", "", "Title"},
        {"", true, "", "", "level-viewer"},
        {"", false, "levels", "", "Main"},
        {"", false, "", "c00.xml", "Main"},
        {"Settings", false, "levels", "", "Settings"},
    };
    for (const Case& c : cases) {
        Options options;
        options.scene = c.scene;
        options.viewLevel = c.viewLevel;
        options.levelsDir = c.levels;
        options.testLevelFile = c.testLevel;
        EXPECT_EQ(StartSceneName(options), c.start) << c.scene << c.levels << c.testLevel;
    }
    Engine::ResetStatics();
}

}  // namespace
