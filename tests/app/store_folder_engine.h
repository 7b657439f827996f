#pragma once
// StoreFolderEngine: a headless game whose store is a file in a folder of its own (made
// at SetUp, removed at TearDown), so a test can start the process again on what an
// earlier start stored, and drive a start by replay lines.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/headless_engine.h"

class StoreFolderEngine : public HeadlessEngine {
protected:
    // name: the folder's, unique per process ("dipflux_NAME_PID" in the temporary folder).
    explicit StoreFolderEngine(std::string name) : name(std::move(name)) {}

    void SetUp() override {
        HeadlessEngine::SetUp();
        folder = std::filesystem::temp_directory_path() / ("dipflux_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        storeFile = (folder / "store.db").string();
    }
    void TearDown() override {
        HeadlessEngine::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The next start plays lines (frame lines, after the header) as a replay of scene.
    void UseReplay(const std::string& scene, const std::string& lines) {
        options.replayFile = (folder / "run.replay").string();
        std::ofstream(options.replayFile) << "dipflux-replay 2\nseed 5\nscene " << scene << "\n" << lines;
    }

    std::filesystem::path folder;

private:
    std::string name;
};
