// The level read again beside a running game: the running game's chunks keep their
// places until the new reading is taken.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/level_reload.h"
#include "tests/chunk_cells.h"
#include "tests/world/level_fixtures.h"

namespace fs = std::filesystem;

namespace {

// A floor of the given width whose left end is at column 0 and right end at width - 1, both in row
// 1. Chunks joined at these ends lie in a straight row, so a chunk's x is the width of what comes
// before it.
std::string Flat(int width) {
    return LevelDoc("w=\"" + std::to_string(width) + "\" h=\"2\" leftX=\"0\" leftY=\"1\" rightX=\"" +
                        std::to_string(width - 1) + "\" rightY=\"1\"",
                    CellLayers(width, {RowRun("floor", 0, 1, "Floor", width)}));
}

TEST(LevelReloadTest, ChunksSharedWithTheRunningGameMoveOnlyWhenTheReadingIsTaken) {
    LevelTestState state;
    const fs::path folder = fs::temp_directory_path() / ("dipflux_reload_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The stream is a temporary and closes at the end of its statement, so the time set afterwards
    // is not overwritten by a late flush. The file is dated an hour back, so it does not look
    // freshly written when read.
    const auto write = [&folder](const std::string& file, const std::string& text) {
        std::ofstream(folder / file, std::ios::binary) << text;
        fs::last_write_time(folder / file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    write("a.xml", Flat(4));
    write("b.xml", Flat(6));
    write("chunk-list.txt", "a\nb");
    ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder.string()});
    ChunkTables::PreprocessChunks();
    // Kept as a pointer, because the test is about this very object being shared by the old
    // reading and the new one.
    Chunk* const a = ChunkTables::Records().chunkList[0];

    write("chunk-list.txt", "b\na");  // b now comes first
    LevelReload reload;
    ASSERT_TRUE(reload.Read());
    EXPECT_EQ(a->x, 0) << "the running game still walks the old chain";
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(ChunkTables::Records().chunkList.front(), a);

    reload.Take();
    ASSERT_EQ(ChunkTables::Records().chunkList.size(), 2u);
    EXPECT_EQ(ChunkTables::Records().chunkList[1], a) << "unchanged, so not read again";
    // b is 6 wide and now comes first, so a moves from 0 to 6.
    EXPECT_EQ(a->x, 6);
    EXPECT_EQ(a->index, 1);

    // Nothing changed since: nothing is read, nothing waits.
    const ChunkRecords* tables = &ChunkTables::Records();
    const Chunk* b = ChunkTables::Records().chunkList[0];
    // True means the reading succeeded, not that something changed; Waiting tells the two apart.
    EXPECT_TRUE(reload.Read());
    EXPECT_FALSE(reload.Waiting());
    EXPECT_EQ(ChunkTables::Records().chunkList[0], b);
    EXPECT_EQ(&ChunkTables::Records(), tables);

    // A broken edit keeps the last good reading, and what was read stays known.
    write("b.xml", "<level>\n</lvel>");
    EXPECT_FALSE(reload.Read());
    EXPECT_EQ(reload.Error().rfind((folder / "b.xml").string() + ":2: error:", 0), 0u) << reload.Error();
    write("b.xml", Flat(5));
    ASSERT_TRUE(reload.Read());
    reload.Take();
    EXPECT_EQ(ChunkTables::Records().chunkList[1], a);
    // b is now 5 wide. The same a moves from 6 to 5, so the failed reading in between did not cost
    // the chunk its identity.
    EXPECT_EQ(a->x, 5);
    fs::remove_all(folder);
}

}  // namespace
