/*
 * Loads the shipped catalogue of drawings, transforms and scenes and checks samples from its
 * tables. Each test starts from reset statics, with the data folder and collision layers set
 * before the catalogue is read. Scenes are looked up by table and name, and their transforms are
 * compared by address, so a scene must point at the catalogue's own transform and not at an equal
 * copy. The last test reads a small faulty catalogue from text instead.
 */
#include "gfx/lib.h"

#include <gtest/gtest.h>

#include "platform/atlas.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "world/tile_dir.h"
#include "tests/log_capture.h"

namespace {

// The shipped catalogue over the built atlases.
class LibTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        DataFolder::Set(DIPFLUX_DATA_DIR);
        // The catalogue's masks are checked against these layers, so they are loaded before it; a
        // failure here stops the set-up before Lib::Init.
        ASSERT_TRUE(CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml")));
        lib = &Lib::Init(holder);
    }
    void TearDown() override { LogOutput::Reset(); }
    // A missing scene fails the test but still returns an empty one, so the caller can go on
    // reading its fields without touching the end iterator.
    const AnimScene& Scene(const char* dict, const char* name) {
        auto table = lib->Scenes(dict);
        // Static because it is returned by reference and must outlive the call.
        static const AnimScene none(std::vector<const Sprite*>{}, false);
        const auto it = table->find(name);
        EXPECT_NE(it, table->end()) << dict << " " << name;
        return it == table->end() ? none : *it->second;
    }
    // Null covers three cases alike: no transforms, none keyed to frame 0, and an entry that is
    // itself null.
    static const Trans* Frame0(const AnimScene& s) {
        if (!s.transFrames) return nullptr;
        const auto it = s.transFrames->find(0);
        return it == s.transFrames->end() ? nullptr : it->second;
    }

    ::Scene holder;  // carries the catalogue
    Lib* lib = nullptr;
    std::vector<std::string> logLines;
};

// Complaints about the catalogue carry its name or a "Catalogue/" path, so only those lines fail
// the test and other log output may pass.
TEST_F(LibTest, ShippedDataReadsWithoutAComplaint) {
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("catalogue"), std::string::npos) << line;
        EXPECT_EQ(line.find("Catalogue/"), std::string::npos) << line;
    }
    // A missing drawing is replaced by a placeholder, so this shows that the real blank was found.
    EXPECT_FALSE(lib->blank->placeholder);
    EXPECT_EQ(lib->Scenes("playerScenes")->size(), 57u);
    EXPECT_EQ(lib->Scenes("playerFxScenes")->size(), 18u);
    EXPECT_EQ(lib->worldNameSwap.size(), 53u);
    EXPECT_EQ(lib->Mask("floorBMask"), CollisionLayers::MaskOf("floorB"));
}

// One list of drawings serves both sides and both worlds, and the transform makes the difference:
// walking in A is unturned to the right and flipped sideways to the left, and B adds the vertical
// flip. A swap jump named for one world hands over to a jump in the other.
TEST_F(LibTest, PlayerScenesTurnTheDrawingsByWorldAndSide) {
    struct Case {
        const char* name;
        const char* list;
        const Trans* trans;
        bool loop;
        const char* segue;
    };
    const Case cases[] = {
        {"walkARight", "playerWalkA", nullptr, true, ""},
        {"walkALeft", "playerWalkA", &lib->transforms.flipHoriz, true, ""},
        {"walkBLeft", "playerWalkB", &lib->transforms.flipHorizVert, true, ""},
        {"walkBRight", "playerWalkB", &lib->transforms.flipVert, true, ""},
        {"walkBRightTurn", "playerTurnB", &lib->transforms.flipVert, false, "walkBLeft"},
        {"swapJumpARight", "playerSwapJumpA", &lib->transforms.flipVert, false, "jumpUpBRight"},
        {"swapJumpBLeft", "playerSwapJumpB", &lib->transforms.flipHoriz, false, "jumpUpALeft"},
        {"landALeft", "playerLandA", &lib->transforms.flipHoriz, false, "walkALeft"},
    };
    for (const Case& c : cases) {
        const AnimScene& s = Scene("playerScenes", c.name);
        EXPECT_EQ(s.frames, lib->List(c.list).frames) << c.name;
        EXPECT_EQ(Frame0(s), c.trans) << c.name;
        EXPECT_EQ(s.loop, c.loop) << c.name;
        EXPECT_EQ(s.segue, c.segue) << c.name;
    }
    // Flipping both ways is a half turn about z. The opposite sign would be the same rotation but
    // would not compare equal, so the sign matters here.
    EXPECT_EQ(lib->transforms.flipHorizVert.localRotation, Quat(0, 0, 0, -1));  // w x y z: (0, 0, -1, 0) as x y z w
    // The table leads from a scene's name to its twin in the other world. A name with no side to
    // change maps to itself, and some names have no entry.
    EXPECT_EQ(lib->worldNameSwap.at("dieBLeft"), "dieALeft");
    EXPECT_EQ(lib->worldNameSwap.at("walkALeftTurn"), "walkBLeftTurn");
    EXPECT_EQ(lib->worldNameSwap.at("hide"), "hide");
    EXPECT_EQ(lib->worldNameSwap.count("swapDownARight"), 0u);
}

TEST_F(LibTest, ObjectScenesAndThePipeCornerTable) {
    EXPECT_EQ(Frame0(Scene("batScenes", "idleARight")), &lib->transforms.flipHoriz);
    EXPECT_EQ(Frame0(Scene("batScenes", "idleBLeft")), nullptr);
    EXPECT_EQ(Scene("shooterScenes", "shootBLeft").segue, "idleBLeft");
    EXPECT_EQ(Frame0(Scene("floorLineScenes", "idleB")), &lib->transforms.flipHorizVert);
    EXPECT_EQ(Scene("flapScenes", "idleA").frames.size(), 1u);
    EXPECT_EQ(Scene("flapScenes", "idleA").frames[0], lib->List("flapA").frames[0]);
    EXPECT_EQ(Scene("doorScenes", "closingB").segue, "closedB");
    EXPECT_EQ(Frame0(Scene("springScenes", "hitB")), &lib->transforms.flipVert);

    // Corners are keyed by their two directions combined. A null entry means a corner drawn
    // without a turn, which differs from no entry, as for up with down, which is a straight piece.
    EXPECT_EQ(lib->pipeCornerTrans.at(int(TileDir::RIGHT | TileDir::DOWN)), nullptr);
    EXPECT_EQ(lib->pipeCornerTrans.at(int(TileDir::DOWN | TileDir::LEFT)), &lib->transforms.rotRight);
    EXPECT_EQ(lib->pipeCornerTrans.at(int(TileDir::UP | TileDir::LEFT)), &lib->transforms.rotDown);
    EXPECT_EQ(lib->pipeCornerTrans.count(int(TileDir::UP | TileDir::DOWN)), 0u);
}

// A bad row costs only itself and is reported with its line, counted from 1. An unknown drawing is
// milder: idleA still loads, while idleB is dropped because "sometimes" is no valid ending for a
// row.
TEST_F(LibTest, BadRowsAreLoggedWithTheirLineAndSkipped) {
    // Drops what loading the shipped catalogue logged, leaving only lines from the text below.
    logLines.clear();
    Lib& bad = Lib::InitFromText(holder, "sprite blank\nbogus thing\ntrans rotDown 0 0 x 0\ncorner 6 sideways\n",
                                 "scene gemScenes idleA nothing loop\nscene gemScenes idleB blank sometimes\n");
    EXPECT_EQ(bad.Scenes("gemScenes")->count("idleA"), 1u) << "a missing drawing shows the placeholder";
    EXPECT_EQ(bad.Scenes("gemScenes")->count("idleB"), 0u);
    const std::vector<std::string> expected{"Catalogue/lib:2: unknown entry kind: bogus",
                                            "Catalogue/lib:3: unreadable number: trans",
                                            "Catalogue/lib:4: unknown transform: corner",
                                            "Catalogue/scenes:2: unreadable scene row"};
    for (const std::string& e : expected) {
        EXPECT_NE(std::find(logLines.begin(), logLines.end(), e), logLines.end()) << e;
    }
}

}  // namespace
