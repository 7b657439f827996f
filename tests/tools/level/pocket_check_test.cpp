// The pocket check over small chunks drawn as text: pits and boxes the character cannot
// leave are found, in either world, and a way out (a jump, a swap, a death, the chunk's
// end) clears them; dipflux-level check prints each finding as a warning.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "tools/level/level_tool.h"
#include "tools/level/pocket_check.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

// A chunk from rows of characters: '=' ground (floor layer), '^' spikes (floor layer),
// '#' a wall of both worlds (tileA), 'w' a walker in world A (entity), '.' empty. The
// ground line enters and leaves on row `ground`.
std::string Drawn(const std::vector<std::string>& rows, int ground) {
    const int w = int(rows[0].size()), h = int(rows.size());
    const auto layer = [&](const std::string& key, char mark, const std::string& name) {
        std::string cells;
        int skip = 0;
        for (const std::string& row : rows) {
            for (char ch : row) {
                if (ch != mark) {
                    ++skip;
                    continue;
                }
                if (skip) cells += "-:" + std::to_string(skip) + ",";
                skip = 0;
                cells += name + ",";
            }
        }
        return cells.empty() ? "" : "<" + key + ">" + cells.substr(0, cells.size() - 1) + "</" + key + ">\n";
    };
    std::string floor;
    int skip = 0;
    for (const std::string& row : rows) {
        for (char ch : row) {
            if (ch != '=' && ch != '^') {
                ++skip;
                continue;
            }
            if (skip) floor += "-:" + std::to_string(skip) + ",";
            skip = 0;
            floor += ch == '=' ? "Floor," : "Spikes,";
        }
    }
    return "<level w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\" leftX=\"0\" leftY=\"" +
           std::to_string(ground) + "\" rightX=\"" + std::to_string(w - 1) + "\" rightY=\"" + std::to_string(ground) +
           "\">\n<floor>" + floor.substr(0, floor.size() - 1) + "</floor>\n" + layer("tileA", '#', "SolidA") +
           layer("entity", 'w', "WalkerA") + "</level>\n";
}

class PocketCheckTest : public testing::Test {
protected:
    void SetUp() override {
        Prefs::Reset();
        LogOutput::SetSink([](std::string_view) {});
    }
    void TearDown() override {
        ChunkTables::Reset();
        LogOutput::Reset();
    }
    // The pockets of one drawn chunk, as "A (10,12)-(12,12)".
    std::vector<std::string> Pockets(const std::vector<std::string>& rows, int ground, const PocketRules& rules = {}) {
        ChunkTables::Reset();
        ChunkTables::ReadChunks({{"pit", "pit.xml", Drawn(rows, ground)}}, {true});
        EXPECT_FALSE(ChunkTables::Records().diagnostics.HasErrors()) << Drawn(rows, ground);
        std::vector<std::string> found;
        const auto it = ChunkTables::Records().chunks.find("pit");
        if (it == ChunkTables::Records().chunks.end()) return found;
        for (const Pocket& p : FindPockets(*it->second, rules)) {
            std::ostringstream s;
            s << p.world << " (" << p.first.x << "," << p.first.y << ")-(" << p.last.x << "," << p.last.y << ")";
            found.push_back(s.str());
        }
        return found;
    }
};

// Five rows deep: a jump (about 4.5 cells high) does not reach the rim. The walls at the
// bottom stop a swap through the floor of the pit.
const std::vector<std::string> DEEP_PIT = {
    "....................",  // 0
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "==========...=======",  // 8
    ".........=...=......",
    ".........=...=......",
    ".........=...=......",
    ".........=...=......",
    ".........=###=......",  // 13
    ".........=====......",
    "....................",
};

TEST_F(PocketCheckTest, FindsPlacesWithNoWayOutAndClearsThoseWithOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> pockets;
    };
    std::vector<std::string> shallow = DEEP_PIT, spiked = DEEP_PIT, guarded = DEEP_PIT, swappable = DEEP_PIT;
    for (int y = 10; y <= 12; ++y) shallow[size_t(y)].replace(10, 3, "###");  // two rows deep
    spiked[14].replace(10, 3, "^^^");
    spiked[13].replace(10, 3, "...");
    guarded[12][11] = 'w';
    swappable[13].replace(10, 3, "...");  // the pit's floor is ground: a swap leads out below
    const Case cases[] = {
        {"flat ground", {"........", "........", "========", "........"}, {}},
        {"a pit too deep to jump out of", DEEP_PIT, {"A (10,12)-(12,12)"}},
        {"a pit shallow enough to jump out of", shallow, {}},
        {"a pit with spikes at the bottom: the character dies", spiked, {}},
        {"a pit with a walker in it: the character can die", guarded, {}},
        {"a pit whose floor the character can swap through", swappable, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pockets(c.rows, c.rows.size() == 4 ? 2 : 8), c.pockets) << c.what;
}

// Invincible, a hazard is no way out and a fall out of the level comes back: the pits a
// death got the character out of hold it, the ones with a real way out still do not.
TEST_F(PocketCheckTest, InvincibleTheDeathsThatLedOutOfAPitLeadNowhere) {
    const PocketRules invincible{true};
    std::vector<std::string> spiked = DEEP_PIT, guarded = DEEP_PIT, swappable = DEEP_PIT, bottomless = DEEP_PIT;
    spiked[14].replace(10, 3, "^^^");
    spiked[13].replace(10, 3, "...");
    guarded[12][11] = 'w';
    swappable[13].replace(10, 3, "...");
    // Beside the ground line a gap with nothing under it: a jump over it lands on the far
    // side, a fall through it is a death, or, invincible, a return to the edge.
    const std::vector<std::string> gap = {"..........", "..........", "..........", "==...=====", ".........."};
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int ground;
        std::vector<std::string> normal, underInvincibility;
    };
    const Case cases[] = {
        // Spikes are no floor: the character falls through them, or comes back to the rim.
        {"spikes for a deep pit's floor", spiked, 8, {}, {}},
        {"a walker in a deep pit", guarded, 8, {}, {"A (10,12)-(12,12)"}},
        {"a pit floor to swap through", swappable, 8, {}, {}},
        {"a gap to jump over", gap, 3, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pockets(c.rows, c.ground), c.normal) << c.what;
        EXPECT_EQ(Pockets(c.rows, c.ground, invincible), c.underInvincibility) << c.what << ", invincible";
    }
}

TEST_F(PocketCheckTest, FindsAPocketInWorldBUnderAHillItCannotSwapOutOf) {
    // World B sees a hill as a pit hanging from the line: under the hilltop the character
    // walks between the hill's sides, and only a swap up through the top leads out.
    std::vector<std::string> hill = {
        "....................",  // 0
        "....................",
        "......=========.....",  // 2
        "......=.......=.....",
        "......=.......=.....",
        "......=.......=.....",
        "......=.......=.....",
        "......=.......=.....",
        "=======.......======",  // 8
        "....................",
    };
    EXPECT_EQ(Pockets(hill, 8), std::vector<std::string>{}) << "the hilltop can be swapped through";
    std::vector<std::string> roofed = hill;
    roofed[1].replace(6, 9, "#########");  // walls on the hilltop: nowhere to rise into
    EXPECT_EQ(Pockets(roofed, 8), std::vector<std::string>{"B (6,2)-(14,2)"});
}

TEST_F(PocketCheckTest, TheToolWarnsWithTheChunkTheCellsAndTheLevelLine) {
    const std::string path = testing::TempDir() + "deep_pit.xml";
    {
        std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\n<!-- a pit -->\n" << Drawn(DEEP_PIT, 8);
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunLevelTool({"check", path}, out, err), 0) << "a pocket is a warning, not an error";
    EXPECT_EQ(out.str(), path + ":3: warning: chunk \"deep_pit\" has a pocket in world A from cell (10,12) to "
                                "(12,12): the character walks to and fro there with no way out and nothing to die on\n");
}

}  // namespace
