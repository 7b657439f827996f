// Documents the editor writes: read by the game's reader without an error, opened by a
// picture that `dipflux-level sketch` compiles into the very same layers, and read back
// into the chunk that was written.

#include <gtest/gtest.h>

#include <functional>

#include "editor/chunk_document.h"
#include "tools/level/sketch.h"
#include "world/chunk_reader.h"

namespace {

// One edit sequence applied to a fresh empty chunk. The edit works in place and returns nothing,
// so a case can only fail in the test body, where what names it in the trace.
struct Case {
    const char* what;
    std::function<void(EditChunk&)> edit;
};

const Case CASES[] = {
    {"the empty chunk", [](EditChunk&) {}},
    {"a gem trail, a checkpoint and the end", [](EditChunk& c) {
         c.Paint(Pos(2, 7), "Player");
         for (int x = 5; x < 9; ++x) c.Paint(Pos(x, 6), "GemA");
         c.Paint(Pos(28, 7), "EndCannon");
     }},
    {"a spike run and gems in world B", [](EditChunk& c) {
         for (int x = 10; x < 14; ++x) c.Paint(Pos(x, 8), "SpikeB");
         c.Paint(Pos(15, 9), "GemB");
         // Spikes belongs to the floor layer, so these two cells join the ground row itself, side
         // by side as one run of two.
         c.Paint(Pos(3, 8), "Spikes");
         c.Paint(Pos(4, 8), "Spikes");
     }},
    {"a switch wired to a door and a gap", [](EditChunk& c) {
         c.Paint(Pos(10, 7), "SwitchAOff");
         c.Paint(Pos(14, 0), "DoorAClosed");
         c.Paint(Pos(18, 8), "SpaceAOff");
         // Wires are pairs of cells, not of names: the switch at (10, 7) is the first end of both,
         // and each target is painted before it is wired.
         c.Connect(Pos(10, 7), Pos(14, 0));
         c.Connect(Pos(10, 7), Pos(18, 8));
     }},
    {"portal pairs, a path, a flip and names no character has", [](EditChunk& c) {
         c.Paint(Pos(4, 5), "PortalA");
         c.Paint(Pos(20, 5), "PortalA");
         c.Connect(Pos(4, 5), Pos(20, 5));
         c.Paint(Pos(6, 6), "BatA");
         // The path's first corner is the actor's own cell, (6, 6). From there it goes up four
         // rows to row 2, then right to column 9.
         c.SetPath(Pos(6, 6), "[6,6]>[6,2]>[9,2]");
         c.Paint(Pos(8, 7), "RunnerA%");
         c.Paint(Pos(12, 6), "PipeA3++%");
         c.Paint(Pos(13, 3), "BackgroundA4");
         c.Paint(Pos(13, 3), "SolidA");     // a tile over the scenery: two layers, one cell
         c.Paint(Pos(2, 12), "SolidB2");
         c.Paint(Pos(1, 8), "WalkerA");     // on the ground row: only a directive says it
         c.Paint(Pos(5, 3), "Tutorial2");
         c.Paint(Pos(7, 7), "Player");
     }},
    {"a ground line that steps and a smaller chunk", [](EditChunk& c) {
         c.Resize(12, 10);
         // The comma keeps both calls in the loop: in columns 6 to 11 the floor cell on row 8 is
         // set first, then Floor goes on row 5, so the ground ends three rows higher than it
         // starts.
         for (int x = 6; x < 12; ++x) c.Set("floor", Pos(x, 8), ""), c.Paint(Pos(x, 5), "Floor");
         c.Paint(Pos(6, 6), "SolidA");
     }},
};

// The same written text goes through three readers in turn: the game's, the sketch compiler and
// the editor's own.
TEST(EditorDocuments, ReadWithoutErrorCompileFromTheirPictureAndReadBackTheSame) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        EditChunk chunk = EditChunk::Empty();
        c.edit(chunk);
        const std::string document = WriteChunkDocument(chunk);
        LevelDiagnostics diagnostics;
        ChunkReadOptions lint;
        lint.lint = true;
        ASSERT_NE(ChunkReader::Read("c", document, "c.xml", diagnostics, lint), nullptr);
        // Warnings count as failures too: whatever the reader reports with lint on is added,
        // together with the document that caused it.
        for (const LevelDiagnostic& d : diagnostics.All()) ADD_FAILURE() << d.Format() << "\n" << document;

        LevelDiagnostics sketchDiagnostics;
        const SketchOutput compiled = CompileSketch("c.xml", document, sketchDiagnostics);
        for (const LevelDiagnostic& d : sketchDiagnostics.All()) ADD_FAILURE() << d.Format() << "\n" << document;
        EXPECT_TRUE(compiled.same) << document << "\ncompiled:\n" << compiled.document;

        LevelDiagnostics readBack;
        const std::optional<EditChunk> again = ReadChunkDocument(document, "c.xml", readBack);
        ASSERT_TRUE(again.has_value());
        // Chunks are compared through their text: writing the chunk that was read back must give
        // the first document again, character for character.
        EXPECT_EQ(WriteChunkDocument(*again), document);
    }
}

TEST(EditorDocuments, TheCheckerFaultsLandOnTheRowOfTheCellTheyConcern) {
    EditChunk chunk = EditChunk::Empty();
    // Set is told the layer, while Paint has to find it from the name, so a name outside the
    // catalogue can still be put among the entities.
    chunk.Set("entity", Pos(3, 5), "Gemm");  // a misspelt name, as a damaged document has
    const LevelDiagnostics faults = CheckChunk(chunk, "c.xml");
    ASSERT_TRUE(faults.HasErrors());
    // A fault carries a line of the written document. RowOfLine turns that line back into a grid
    // row, here the 5 the cell was set on, and this holds only while the checker reads the same
    // text as WriteChunkDocument gives.
    EXPECT_EQ(RowOfLine(WriteChunkDocument(chunk), faults.All().front().line), 5);
}

TEST(EditorDocuments, DocumentsTheEditorCannotHoldAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"not xml at all", "c.xml"},
        {"<level w=\"300\" h=\"8\" leftX=\"0\" leftY=\"4\" rightX=\"299\" rightY=\"4\"><floor>-:1200,Floor:300</floor></level>",
         "the editor takes chunks"},
    };
    // The second text is well formed and is refused for its size alone: 300 cells wide, it skips 4
    // x 300 = 1200 cells to reach row 4 and fills that row with 300 of Floor.
    for (const auto& c : cases) {
        LevelDiagnostics diagnostics;
        EXPECT_FALSE(ReadChunkDocument(c.text, "c.xml", diagnostics).has_value());
        ASSERT_FALSE(diagnostics.All().empty());
        // The first diagnostic has to carry the reason; later ones are not looked at.
        EXPECT_NE(diagnostics.All().front().Format().find(c.says), std::string::npos) << diagnostics.All().front().Format();
    }
}

}  // namespace

#include "editor/prove_job.h"

namespace {

TEST(EditorProof, ReadsTheCheckersErrorsAndPocketsAndTheRoutesCells) {
    ProofResult r;
    ProveJob::ReadCheck("a/b-1.xml:3: error: unknown cell name \"Gemm\"\n"
                        "a/b-2.xml:2: warning: chunk \"b-2\" has a pocket in world B from cell (3,9) to (7,9)\n"
                        "a/b-2.xml:4: warning: a single-cell spike run\n",
                        r);
    // Three lines go in and two are kept: the spike run warning is neither an error nor a pocket.
    ASSERT_EQ(r.errors.size(), 1u);
    ASSERT_EQ(r.pockets.size(), 1u);
    EXPECT_EQ(r.pockets[0].chunk, "b-2");
    EXPECT_EQ(r.pockets[0].world, 'B');
    EXPECT_EQ(r.pockets[0].from, Pos(3, 9));
    EXPECT_EQ(r.pockets[0].to, Pos(7, 9));
    ProveJob::ReadTrace("frame 1 b-1 A IDLE cell 2,0 gems 0\n"
                        "frame 8 b-1 A IDLE cell 2,0 gems 1\n"   // a gem, same cell: one cell
                        "frame 9 b-1 A JUMP cell 3,2 gems 1\n"
                        "frame 60 b-2 B IDLE cell 40,-1 gems 1\n"
                        "dipflux-route: something else\n",
                        r);
    // Three frames in b-1 give one entry, so a chunk is listed when the route enters it, in the
    // order of the trace.
    EXPECT_EQ(r.checkpoints, (std::vector<std::string>{"b-1", "b-2"}));
    // Rows as the map counts them, downwards from the entry row.
    EXPECT_EQ(r.route, (std::vector<Pos>{Pos(2, -1), Pos(3, -3), Pos(40, 0)}));
}

}  // namespace
