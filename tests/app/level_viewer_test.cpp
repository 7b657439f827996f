/*
 * Runs the level viewer's scene in an offscreen engine and checks how it answers keys. The fixture
 * prepares the chunk records before the scene loads, then each step feeds keys through Input and
 * runs one round of scene updates. Results are read back from the camera, the captured log and the
 * vector layer's outlines. A separate check compares the level objects' tile classes with the tile
 * factory.
 */
#include "app/process_state.h"
#include "app/level_viewer.h"

#include "gfx/vector_layer.h"
#include "platform/game_time.h"

#include <gtest/gtest.h>

#include "actors/level_objects.h"
#include "app/engine_start.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/tile.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/sprite_renderer.h"
#include "tests/log_capture.h"
#include "world/chunk_tables.h"

namespace {

// The viewer over the shipped level, stepped frame by frame with scripted keys.
class LevelViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        ResetAppProcessState();
        Options options;
        options.dataDir = DIPFLUX_DATA_DIR;
        SetUpDataFolder(options);
        ChunkTables::PreprocessChunks();
        // The key test reads chunkList[1], so fewer than two chunks must stop it here.
        ASSERT_GE(ChunkTables::Records().chunkList.size(), 2u);
        EngineOptions engineOptions;
        engineOptions.offscreen = true;
        ASSERT_TRUE(engine.Start(engineOptions));
        RegisterLevelViewer();
        ASSERT_TRUE(engine.LoadSceneNow(LEVEL_VIEWER_SCENE));
    }
    void TearDown() override {
        engine.GetScene().DestroyAllButKept();
        ResetAppProcessState();
        LogOutput::Reset();
    }
    // Keys go down after BeginFrame and up after the updates, so C in two successive calls counts
    // as two presses.
    void Frame(std::initializer_list<Key> pressed = {}) {
        Input::BeginFrame();
        for (Key k : pressed) Input::SetKey(k, true);
        Time::clock.frameCount += 1;
        engine.GetScene().RunUpdates();
        for (Key k : pressed) Input::SetKey(k, false);
    }
    // A scene without a vector layer counts as zero outlines.
    int ActiveOutlines() {
        const VectorLayer* layer = VectorLayer::In(engine.GetScene());
        return layer ? layer->SegmentsShown() : 0;
    }
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    Engine engine;
    std::vector<std::string> logLines;
};

TEST_F(LevelViewerTest, EveryLevelObjectIsEnteredInTheTileFactory) {
    for (const LevelObject& object : LevelObjects::All()) EXPECT_TRUE(Tile::IsRegistered(object.tileClass)) << object.tileClass;
}

TEST_F(LevelViewerTest, KeysMoveTheCameraJumpChunksAndOutlineColliders) {
    Frame();
    const Vec2 start = engine.GetCamera().position;
    const Chunk& second = *ChunkTables::Records().chunkList[1];
    Frame({Key::RIGHT});
    EXPECT_GT(engine.GetCamera().position.x, start.x);

    Frame({Key::N});
    // The message counts chunks from one: index 1 of five would read "(2 of 5)".
    EXPECT_TRUE(Logged("level viewer: chunk " + second.name + " (2 of " +
                       std::to_string(ChunkTables::Records().chunkList.size()) + ") at column " + std::to_string(second.x)));
    EXPECT_GT(engine.GetCamera().position.x, Tile::ScreenVec(second.x, 0).x);

    EXPECT_EQ(ActiveOutlines(), 0);
    Frame({Key::C});
    EXPECT_GT(ActiveOutlines(), 100) << "four lines per collider of the live columns";
    // The acting objects' cells among them: green squares a cell wide.
    int cells = 0;
    for (const auto& job : VectorLayer::In(engine.GetScene())->jobs) {
        const auto* line = dynamic_cast<const VectorLine*>(job.get());
        // Five points make four sides. A first side from x = 32 to 48 gives 16 and counts; one
        // drawn leftwards gives -16 and does not.
        if (line && line->c == Colour{0, 1, 0, 1} && line->p.size() == 5 && line->p[1].x - line->p[0].x == 16) cells += 1;
    }
    EXPECT_GT(cells, 0);
    Frame({Key::C});
    EXPECT_EQ(ActiveOutlines(), 0);

    Frame({Key::BACKSPACE});
    EXPECT_FLOAT_EQ(engine.GetCamera().position.x, start.x);
    // Capture began in SetUp, so this also covers lines logged while the scene loaded.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("unknown cell name"), std::string::npos) << line;
}

}  // namespace
