#pragma once
// A game scene for the live-level tests: the shipped data folder (atlases, catalogue,
// layers), the pool with its anchors, the catalogue and layer tables, the space class,
// and chains built from small chunk documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_setup.h"
#include "level/map.h"
#include "level/space.h"
#include "level/tile.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "tests/chunk_cells.h"
#include "tests/log_capture.h"
#include "util/rng.h"
#include "world/chunk_tables.h"

class LevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        ResetProcess();
        Rng::Init(7);
        DataFolder::Set(DIPFLUX_DATA_DIR);
        ASSERT_TRUE(CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml")));
        SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
        scene = std::make_unique<Scene>();
        SetUpLevelScene(*scene);
    }
    void TearDown() override {
        map.reset();
        scene.reset();
        ResetProcess();
        LogOutput::Reset();
    }
    // A fresh process's state, at the start and the end of each test: the level's here,
    // everything the game keeps for a game's harness.
    virtual void ResetProcess() { ResetLevelProcessState(); }

    // Reads the documents (name, text) and chains them in the given order.
    void Chain(const std::vector<std::pair<std::string, std::string>>& docs) {
        std::vector<ChunkDocument> documents;
        std::string list;
        for (const auto& [name, text] : docs) {
            documents.push_back({name, name + ".xml", text});
            list += name + "\n";
        }
        ChunkTables::ReadChunks(documents);
        ChunkTables::ReadChunkList(list, "chunk-list");
        ChunkTables::PlaceChain();
    }
    // A flat chunk w columns wide and 8 high, ground on row 5, with cells and extra elements.
    static std::string Flat(int w, ChunkCells cells, const std::string& extra = "") {
        cells.push_back(RowRun("floor", 0, 5, "Floor", w));
        return TestChunk(w, 8, 5, 5, cells, extra);
    }
    static std::string Flat(int w, const std::string& extra = "") { return Flat(w, ChunkCells{}, extra); }
    // The scene's catalogue, read by SetUp.
    const Lib& Catalogue() const { return *Lib::In(*scene); }
    // The camera placed so that its column is cam.
    void CameraAt(int cam) { camera.position.x = float(cam) * 16; }
    Map& NewMap(Chunk* checkpoint = nullptr) {
        map.reset();
        map = std::make_unique<Map>(&camera, checkpoint);
        return *map;
    }
    // Idle parts in the pool, every kind.
    static size_t Idle() {
        return Recycler::IdleCount();
    }
    static int CountObjects(const SceneObject& o) {
        int n = 1;
        for (int i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.Child(i));
        return n;
    }
    int SceneObjects() const {
        int n = 0;
        for (int i = 0; i < scene->TopCount(); ++i) n += CountObjects(*scene->Top(i));
        return n;
    }
    int CountLogged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    Camera camera;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Map> map;
    std::vector<std::string> logLines;
};
