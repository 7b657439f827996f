/*
 * Pins the exact text of the keys that progress is stored under, and the version check that erases
 * data older than the current update count.
 */
#include <gtest/gtest.h>

#include "util/stored_keys.h"
#include "game/stored_progress.h"
#include "platform/preference_store.h"
#include "world/cell_names.h"

namespace {

TEST(StoredKeysTest, KeysAreBuiltAsStored) {
    EXPECT_EQ(StoredKeys::GemCollected("c12", 4, 7, "GemA"), "c12(4,7)GemA");
    EXPECT_EQ(StoredKeys::CheckpointUnlocked("c12"), "checkpoint:c12");
    EXPECT_EQ(StoredKeys::Tracking("swaps"), "tracking_swaps");
    struct Case {
        const char* cell;
        const char* gemName;
    };
    // Trailing marks are dropped first and a bare Gem then becomes GemA, so "Gem++%" gives GemA
    // while "GemB%" stays GemB. An empty cell stays empty.
    const Case cases[] = {
        {"Gem", "GemA"}, {"Gem+", "GemA"}, {"Gem++%", "GemA"}, {"GemB", "GemB"},
        {"GemB%", "GemB"}, {"Gem%%", "GemA"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellNames::TileName(c.cell), c.gemName) << c.cell;
    }
    EXPECT_EQ(CellNames::WithDefaultWorld("Gem+"), "Gem+") << "marks are the tile factory's to keep";
    EXPECT_EQ(StoredKeys::GemCollected("c1", -1, 3, CellNames::TileName("Gem+")), "c1(-1,3)GemA");
}

TEST(StoredProgressTest, VersionCheckKeepsCurrentData) {
    Prefs::Reset();
    Prefs::SetInt(StoredKeys::GEMS, 9);
    EXPECT_FALSE(CheckStoredDataVersion()) << "a missing version reads 0, the current one";
    EXPECT_EQ(Prefs::GetInt(StoredKeys::GEMS), 9);

    Prefs::SetInt(StoredKeys::UPDATE_COUNT, StoredKeys::VERSION_UPDATE_COUNT - 1);
    EXPECT_TRUE(CheckStoredDataVersion());
    EXPECT_FALSE(Prefs::HasKey(StoredKeys::GEMS)) << "older data is erased";
    // The erase must be followed by writing the current count. A missing key would read as the
    // fallback, -5, and could not pass for the current version.
    EXPECT_EQ(Prefs::GetInt(StoredKeys::UPDATE_COUNT, -5), StoredKeys::VERSION_UPDATE_COUNT);
    Prefs::Reset();
}

}  // namespace
