// The chunk reader: cell lists, whole documents, and every broken input with its line.

#include <gtest/gtest.h>

#include <map>

#include "tests/world/level_fixtures.h"
#include "world/chunk_reader.h"

namespace {

// Flattens a layer into an ordered map from the cell's "(x,y)" text to its name, so two layers
// compare equal whatever order they iterate in, and a failed comparison prints readable cells.
std::map<std::string, std::string> Cells(const Chunk::Layer& layer) {
    std::map<std::string, std::string> cells;
    for (const auto& [p, name] : layer) cells[p.ToString()] = name;
    return cells;
}

// One cell list read into a chunk four rows high, with the cells and the row range it must leave
// behind. Only the width varies, since it decides where a run wraps.
struct CellListCase {
    const char* what;
    int width;
    const char* key;
    const char* text;
    std::map<std::string, std::string> cells;
    // The chunk's row range after the read. minY stays 0 even where the first name stands lower,
    // as in "-:4,A:4", which names row 1 only. maxY follows names, empty ones included: at width
    // 4, ":9" ends in cell 8, which is row 2, while the skip "-:9" leaves it at 0.
    int minY, maxY;
    const char* before = nullptr;  // read into the same layer first
};

TEST(ChunkReaderTest, CellListsFillCellsInRowsFromTheTopLeft) {
    // A list is a running cell index i, placed at (i % width, i / width). With width 10, "-:25,X"
    // puts X at index 25, so at (5,2). In ",:5,A" with width 4, the first empty name takes cell 0,
    // the next five take cells 1 to 5, and A lands on 6, which is (2,1).
    const CellListCase cases[] = {
        {"the example row", 10, "tileA", "-:3,Floor:4,-,SolidA",
         {{"(3,0)", "Floor"}, {"(4,0)", "Floor"}, {"(5,0)", "Floor"}, {"(6,0)", "Floor"},
          {"(8,0)", "SolidA"}},
         0, 0},
        {"a count wraps into the next row", 2, "tileA", "Floor:3",
         {{"(0,0)", "Floor"}, {"(1,0)", "Floor"}, {"(0,1)", "Floor"}}, 0, 1},
        {"a long skip lands mid-row", 10, "tileA", "-:25,X", {{"(5,2)", "X"}}, 0, 2},
        {"empty names advance and count their rows", 4, "tileA", ",:5,A", {{"(2,1)", "A"}}, 0, 1},
        {"a token beginning with a colon is an empty name", 4, "tileA", ":9", {}, 0, 2},
        {"a skip does not count its rows", 4, "tileA", "-:9", {}, 0, 0},
        {"a later name replaces an earlier one", 4, "tileA", "A", {{"(0,0)", "A"}, {"(1,0)", "C"}}, 0, 0, "B,C"},
        {"floor names lose their turn and mirror marks", 4, "floor", "Floor++%,Spikes%",
         {{"(0,0)", "Floor"}, {"(1,0)", "Spikes"}}, 0, 0},
        {"at most eight marks come off a floor name", 4, "floor", "Floor+++++++++",
         {{"(0,0)", "Floor+"}}, 0, 0},
        {"a floor name of marks only names nothing", 4, "floor", "+%,Floor", {{"(1,0)", "Floor"}}, 0, 0},
        {"other layers keep the suffix", 4, "entity", "PipeA3++%", {{"(0,0)", "PipeA3++%"}}, 0, 0},
        {"white space around names and counts is ignored", 4, "tileA", "\n  A : 2 ,\n B",
         {{"(0,0)", "A"}, {"(1,0)", "A"}, {"(2,0)", "B"}}, 0, 0},
        {"a count of 0 does nothing", 4, "tileA", "A:0,B", {{"(0,0)", "B"}}, 0, 0},
        {"a trailing comma after a full layer is harmless", 2, "tileA", "A:8,",
         {{"(0,0)", "A"}, {"(1,0)", "A"}, {"(0,1)", "A"}, {"(1,1)", "A"}, {"(0,2)", "A"},
          {"(1,2)", "A"}, {"(0,3)", "A"}, {"(1,3)", "A"}},
         0, 3},
        // Sparse layers go straight into a list over the rows they touch; dense ones and
        // the floor stay grids: each finds every cell, and only those, the same way.
        {"a few cells over several rows", 10, "backA", "-:12,A,-:15,B:2,-:3,C",
         {{"(2,1)", "A"}, {"(8,2)", "B"}, {"(9,2)", "B"}, {"(3,3)", "C"}}, 0, 3},
        {"a few cells in one row", 10, "entity", "-:20,GemA,-:8,GemB", {{"(0,2)", "GemA"}, {"(9,2)", "GemB"}}, 0, 2},
        {"a full row", 4, "backA", "-:4,A:4", {{"(0,1)", "A"}, {"(1,1)", "A"}, {"(2,1)", "A"}, {"(3,1)", "A"}}, 0, 1},
        {"a listed layer read again", 10, "backA", "-:14,C", {{"(2,0)", "A"}, {"(1,1)", "B"}, {"(4,1)", "C"}}, 0, 1,
         "-:2,A,-:8,B"},
    };
    for (const CellListCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelTestState state;
        Chunk chunk("c");
        chunk.width = c.width;
        chunk.height = 4;
        // One entry per column, each starting with no floor row. The test sets up the size and
        // this table itself because it calls ReadLayerXml directly, without ChunkReader::Read.
        chunk.floorXtoY.assign(size_t(c.width), Chunk::NO_FLOOR_ROW);
        if (c.before) {
            ASSERT_TRUE(chunk.ReadLayerXml(c.before, c.key));
        }
        // A second read into the same layer starts at (0,0) again and keeps the cells it does not
        // name: "A" after "B,C" replaces B and leaves C at (1,0).
        ASSERT_TRUE(chunk.ReadLayerXml(c.text, c.key));
        Chunk::Layer& layer = *chunk.GetLayer(c.key);
        // The order matters: Compact changes the layer in place, so the plain form has to be
        // checked first. Both passes expect the same cells, since compacting may change only how
        // they are stored.
        for (const bool compacted : {false, true}) {
            if (compacted) layer.Compact();  // as a read chunk keeps it
            EXPECT_EQ(Cells(layer), c.cells);
            // The probe goes one cell past the chunk on each side, where Contains must answer
            // false instead of wrapping into a neighbouring row. With width 10, (-1,3) would
            // compute to index 29, the same as (9,2), which holds "B" in the case with cells over
            // several rows.
            for (int y = -1; y <= chunk.height; ++y) {
                for (int x = -1; x <= c.width; ++x) {
                    const Pos p(x, y);
                    EXPECT_EQ(layer.Contains(p), c.cells.count(p.ToString()) != 0) << p.ToString();
                }
            }
        }
        EXPECT_EQ(chunk.minY, c.minY);
        EXPECT_EQ(chunk.maxY, c.maxY);
    }
}

TEST(ChunkReaderTest, FloorRowsGemsAndCheckpointComeFromEveryLayer) {
    LevelTestState state;
    // The key joins the chunk's name, the cell and the gem's name without its marks; a bare "Gem"
    // is stored as "GemA".
    Prefs::SetInt("c12(4,1)GemA", 1);  // a collected gem, written "GemA++" in the cell
    Prefs::SetInt("c12(0,2)GemA", 1);  // and one written bare "Gem"
    LevelDiagnostics diagnostics;
    // With six columns, tileA puts Spikes at (1,0), SpikesLeft at (2,0), GemA++ at index 10, which
    // is (4,1), and Floor at index 17, which is (5,2). The entity layer puts Player at (2,1), Gem
    // at (0,2), PlayerGo at (2,2) and GemB at (3,2).
    const auto chunk = ChunkReader::Read(
        "c12",
        LevelDoc("w=\"6\" h=\"4\" leftX=\"0\" leftY=\"3\" rightX=\"5\" rightY=\"3\"",
                 "<floor>-:18,Floor:6</floor>\n"
                 "<tileA>-:1,Spikes,SpikesLeft,-:7,GemA++,-:6,Floor</tileA>\n"
                 "<entity>-:8,Player,-:3,Gem,-:1,PlayerGo,GemB</entity>"),
        "c12.xml", diagnostics);
    ASSERT_TRUE(chunk) << (diagnostics.All().empty() ? "" : diagnostics.All()[0].Format());
    // Column 1: "Spikes" in tileA counts like "Floor"; column 2: "SpikesLeft" does not.
    EXPECT_EQ(chunk->floorXtoY, (std::vector<int>{3, 0, 3, 3, 3, 2}));
    // GemA++, Gem and GemB make three, counted over two layers. GemB has no stored preference, so
    // two are collected.
    EXPECT_EQ(chunk->gemsTotal, 3);
    EXPECT_EQ(chunk->GemsCollected(), 2);
    EXPECT_EQ(chunk->checkpoint, Pos(2, 2));  // the last cell whose name has "Player"
    EXPECT_TRUE(chunk->hasCheckpoint);
}

TEST(ChunkReaderTest, ConnectionsCloseIntoGroupsAndPathsReplace) {
    LevelTestState state;
    LevelDiagnostics diagnostics;
    // The first two connections share (2,2), so the three cells form one group although (1,1) and
    // (3,3) are never joined directly. The third repeats the first in reverse and must add
    // nothing. The pair (0,0)-(4,0) touches none of them and stays a group of its own.
    const auto chunk = ChunkReader::Read(
        "c",
        LevelDoc("w=\"5\" h=\"5\" leftX=\"0\" leftY=\"4\" rightX=\"4\" rightY=\"4\"",
                 "<floor>-:20,Floor:5</floor>\n"
                 "<conn sx=\"1\" sy=\"1\" mx=\"2\" my=\"2\"/>\n"
                 "<conn sx=\"2\" sy=\"2\" mx=\"3\" my=\"3\"/>\n"
                 "<conn sx=\"2\" sy=\"2\" mx=\"1\" my=\"1\"/>\n"
                 "<conn sx=\"0\" sy=\"0\" mx=\"4\" my=\"0\"/>\n"
                 "<path x=\"1\" y=\"1\" pts=\"[1,1]>[1,3]\"/>\n"
                 "<path x=\"1\" y=\"1\" pts=\"[1,1]>[3,1]\"/>"),
        "c.xml", diagnostics);
    ASSERT_TRUE(chunk);
    // Each cell lists the others of its group, never itself and none twice. The order within a
    // list is compared too: (3,3) names its direct partner (2,2) before (1,1), which it reaches
    // through it.
    const std::map<std::string, std::vector<Pos>> expected{
        {"(1,1)", {{2, 2}, {3, 3}}},
        {"(2,2)", {{1, 1}, {3, 3}}},
        {"(3,3)", {{2, 2}, {1, 1}}},
        {"(0,0)", {{4, 0}}},
        {"(4,0)", {{0, 0}}},
    };
    std::map<std::string, std::vector<Pos>> actual;
    for (const auto& [p, list] : chunk->conn) actual[p.ToString()] = list;
    EXPECT_EQ(actual, expected);
    // Both path elements start at (1,1), the key of the table, so one entry remains and it holds
    // the later text.
    ASSERT_EQ(chunk->paths.size(), 1u);
    EXPECT_EQ(*chunk->paths.Find({1, 1}), "[1,1]>[3,1]");
}

TEST(ChunkReaderTest, DocumentsWithoutALevelElementGiveAnEmptyChunk) {
    LevelTestState state;
    LevelDiagnostics diagnostics;
    // A well-formed document without the element is not an error: the result is a chunk of width
    // 0, not null, so a caller can't take a non-null result to mean that there are cells.
    const auto empty = ChunkReader::Read("e", "<map><other/></map>", "e.xml", diagnostics);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width, 0);
    EXPECT_TRUE(empty->floor().empty());
    EXPECT_FALSE(diagnostics.HasErrors());
    // The first "level" anywhere in the document is the chunk.
    const auto nested = ChunkReader::Read(
        "n", "<map><x><level w=\"2\" h=\"1\" leftX=\"0\" leftY=\"0\" rightX=\"1\" rightY=\"0\">"
             "<floor>Floor:2</floor></level></x><level w=\"9\"/></map>",
        "n.xml", diagnostics);
    // The second "level" has only a width. Reading it as well would fail on its missing attributes
    // and give no chunk.
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->width, 2);
}

struct BrokenCase {
    const char* what;
    std::string document;
    int line;
    const char* message;  // a part of the error text
};

// A 4 x 3 chunk entered at (0,2) and left at (3,2). FLOOR skips 8 cells and fills indices 8 to 11,
// the whole of row 2, so both end cells stand on floor and a case built from the two fails only
// through what it adds.
constexpr const char* SIZE = "w=\"4\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\"";
const std::string FLOOR = "<floor>-:8,Floor:4</floor>";

TEST(ChunkReaderTest, BrokenDocumentsGiveOneErrorWithItsLineAndNoChunk) {
    // Several cases go just one past a limit. For named cells, 2 of floor, 8000 gems and 191 of
    // SolidA make 8193 against 8192; the skip "-:9" does not count. An error inside a layer names
    // the line of the entry at fault, not that of the layer's tag.
    const BrokenCase cases[] = {
        {"not well-formed", "<level w=\"4\">\n<floor>\n</flor>\n</level>", 3, "not well-formed XML"},
        {"an attribute missing", "<level w=\"4\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\">\n</level>",
         1, "\"level\" has no \"rightY\" attribute"},
        {"an unreadable number", "\n<level w=\"4\" h=\"three\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\"/>",
         2, "\"h\" = \"three\" is not a whole number"},
        {"a width of 0", "<level w=\"0\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\"/>", 1,
         "\"w\" = 0 is outside 1 to 16384"},
        {"a negative width", "<level w=\"-5\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\"/>", 1,
         "\"w\" = -5 is outside"},
        {"a huge size", "<level w=\"16384\" h=\"16384\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"2\"/>",
         1, "16384 x 16384 cells is more than 16384"},
        {"a tiny document asking for 512 x 512 cells of gems in nine layers",
         LevelDoc("w=\"512\" h=\"512\" leftX=\"0\" leftY=\"0\" rightX=\"1\" rightY=\"0\"", [] {
             std::string layers = "<floor>Floor:262144</floor>";
             for (const char* key : {"backA", "backB", "mirror", "tileA", "tileB", "entity", "area", "levelControl"}) {
                 layers += "<" + std::string(key) + ">GemA:262144</" + key + ">";
             }
             return layers;
         }()),
         1, "512 x 512 cells is more than 16384"},
        {"a layer outside the nine keys", LevelDoc(SIZE, FLOOR + "\n<flor>Floor</flor>"), 3,
         "layer element \"flor\" is none of floor"},
        {"a cell beyond the chunk", LevelDoc(SIZE, "<floor>-:8,Floor:4,\nSolidA</floor>"), 3,
         "\"floor\" runs past the chunk's last cell: \"SolidA\" at cell (0,3) of a 4 x 3 chunk"},
        {"a count of two billion", LevelDoc(SIZE, FLOOR + "\n<tileA>A:2000000000</tileA>"), 3,
         "runs past the chunk's last cell"},
        {"a count past any int", LevelDoc(SIZE, FLOOR + "\n<tileA>\n-:99999999999999999999</tileA>"), 4,
         "count \"99999999999999999999\" is not a whole number"},
        {"a bad count after a comment inside the layer",
         LevelDoc(SIZE, FLOOR + "\n<tileA>SolidA,<!-- a\ncomment -->\nSolidA,\nSolidA:x</tileA>"), 6,
         "count \"x\" is not a whole number"},
        {"a negative count", LevelDoc(SIZE, FLOOR + "\n<tileA>-:-3,A</tileA>"), 3, "negative count -3"},
        {"a count that is not a number", LevelDoc(SIZE, FLOOR + "\n<tileA>A:x2</tileA>"), 3,
         "count \"x2\" is not a whole number"},
        {"a megabyte-long name", LevelDoc(SIZE, FLOOR + "\n<tileA>" + std::string(1 << 20, 'N') + "</tileA>"),
         3, "cell name of 1048576 characters (at most 100)"},
        {"an entry cell off the floor", LevelDoc(SIZE, "<floor>-:9,Floor:3</floor>"), 1,
         "the entry cell (leftX, leftY) (0,2) is not on the floor layer"},
        {"an exit cell outside the chunk",
         LevelDoc("w=\"4\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"3\" rightY=\"-2147483648\"", FLOOR),
         1, "the exit cell (rightX, rightY) (3,-2147483648) is outside the 4 x 3 chunk"},
        {"a path that does not parse", LevelDoc(SIZE, FLOOR + "\n<path x=\"1\" y=\"1\" pts=\"[1,1]>[x,2]\"/>"),
         3, "path text \"[1,1]>[x,2]\" does not parse"},
        {"a path outside the chunk", LevelDoc(SIZE, FLOOR + "\n<path x=\"9\" y=\"1\" pts=\"[1,1]\"/>"), 3,
         "path cell (9,1) is outside the 4 x 3 chunk"},
        {"a connection without a number", LevelDoc(SIZE, FLOOR + "\n<conn sx=\"1\" sy=\"1\" mx=\"2\"/>"), 3,
         "\"conn\" has no \"my\" attribute"},
        {"too many connections",
         LevelDoc(SIZE, FLOOR + [] {
             std::string many;
             for (int i = 0; i < 257; ++i) many += "\n<conn sx=\"0\" sy=\"0\" mx=\"1\" my=\"0\"/>";
             return many;
         }()),
         259, "more than 256 connections in one chunk"},
        {"more named cells than one chunk holds",
         LevelDoc("w=\"128\" h=\"128\" leftX=\"0\" leftY=\"0\" rightX=\"1\" rightY=\"0\"",
                  "<floor>Floor:2</floor>\n<entity>GemA:8000</entity>\n<tileA>\n-:9,SolidA:191</tileA>"),
         5, "more than 8192 named cells in one chunk"},
        {"more elements than a document holds",
         LevelDoc(SIZE, FLOOR + [] {
             std::string many;
             for (int i = 0; i < 4100; ++i) many += "\n<q/>";
             return many;
         }()),
         4097, "more than 4096 elements in one document"},
        {"more markup than a document holds", LevelDoc(SIZE, FLOOR + "\n" + [] {
             std::string comments;
             for (int i = 0; i < 16400; ++i) comments += "<!---->";
             return comments;
         }()),
         3, "more than 16384 tags, comments and sections in one document"},
        {"a path point far outside the chunk",
         LevelDoc(SIZE, FLOOR + "\n<path x=\"1\" y=\"1\" pts=\"[1,1]>[2147483647,1]\"/>"), 3,
         "path point (2147483647,1) is outside the 4 x 3 chunk"},
        {"a path point just past the chunk's edge",
         LevelDoc(SIZE, FLOOR + "\n<path x=\"1\" y=\"1\" pts=\"[1,1]>[1,-1]>[3,1]\"/>"), 3,
         "path point (1,-1) is outside the 4 x 3 chunk"},
        {"an oversized document", std::string(ChunkLimits::MAX_DOCUMENT_BYTES + 1, ' '), 1,
         "document of 4194305 bytes"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelTestState state;
        LevelDiagnostics diagnostics;
        const auto chunk = ChunkReader::Read("c", c.document, "c.xml", diagnostics);
        EXPECT_FALSE(chunk);
        // Exactly one, so a fault must not set off follow-up errors. It is an ASSERT because the
        // next line reads the first entry, which an empty list does not have.
        ASSERT_EQ(diagnostics.ErrorCount(), 1);
        const LevelDiagnostic& error = diagnostics.All()[0];
        EXPECT_EQ(error.file, "c.xml");
        EXPECT_EQ(error.line, c.line);
        // Only a part of the text is compared, so a case can leave out wording it does not depend
        // on; a mismatch prints the whole diagnostic.
        EXPECT_NE(error.text.find(c.message), std::string::npos) << error.Format();
    }
}

TEST(ChunkReaderTest, EveryBrokenElementOfADocumentIsReported) {
    LevelTestState state;
    LevelDiagnostics diagnostics;
    const auto chunk = ChunkReader::Read(
        "c", LevelDoc(SIZE, FLOOR + "\n<tileA>A:x</tileA>\n<bad/>\n<path x=\"0\" y=\"0\" pts=\"[1;2]\"/>"),
        "c.xml", diagnostics);
    EXPECT_FALSE(chunk);
    std::vector<int> lines;
    for (const LevelDiagnostic& d : diagnostics.All()) lines.push_back(d.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5}));
}

TEST(ChunkReaderTest, AuthoringChecksReportWithoutFailingTheChunk) {
    LevelTestState state;
    LevelDiagnostics diagnostics;
    // The last argument turns the authoring checks on. In row 0 the entity names fill columns 0 to
    // 4, which leaves (5,0) empty for the first connection to point at. In row 2 the lone "Spikes"
    // is at index 14, which is (2,2).
    const auto chunk = ChunkReader::Read(
        "c",
        LevelDoc("w=\"6\" h=\"3\" leftX=\"0\" leftY=\"2\" rightX=\"5\" rightY=\"1\"",
                 "<floor>-:12,Floor:2,Spikes,Floor:3</floor>\n"
                 "<entity>Gemm,PipeA11,PipeA10,Tutorial5,Tutorial6</entity>\n"
                 "<levelControl>Anything</levelControl>\n"
                 "<conn sx=\"1\" sy=\"0\" mx=\"5\" my=\"0\"/>\n"
                 "<conn sx=\"1\" sy=\"0\" mx=\"1\" my=\"0\"/>"),
        "c.xml", diagnostics, {true});
    // The chunk is returned although three of the findings are errors, so with these checks on a
    // caller must look at the diagnostics as well as at the result.
    ASSERT_TRUE(chunk);
    std::vector<std::string> found;
    for (const LevelDiagnostic& d : diagnostics.All()) found.push_back(d.Format());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "c.xml:3: error: unknown cell name \"Gemm\"",
                         "c.xml:3: error: cell name \"PipeA11\": PipeA takes the numbers 1 to 10",
                         "c.xml:3: error: cell name \"Tutorial6\": Tutorial takes the numbers 0 to 5",
                         "c.xml:6: warning: connection of (1,0) to itself is ignored",
                         "c.xml:5: warning: connection (1,0)-(5,0): cell (5,0) holds nothing",
                         "c.xml:1: warning: the exit cell (rightX, rightY) (5,1) is not on the floor layer",
                         "c.xml:2: warning: single-cell spike run at (2,2): the cell after it, (3,2) "
                         "(\"Floor\"), becomes \"SpikesRight\"; use runs of two or more",
                     }));
    // The walk's result stands: the floor cell after the lone spike is marked.
    EXPECT_EQ(*chunk->floor().Find({2, 2}), "SpikesLeft");
    // This cell was written as "Floor". A run's right end is marked on the cell after its first
    // one, so a run of one takes over its neighbour.
    EXPECT_EQ(*chunk->floor().Find({3, 2}), "SpikesRight");
}

}  // namespace
