// The edited chunk, its history and the palette.

#include <gtest/gtest.h>

#include "editor/cell_palette.h"
#include "editor/chunk_document.h"
#include "editor/edit_history.h"
#include "platform/atlas.h"
#include "platform/data_folder.h"
#include "world/cell_names.h"

namespace {

// The layer follows from the name alone, without a chunk. Names that begin alike can part: Floor
// goes to floor but FloorB to mirror, and Spikes to floor but SpikeA to entity, so matching on a
// shared beginning is not enough.
TEST(EditorChunk, EachNameGoesIntoTheLayerItsTileIsReadFrom) {
    const struct {
        const char* name;
        const char* layer;
    } cases[] = {
        {"Floor", "floor"},     {"Spikes", "floor"},      {"SpaceBOff", "floor"}, {"SolidB3", "tileB"},
        {"LedgeA", "tileA"},    {"FlapB", "tileB"},       {"EdgeBOff", "tileB"},  {"Wall", "tileA"},
        {"BackgroundB2", "backB"}, {"CloudA", "backA"},   {"BirdB", "backB"},     {"GemB", "entity"},
        {"SpikeA", "entity"},   {"PipeB4+%", "entity"},   {"Player", "entity"},   {"Tutorial3", "area"},
        {"CamPushDown", "area"}, {"FloorB", "mirror"},
    };
    for (const auto& c : cases) EXPECT_EQ(EditChunk::LayerOf(c.name), c.layer) << c.name;
}

TEST(EditorChunk, ErasingAnActorTakesItsPathAndWiresWithIt) {
    EditChunk c = EditChunk::Empty();
    c.Paint(Pos(4, 7), "SwitchAOff");
    c.Paint(Pos(9, 0), "DoorAClosed");
    c.Paint(Pos(12, 6), "SawA");
    c.Connect(Pos(4, 7), Pos(9, 0));
    c.SetPath(Pos(12, 6), "[12,6]>[15,6]");
    // The door is the far end of the wire. Erasing either end has to drop it, or the document
    // would connect a cell that holds no actor.
    EXPECT_TRUE(c.EraseAt(Pos(9, 0)));
    EXPECT_TRUE(c.Conns().empty());
    EXPECT_TRUE(c.EraseAt(Pos(12, 6)));
    EXPECT_TRUE(c.Paths().empty());
    EXPECT_FALSE(c.EraseAt(Pos(20, 2)));  // nothing there
    // The switch at the other end of the dropped wire stays.
    EXPECT_NE(c.At("entity", Pos(4, 7)), nullptr);
}

// The chunk is 16 wide and 12 high with its ground on row 8. Moving the ground to row 5 takes 3
// from every row, so the bat goes from row 7 to row 4.
TEST(EditorChunk, MovingTheGroundLineMovesEveryCellPathAndWire) {
    EditChunk c = EditChunk::Empty(16, 12, 8);
    c.Paint(Pos(3, 7), "BatA");
    c.SetPath(Pos(3, 7), "[3,7]>[3,4]");
    c.Paint(Pos(5, 7), "SwitchAOff");
    c.Connect(Pos(5, 7), Pos(3, 7));
    ASSERT_TRUE(c.MoveGround(5));
    EXPECT_EQ(c.GroundRow(), 5);
    EXPECT_NE(c.At("entity", Pos(3, 4)), nullptr);
    // Paths are keyed by the actor's cell, so the key moves as well as each corner in the text:
    // [3,7]>[3,4] becomes [3,4]>[3,1].
    EXPECT_EQ(c.Paths().at(Pos(3, 4)), "[3,4]>[3,1]");
    EXPECT_EQ(c.Conns().front(), std::make_pair(Pos(5, 4), Pos(3, 4)));
    // Rows run from 0 to 11, so 12 is the first one below the chunk and is refused.
    EXPECT_FALSE(c.MoveGround(12));
}

TEST(EditorChunk, ResizingDropsWhatFallsOutsideAndCarriesTheGroundOn) {
    EditChunk c = EditChunk::Empty(16, 12, 8);
    c.Paint(Pos(14, 7), "GemA");
    c.Paint(Pos(2, 7), "SwitchAOff");
    c.Connect(Pos(2, 7), Pos(14, 7));
    // Columns 0 to 7 remain. The gem in column 14 goes, and its wire with it, although the switch
    // in column 2 stays.
    ASSERT_TRUE(c.Resize(8, 12));
    EXPECT_EQ(c.At("entity", Pos(14, 7)), nullptr);
    EXPECT_TRUE(c.Conns().empty());
    ASSERT_TRUE(c.Resize(20, 12));
    // Growing from 8 to 20 columns moves the exit to the new last column, 19, on the same ground
    // row, and floor is laid out to it.
    EXPECT_EQ(c.Exit(), Pos(19, 8));
    EXPECT_NE(c.At("floor", Pos(19, 8)), nullptr);
    EXPECT_FALSE(c.Resize(EditChunk::MAX_WIDTH + 1, 12));
    EXPECT_FALSE(c.Resize(16, EditChunk::MIN_SIDE - 1));
}

// With 300 edits the history overflows its limit, so both the steps kept and the loss of the
// oldest ones are tested.
TEST(EditorHistory, UndoesTwoHundredAndFiftySixStepsExactlyAndRedoesThem) {
    EditHistory history;
    std::vector<std::string> documents{WriteChunkDocument(history.Current())};
    for (int i = 0; i < 300; ++i) {
        EditChunk next = history.Current();
        // Each i gets a cell of its own, 32 to a row: 33 lands on column 1 of row 1. No edit
        // repeats another, which matters because Apply refuses a chunk that has not changed.
        next.Paint(Pos(i % 32, i / 32), i % 2 ? "GemA" : "SolidA");
        ASSERT_TRUE(history.Apply(next));
        documents.push_back(WriteChunkDocument(history.Current()));  // each one saved
    }
    EXPECT_FALSE(history.Apply(history.Current()));  // no change, no step
    for (size_t i = 0; i < EditHistory::MAX_STEPS; ++i) {
        ASSERT_TRUE(history.Undo());
        // There are 301 documents, the empty start included. The first undo must give number 299,
        // and the 256th number 301 - 2 - 255 = 44.
        EXPECT_EQ(WriteChunkDocument(history.Current()), documents[documents.size() - 2 - i]);
    }
    // The 44 oldest edits have fallen out of the history, so the empty start can no longer be
    // reached.
    EXPECT_FALSE(history.Undo());
    for (size_t i = 0; i < EditHistory::MAX_STEPS; ++i) ASSERT_TRUE(history.Redo());
    EXPECT_EQ(WriteChunkDocument(history.Current()), documents.back());
    // A new edit after an undo drops what could be redone.
    history.Undo();
    EditChunk other = history.Current();
    other.Paint(Pos(0, 0), "BatA");
    history.Apply(other);
    EXPECT_EQ(history.RedoSteps(), 0u);
}

TEST(EditorPalette, HoldsEveryPlaceableNameOfTheCatalogueEachWithItsOwnPicture) {
    DataFolder::Set(DIPFLUX_DATA_DIR);
    for (const CellName& name : CellNames::All()) {
        const std::string prefix = name.prefix;
        // These five catalogue names are left out of the search, so the palette need not offer
        // them.
        if (prefix == "FloorB" || prefix == "SpikesLeft" || prefix == "SpikesRight" || prefix == "Gem" || prefix == "Bullet")
            continue;
        // A name that takes a number is looked up with its smallest one: a minNumber of 1 puts 1
        // after the prefix. A negative minNumber means the bare prefix is written.
        const std::string written = name.minNumber >= 0 ? prefix + std::to_string(name.minNumber) : prefix;
        EXPECT_GE(CellPalette::IndexOf(written), 0) << written;
    }
    for (const PaletteEntry& e : CellPalette::Entries()) {
        EXPECT_TRUE(CellNames::IsKnown(e.name)) << e.name;
        const Sprite* picture = CellPalette::Picture(e.name);
        ASSERT_NE(picture, nullptr);
        // The test sprite stands for names the game itself draws with it.
        if (e.name.rfind("Edge", 0) != 0 && e.name != "Wall") {
            EXPECT_FALSE(picture->placeholder) << e.name;
        }
    }
    // Families stay together, so the panel can show one at a time.
    const auto& all = CellPalette::Entries();
    // Each entry is compared with the one two places back, hence the start at 2: families X, Y, X
    // in a row fail.
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_FALSE(all[i].family == all[i - 2].family && all[i - 1].family != all[i].family) << all[i].name;
}

}  // namespace
