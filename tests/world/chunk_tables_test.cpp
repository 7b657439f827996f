// The start-up reader: the chain from the chunk list, its placement, the three level
// sources and what happens to broken or missing chunks.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"
#include "tests/world/level_fixtures.h"

namespace fs = std::filesystem;

namespace {

// A flat chunk of the given width whose ground line enters at row `in` and leaves at `out`
// (the rows between are a vertical face at the last column), with `gems` gems.
std::string FlatChunk(int width, int in, int out, int gems = 0) {
    // The rows run from 0 to one below the lower of the two ground rows, so an empty row is left
    // under the line: FlatChunk(4, 2, 3) is 5 rows high, with ground in rows 2 and 3.
    const int height = std::max(in, out) + 2;
    std::string floor;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The last column covers the rows from `in` to `out` whichever is higher, which keeps
            // the line joined for a climb as well as a drop. With `in` equal to `out` it is one
            // cell that completes the row.
            const bool line = (y == in && x < width - 1) || (x == width - 1 && y >= std::min(in, out) &&
                                                            y <= std::max(in, out));
            floor += line ? "Floor," : "-,";
        }
    }
    // Each cell was added with a comma after it; the last one would otherwise leave a separator
    // with no cell behind it.
    floor.pop_back();
    const std::string attributes = "w=\"" + std::to_string(width) + "\" h=\"" + std::to_string(height) +
                                   "\" leftX=\"0\" leftY=\"" + std::to_string(in) + "\" rightX=\"" +
                                   std::to_string(width - 1) + "\" rightY=\"" + std::to_string(out) + "\"";
    return LevelDoc(attributes, "<floor>" + floor + "</floor>\n<entity>GemA:" + std::to_string(gems) +
                                    "</entity>");
}

// Names in chain order, taken from the chunk list and not from the map of chunks, so a chunk that
// was read but is not in the chain does not show up here.
std::vector<std::string> ChainNames() {
    std::vector<std::string> names;
    for (const Chunk* c : ChunkTables::Records().chunkList) names.push_back(c->name);
    return names;
}

// A folder that lives as long as the object and is deleted with all its contents. Tests declare it
// as a local before the reader runs, so the files exist for every read in that test.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders made within one process apart.
        path = fs::temp_directory_path() / ("dipflux_level_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& relative, const std::string& text) const {
        // Lets a test name nested files such as "Levels/chunks/one.xml" without making the folders
        // first.
        fs::create_directories((path / relative).parent_path());
        // Binary mode writes the line ends as given. The stream is a temporary, so the file is
        // closed when the statement ends and the next line may read it, resize it or set its time.
        std::ofstream(path / relative, std::ios::binary) << text;
    }
    std::string Str() const { return path.string(); }
    fs::path path;

private:
    static inline int counter = 0;
};

TEST(ChunkTablesTest, TheChainIsPlacedEntryRowToExitRow) {
    LevelTestState state;
    ChunkTables::ReadChunks({{"a", "a.xml", FlatChunk(20, 4, 6)}, {"b", "b.xml", FlatChunk(10, 2, 2)},
                             {"c", "c.xml", FlatChunk(5, 3, 0)}});
    // The list mixes a "+5" suffix, a carriage return and blanks around a name; none of them may
    // become part of the name looked up.
    ChunkTables::ReadChunkList("a+5\r\nb\n  c  \n", "list");
    ChunkTables::PlaceChain();
    ASSERT_EQ(ChainNames(), (std::vector<std::string>{"a", "b", "c"}));
    const Chunk& a = *ChunkTables::Records().chunks.at("a");
    const Chunk& b = *ChunkTables::Records().chunks.at("b");
    const Chunk& c = *ChunkTables::Records().chunks.at("c");
    // The chain starts at column 0 with its entry on map row 0: a enters at its own row 4, so it
    // is placed at y = -4.
    EXPECT_EQ(a.GetPos(), Pos(0, -4));
    EXPECT_EQ(b.GetPos(), Pos(20, 0));  // a's exit (19,6) and b's entry (0,2) share map row 2
    // b is 10 wide and starts at 20, so c starts at column 30. b leaves on map row 0 + 2 = 2 and c
    // enters at its row 3, which gives y = 2 - 3 = -1.
    EXPECT_EQ(c.GetPos(), Pos(30, -1));
    EXPECT_EQ(a.y + a.rightMost.y, b.y + b.leftMost.y);
    EXPECT_EQ((std::vector<int>{a.index, b.index, c.index}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ChunkTables::Records().width, 35);
    // The level's highest and lowest rows, kept for the out-of-level check.
    EXPECT_EQ(ChunkTables::Records().topRow, std::min({a.y + a.minY, b.y + b.minY, c.y + c.minY}));
    EXPECT_EQ(ChunkTables::Records().bottomRow, std::max({a.y + a.maxY, b.y + b.maxY, c.y + c.maxY}));
    // With c out of the list, the next placement has to measure a and b alone and not widen the
    // range left from before.
    ChunkTables::EditRecords().chunkList.pop_back();
    ChunkTables::PlaceChain();
    EXPECT_EQ(ChunkTables::Records().bottomRow, std::max(a.y + a.maxY, b.y + b.maxY)) << "placed again, measured again";
    ChunkTables::Reset();
    // Rows grow downwards, so a top greater than the bottom is an empty range that no row can lie
    // in.
    EXPECT_GT(ChunkTables::Records().topRow, ChunkTables::Records().bottomRow) << "no chain, no rows";
}

TEST(ChunkTablesTest, ListEntriesWithoutAChunkAreSkippedAndLogged) {
    LevelTestState state;
    ChunkTables::ReadChunks({{"a", "a.xml", FlatChunk(4, 1, 1, 2)}, {"b", "b.xml", FlatChunk(4, 1, 1, 3)}});
    ChunkTables::ReadChunkList("a\nzz+3\na\nb\n", "chunk-list");
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"a", "b"}));
    // 2 from a and 3 from b. The second a in the list must not count its gems again, which would
    // make 7.
    EXPECT_EQ(ChunkTables::Records().totalGems, 5);
    EXPECT_EQ(state.lines, (std::vector<std::string>{
                               "COULD NOT LOAD: zz",
                               "chunk list line 3: a is already in the chain; skipped",
                               "COULD NOT LOAD: ",  // the empty last line
                           }));
    // The empty last line is logged but is no error, so there are three log lines and only two
    // diagnostics. Their numbers are the lines of the list, counted from 1.
    std::vector<std::string> errors;
    for (const LevelDiagnostic& d : ChunkTables::Records().diagnostics.All()) errors.push_back(d.Format());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "chunk-list:2: error: chunk \"zz\" has no chunk document",
                          "chunk-list:3: error: chunk \"a\" is already in the chain",
                      }));
}

TEST(ChunkTablesTest, ABrokenChunkIsLeftOutWithOneLineAndTheChainClosesUp) {
    LevelTestState state;
    ChunkTables::ReadChunks({{"a", "lv/a.xml", FlatChunk(4, 1, 1)},
                             {"bad", "lv/bad.xml", "<level w=\"x\" h=\"0\"/>"},
                             {"c", "lv/c.xml", FlatChunk(6, 1, 1)}});
    // No newline at the end, so no empty entry adds a log line of its own.
    ChunkTables::ReadChunkList("a\nbad\nc", "lv/chunk-list.txt");
    ChunkTables::PlaceChain();
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"a", "c"}));
    // c follows a directly: a is 4 wide, and the left out chunk takes up no columns.
    EXPECT_EQ(ChunkTables::Records().chunks.at("c")->x, 4);
    // The document's line comes first because documents are read before the list. It quotes the
    // first error and only counts the others; the list then reports the name it cannot find.
    EXPECT_EQ(state.lines,
              (std::vector<std::string>{
                  "lv/bad.xml:1: error: \"w\" = \"x\" is not a whole number; chunk bad left out "
                  "(and 4 more errors)",
                  "COULD NOT LOAD: bad",
              }));
}

TEST(ChunkTablesTest, TheShippedLevelIsReadFromTheDataFolder) {
    LevelTestState state;
    TempFolder data;
    data.Write("Levels/chunk-list", "one\ntwo+1\n");
    data.Write("Levels/chunks/one.xml", FlatChunk(4, 2, 2, 1));
    // In the data folder a .txt document is read like an .xml one, while the .md file beside them
    // is not; hence the two chunks expected below.
    data.Write("Levels/chunks/two.txt", FlatChunk(6, 2, 3, 2));
    data.Write("Levels/chunks/notes.md", "not a chunk");
    DataFolder::Set(data.Str());
    ChunkTables::PreprocessChunks();
    DataFolder::Reset();
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ChunkTables::Records().chunks.size(), 2u);
    // The first chunk of the chain gets its checkpoint set by the read itself.
    EXPECT_EQ(Prefs::GetInt("checkpoint:one"), 1);
    EXPECT_EQ(ChunkTables::Records().width, 10);
    EXPECT_EQ(state.lines, (std::vector<std::string>{"COULD NOT LOAD: ", "total gems:3"}));
}

TEST(ChunkTablesTest, TheLevelsFolderModeReadsXmlFilesAndItsChunkList) {
    LevelTestState state;
    TempFolder folder;
    folder.Write("chunk-list.txt", "first\nsecond\nmissing");
    // The extension matches in capitals too. Unlike in the data folder, a .txt file is no chunk
    // document here.
    folder.Write("first.XML", FlatChunk(4, 2, 2, 2));
    folder.Write("second.xml", FlatChunk(4, 2, 2, 1));
    folder.Write("third.txt", FlatChunk(4, 2, 2, 1));
    ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder.Str()});
    ChunkTables::PreprocessChunks();
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"first", "second"}));
    // third is not in the list either, so only the map of chunks can tell that its file was not
    // read.
    EXPECT_EQ(ChunkTables::Records().chunks.count("third"), 0u);
    EXPECT_EQ(Prefs::GetInt("checkpoint:first"), 1);
    EXPECT_EQ(state.lines, (std::vector<std::string>{"COULD NOT LOAD: missing", "total gems:3"}))
        << "the gem total is logged once, after the whole chain";
}

TEST(ChunkTablesTest, AFolderReadAgainReadsOnlyTheDocumentsWhoseFilesChanged) {
    LevelTestState state;
    TempFolder folder;
    const auto write = [&folder](const std::string& file, const std::string& text) {
        folder.Write(file, text);
        // Long since written: a file saved just now is read again in any case.
        fs::last_write_time(folder.path / file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    write("chunk-list.txt", "a\nb\nc");
    write("a.xml", FlatChunk(4, 2, 2, 1));
    write("b.xml", FlatChunk(5, 2, 2, 2));
    write("c.xml", "<level w=\"4\">\n</lvel>");
    ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder.Str()});
    ChunkTables::PreprocessChunks();
    // Held, so that a chunk read again cannot take a freed one's address.
    const auto chunk = [](const char* name) { return ChunkTables::Records().chunks.at(name); };
    const std::shared_ptr<Chunk> a = chunk("a"), b = chunk("b");
    const auto errors = [] { return ChunkTables::Records().diagnostics.ErrorCount(); };
    // c.xml's mismatched closing tag is the one error. c is also named in the list, but its
    // absence from the chunks adds no second error.
    ASSERT_EQ(errors(), 1);

    ChunkTables::PreprocessChunks();
    EXPECT_EQ(chunk("a"), a) << "unchanged: kept";
    EXPECT_EQ(chunk("b"), b);
    EXPECT_EQ(errors(), 1) << "an unchanged broken document keeps its error";
    EXPECT_EQ(ChunkTables::Records().unreadable.count("c"), 1u);

    write("b.xml", FlatChunk(7, 2, 2, 3));
    // The order is turned round and c is dropped, so the kept chunk a has to move although its own
    // file is untouched.
    write("chunk-list.txt", "b\na");
    fs::remove(folder.path / "c.xml");
    ChunkTables::PreprocessChunks();
    EXPECT_EQ(chunk("a"), a);
    EXPECT_NE(chunk("b"), b) << "changed: read again";
    EXPECT_EQ(chunk("b")->width, 7);
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"b", "a"}));
    // b now comes first and is 7 wide, so a moves from column 0 to 7.
    EXPECT_EQ(a->x, 7) << "a kept chunk is placed in the new chain";
    // 3 from the new b and 1 from the kept a, so the total is counted afresh over kept and reread
    // chunks alike.
    EXPECT_EQ(ChunkTables::Records().totalGems, 4);
    EXPECT_EQ(ChunkTables::Records().chunks.count("c"), 0u) << "its file is gone";
    EXPECT_EQ(errors(), 0);

    // Written through the folder and not through the helper above, which would set the time back
    // an hour.
    folder.Write("a.xml", FlatChunk(4, 2, 2, 1));  // saved just now, the size it had
    ChunkTables::PreprocessChunks();
    const std::shared_ptr<Chunk> fresh = chunk("a");
    EXPECT_NE(fresh, a) << "written just now: its time may not tell, so it is read";
    ChunkTables::PreprocessChunks();
    EXPECT_NE(chunk("a"), fresh) << "and again while its writing is recent";
}

TEST(ChunkTablesTest, AnOversizedDocumentIsRefusedUnread) {
    LevelTestState state;
    TempFolder folder;
    folder.Write("chunk-list.txt", "huge\nsmall");
    folder.Write("small.xml", FlatChunk(4, 2, 2));
    folder.Write("huge.xml", "");
    // One byte over the limit. The error names only the size, so the check comes before any
    // parsing of the content.
    fs::resize_file(folder.path / "huge.xml", ChunkLimits::MAX_DOCUMENT_BYTES + 1);
    ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder.Str()});
    ChunkTables::PreprocessChunks();
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"small"}));
    ASSERT_FALSE(state.lines.empty());
    EXPECT_EQ(state.lines[0], folder.Str() + "/huge.xml:1: error: document of 4194305 bytes (at most "
                                             "4194304); chunk huge left out");
    EXPECT_EQ(state.lines[1], "COULD NOT LOAD: huge");
}

TEST(ChunkTablesTest, TheSingleChunkModeFallsBackToTheInternalTestLevel) {
    // The two documents differ in width, 7 for the given file and 5 for the internal level, so
    // expectedWidth tells which one was read.
    struct Case {
        const char* what;
        bool fileGiven, fileBroken;
        int expectedWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the file is read", true, false, 7, {"total gems:1"}},
        {"no file", false, false, 5,
         {"editor load failed, default to internal", "loaded test level", "total gems:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, as the log lines are compared whole with that case's own.
        LevelTestState state;
        TempFolder data;
        data.Write("Levels/test.xml", FlatChunk(5, 1, 1));
        data.Write("mine.xml", FlatChunk(7, 1, 1, 1));
        DataFolder::Set(data.Str());
        ChunkTables::SetSource({LevelSource::Mode::SINGLE, c.fileGiven ? data.Str() + "/mine.xml" : ""});
        ChunkTables::PreprocessChunks();
        // Put back before the first ASSERT, which would leave the test on failure with the folder
        // still set for the tests after it.
        DataFolder::Reset();
        ASSERT_TRUE(ChunkTables::Records().testChunk);
        EXPECT_EQ(ChunkTables::Records().testChunk->name, "test0");
        EXPECT_EQ(ChainNames(), (std::vector<std::string>{"test0"}));
        EXPECT_EQ(ChunkTables::Records().width, c.expectedWidth);
        // The single chunk heads its chain, but this mode sets no checkpoint for it, unlike the
        // other two.
        EXPECT_FALSE(Prefs::HasKey("checkpoint:test0"));
        EXPECT_EQ(state.lines, c.lines);
    }
}

TEST(ChunkTablesTest, ABrokenTestLevelFileIsReportedBeforeTheFallback) {
    LevelTestState state;
    TempFolder data;
    data.Write("Levels/test.xml", FlatChunk(5, 1, 1));
    data.Write("mine.xml", "<level");
    DataFolder::Set(data.Str());
    ChunkTables::SetSource({LevelSource::Mode::SINGLE, data.Str() + "/mine.xml"});
    ChunkTables::PreprocessChunks();
    DataFolder::Reset();
    ASSERT_GE(state.lines.size(), 2u);
    // Searched for and not compared whole, since the message begins with the temporary folder's
    // path, which differs from run to run.
    EXPECT_NE(state.lines[0].find("mine.xml:1: error: not well-formed XML"), std::string::npos);
    EXPECT_EQ(state.lines[1], "editor load failed, default to internal");
    EXPECT_EQ(ChunkTables::Records().width, 5);
}

}  // namespace
