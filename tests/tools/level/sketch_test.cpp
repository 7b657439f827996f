// Chunk sketches: the picture compiled into layers, worlds by row, directives, errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "tools/level/sketch.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

// Compiles text pictures held in an XML comment into chunk layers and checks the result by reading
// it back with the game's own chunk reader. Document wraps the sketch lines, CompileSketch returns
// the new document and whether it equals the old one, Read loads that document into the global
// ChunkTables, and At looks up single cells. Faults arrive through a LevelDiagnostics object,
// which the tests check before they use the compiled document.
class SketchTest : public testing::Test {
protected:
    void SetUp() override { LogOutput::SetSink([](std::string_view) {}); }
    void TearDown() override {
        ChunkTables::Reset();
        LogOutput::Reset();
    }
    // The document of a comment around the sketch lines, with no layers yet.
    static std::string Document(const std::vector<std::string>& comment) {
        std::string text = "<?xml version=\"1.0\"?>\n<!--";
        for (const std::string& line : comment) text += line + "\n";
        return text + "-->\n<level w=\"1\" h=\"1\"/>\n";
    }
    // Reads a compiled document as the game does.
    const Chunk& Read(const std::string& document) {
        // The tables are global and emptied on every call, so use the returned chunk before the
        // next Read.
        ChunkTables::Reset();
        ChunkTables::ReadChunks({{"c", "c.xml", document}}, {true});
        return *ChunkTables::Records().chunks.at("c");
    }
    // Returns a copy, which outlives a later Read; an empty cell gives an empty string.
    static std::string At(const Chunk& c, const char* layer, int x, int y) {
        const std::string* name = c.GetLayer(layer)->Find(Pos(x, y));
        return name ? *name : "";
    }
};

// A raised piece of ground (columns 4 to 6): under it is world B, beside it world A.
const std::vector<std::string> RISE = {
    " A rise. 10 x 6, ground row 3.",
    "   0 ..V.......",
    "   1 ....===.R.",
    "   2 .1..=*=...",
    "   3 =====.====",
    "   4 .b......V.",
    "   5 ....X.....",
    "   path 4 5 [4,5]>[7,5]",
    "   conn 8 4 2 0",
    "   cell 9 0 entity PipeA3+",
    "   flip 8 1",
};

TEST_F(SketchTest, CellsTakeTheWorldOfTheirRowAndDirectivesAddTheRest) {
    LevelDiagnostics diagnostics;
    const SketchOutput out = CompileSketch("c.xml", Document(RISE), diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors()) << diagnostics.All().front().Format();
    EXPECT_FALSE(out.same);  // the document had no layers
    const Chunk& c = Read(out.document);
    ASSERT_FALSE(ChunkTables::Records().diagnostics.HasErrors());
    EXPECT_EQ(c.width, 10);
    EXPECT_EQ(c.leftMost, Pos(0, 3));
    EXPECT_EQ(c.rightMost, Pos(9, 3));
    struct Case {
        const char* layer;
        int x, y;
        const char* name;
    };
    // The same character compiles differently by place: 'V' at (2,0) is above ground row 3 and
    // becomes BatA, at (8,4) it is below and becomes BatB. The '*' at (5,2) is also above row 3,
    // yet it lies under the raised ground at (5,1) and becomes GemB. The '%' on the runner comes
    // from the flip directive, and PipeA3+ from the cell directive.
    const Case cases[] = {
        {"entity", 2, 0, "BatA"},      {"entity", 8, 4, "BatB"},     {"entity", 5, 2, "GemB"},
        {"entity", 8, 1, "RunnerA%"},  {"entity", 4, 5, "SawB"},     {"entity", 9, 0, "PipeA3+"},
        {"floor", 4, 1, "Floor"},      {"floor", 4, 2, "Floor"},     {"area", 1, 2, "Tutorial1"},
        {"entity", 0, 0, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(At(c, k.layer, k.x, k.y), k.name) << k.layer << " " << k.x << "," << k.y;
    // Just the start of the name is compared, because the number after it selects one of several
    // backdrops.
    EXPECT_EQ(At(c, "backB", 1, 4).rfind("BackgroundB", 0), 0u);
    EXPECT_EQ(*c.paths.Find(Pos(4, 5)), "[4,5]>[7,5]");
    ASSERT_NE(c.conn.Find(Pos(2, 0)), nullptr);
    // The directive runs from (8,4) to (2,0), so finding it from (2,0) shows that the connection
    // is stored from its second end too.
    EXPECT_EQ(c.conn.Find(Pos(2, 0))->front(), Pos(8, 4));
}

TEST_F(SketchTest, CompilingAgainChangesNothingAndKeepsTheSceneryPicked) {
    LevelDiagnostics diagnostics;
    const SketchOutput first = CompileSketch("c.xml", Document(RISE), diagnostics);
    // An author picked another backdrop for the hill at (1,4).
    std::string edited = first.document;
    const std::string hill = At(Read(first.document), "backB", 1, 4);
    // Picks a name that differs from the compiled one, whichever that was; otherwise the edit
    // could change nothing and the test would prove nothing.
    const std::string other = hill == "BackgroundB8" ? "BackgroundB1" : "BackgroundB8";
    edited.replace(edited.find(hill), hill.size(), other);
    const SketchOutput second = CompileSketch("c.xml", edited, diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors());
    // A different backdrop still counts as the same, and the document comes back unchanged to the
    // byte.
    EXPECT_TRUE(second.same);
    EXPECT_EQ(second.document, edited);
    EXPECT_EQ(At(Read(second.document), "backB", 1, 4), other);
}

TEST_F(SketchTest, AChangedPictureIsNotTheSameAsItsLayers) {
    LevelDiagnostics diagnostics;
    const SketchOutput first = CompileSketch("c.xml", Document(RISE), diagnostics);
    std::string edited = first.document;
    // Both strings are 10 characters, so the row keeps its width and the changed object is the one
    // difference. The layers still hold the old object at (2,0).
    edited.replace(edited.find("..V......."), 10, "..W.......");
    EXPECT_FALSE(CompileSketch("c.xml", edited, diagnostics).same);
}

TEST_F(SketchTest, FaultsNameTheirLine) {
    struct Case {
        const char* what;
        std::vector<std::string> comment;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"unknown character", {" 3 x 2", "  0 .~.", "  1 ==="}, 3, "no cell kind for '~' at (1,0)"},
        {"object on the ground", {" 3 x 2", "  0 ...", "  1 =V="}, 4, "'V' on the ground line at (1,1)"},
        {"start below the ground", {" 3 x 2", "  0 ===", "  1 .P."}, 4, "'P' has no meaning in world B at (1,1)"},
        {"rows missing", {" 3 x 3", "  0 ...", "  1 ==="}, 2, "the sketch has 2 rows of 3 cells, not 3"},
        {"no ground", {" 3 x 1", "  0 ..."}, 3, "the sketch has no ground"},
        {"bad directive", {" 3 x 1", "  0 ===", "  conn 1 2"}, 4, "conn wants SX SY MX MY"},
        {"flip of nothing", {" 3 x 1", "  0 ===", "  flip 1 0"}, 4, "flip: no object at that cell"},
        {"no size", {" a chunk", "  0 ==="}, 2, "the sketch's description has no size \"W x H\""},
    };
    for (const Case& k : cases) {
        // Fresh diagnostics for every case make the first entry belong to the sketch just
        // compiled.
        LevelDiagnostics diagnostics;
        const SketchOutput out = CompileSketch("c.xml", Document(k.comment), diagnostics);
        ASSERT_TRUE(diagnostics.HasErrors()) << k.what;
        EXPECT_EQ(diagnostics.All().front().Format(), "c.xml:" + std::to_string(k.line) + ": error: " + k.text) << k.what;
        // A faulty sketch yields no document at all, not a partly compiled one.
        EXPECT_TRUE(out.document.empty()) << k.what;
    }
}

}  // namespace
