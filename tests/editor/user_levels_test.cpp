// The player's level folders: saving, listing, deleting, and one file out and back in;
// hostile files refused with the folder as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "editor/chunk_document.h"
#include "editor/user_levels.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own with an empty data folder inside, a UserLevels working two
// levels down and one valid chunk document to save. The depth matters: a write that climbs out of
// levels or data still lands under base, where Everything sees it.
class UserLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folders.
        base = fs::temp_directory_path() / ("dipflux-user-levels-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run skips TearDown, and process ids come round again, so leftovers are cleared
        // before the folder is made.
        fs::remove_all(base);
        fs::create_directories(base / "data");
        // Only data exists so far. The levels folder itself is not made here, so the first save
        // starts without it.
        levels = std::make_unique<UserLevels>((base / "data" / "levels").string());
        EditChunk c = EditChunk::Empty();
        c.Paint(Pos(2, 7), "Player");
        c.Paint(Pos(20, 7), "EndCannon");
        document = WriteChunkDocument(c);
    }
    void TearDown() override { fs::remove_all(base); }

    // Every path under the test's folder: what an import must leave as it was.
    std::set<std::string> Everything() const {
        // A set, because a directory walk has no fixed order. It holds paths and not contents, so
        // two snapshots differ when something was added, removed or renamed.
        std::set<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(base)) all.insert(e.path().string());
        return all;
    }
    std::string Write(const std::string& leaf, const std::string& bytes) const {
        const fs::path file = base / leaf;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    fs::path base;
    std::unique_ptr<UserLevels> levels;
    std::string document;
};

// One ustar header and its body, the size field as given (a lie, when a test wants one).
std::string TarEntry(const std::string& name, char type, const std::string& body, const char* sizeField = nullptr) {
    // Fields that are not filled in below stay zero, which tar reads as empty.
    char h[512] = {};
    // The name field is 100 bytes; copying at most 99 leaves a zero at its end.
    std::memcpy(h, name.data(), std::min(name.size(), size_t(99)));
    std::snprintf(h + 100, 8, "%07o", 0644);
    // The size is octal text. A given field is copied as it stands, whatever the body's length:
    // 77777777777 claims 8,589,934,591 bytes.
    if (sizeField) std::memcpy(h + 124, sizeField, std::min(std::strlen(sizeField), size_t(12)));
    else std::snprintf(h + 124, 12, "%011o", unsigned(body.size()));
    h[156] = type;
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    // The checksum is taken over the whole header with its own eight bytes counted as spaces, so
    // they are filled in before the sum and overwritten after it.
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    // Plain char may be signed; without the cast, bytes from 0x80 up would be subtracted from the
    // sum.
    for (const char c : h) sum += (unsigned char)c;
    // Six octal digits and a zero take seven of the eight bytes, and the last keeps its space, as
    // the format has it.
    std::snprintf(h + 148, 8, "%06o", sum);
    std::string out(h, 512);
    out += body;
    // Bodies are padded to whole blocks of 512: 600 bytes leave 88 in the last block and get 424
    // zeros. The outer remainder turns 512 into 0 when the body already fits exactly or is empty.
    out.append((512 - body.size() % 512) % 512, '\0');
    return out;
}

// Two blocks of zeros mark the end of an archive.
std::string Tar(const std::string& entries) { return entries + std::string(1024, '\0'); }

TEST_F(UserLevelsTest, ASavedChunkIsListedWithItsLevelAndDeletedOnlyWhenItIsALevel) {
    std::string why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-1", document, why)) << why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-2", document, why)) << why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-1", document, why)) << why;  // again: listed once
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-3", document, why, "hills-1")) << why;  // right after hills-1
    // The list keeps the order of play, not of names: hills-3 was placed after hills-1 and so
    // comes before hills-2, and saving hills-1 again did not move it.
    EXPECT_EQ(levels->ChunkNames("hills"), (std::vector<std::string>{"hills-1", "hills-3", "hills-2"}));
    const auto listed = levels->List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "hills");
    EXPECT_EQ(listed[0].chunks, 3);
    // Saving chunks proves nothing; the flag turns true only with the proof saved next.
    EXPECT_FALSE(listed[0].proven);
    EXPECT_TRUE(levels->SaveProof("hills", "every checkpoint reached", true));
    EXPECT_TRUE(levels->Find("hills")->proven);
    EXPECT_FALSE(levels->SaveChunk("../out", "x", document, why));
    // From the levels folder, .. is the data folder, which is why its existence is checked after
    // the refusals.
    EXPECT_FALSE(levels->Delete("..", why));
    EXPECT_FALSE(levels->Delete("nothing", why));
    EXPECT_TRUE(fs::exists(base / "data"));
    EXPECT_TRUE(levels->Delete("hills", why)) << why;
    EXPECT_TRUE(levels->List().empty());
}

TEST_F(UserLevelsTest, NamesAreMadeSafeForAFolder) {
    const struct {
        const char* wanted;
        const char* safe;
    } cases[] = {{"My Level", "my-level"}, {"../../etc", "etc"}, {"/abs/path", "abs-path"}, {"...", "level"}, {"", "level"}};
    // Capitals become small, a space or an inner slash becomes a dash, and dots and slashes at the
    // front are dropped: /abs/path gives abs-path. A name with nothing left becomes level, so the
    // result is never empty.
    for (const auto& c : cases) EXPECT_EQ(UserLevels::SafeName(c.wanted), c.safe) << c.wanted;
}

TEST_F(UserLevelsTest, ALevelExportedAsAnArchiveOrAPackComesBackAsANewLevel) {
    std::string why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-1", document, why)) << why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-2", document, why)) << why;
    for (const char* file : {"hills.tar", "hills.dflevel"}) {
        SCOPED_TRACE(file);
        // Both rounds make the same call and differ only in the file's ending.
        ASSERT_TRUE(levels->Export("hills", (base / file).string(), why)) << why;
        const auto name = levels->Import((base / file).string(), why);
        ASSERT_TRUE(name.has_value()) << why;
        // The exported level is still in the folder, so its name is taken. In the second round the
        // first import's name is taken as well.
        EXPECT_NE(*name, "hills");  // made free
        EXPECT_EQ(levels->ChunkNames(*name), (std::vector<std::string>{"hills-1", "hills-2"}));
        std::ifstream in(levels->ChunkFile(*name, "hills-2"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), document);
    }
    // The system's own tar reads it too.
    const std::string listing = (base / "listing").string();
    // Runs the tar command of the machine, with the paths quoted for the shell. The listing is
    // worth reading only when the command ended with 0.
    ASSERT_EQ(std::system(("tar tf '" + (base / "hills.tar").string() + "' > '" + listing + "'").c_str()), 0);
    std::ifstream in(listing);
    // The list comes first and the chunks follow in its order, all inside one folder named after
    // the level.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hills/chunk-list.txt\nhills/hills-1.xml\nhills/hills-2.xml\n");
}

TEST_F(UserLevelsTest, HostileFilesAreRefusedWithTheFoldersUntouched) {
    std::string why;
    // A level is already there, so a refused import has something it could damage.
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-1", document, why)) << why;
    const std::string list = "hills-1\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a name climbing out", Tar(TarEntry("../evil.xml", '0', document)), "outside one level folder"},
        {"a climb inside a folder", Tar(TarEntry("lvl/../../evil.xml", '0', document)), "outside one level folder"},
        {"an absolute path", Tar(TarEntry("/tmp/evil.xml", '0', document)), "outside one level folder"},
        {"a deeper folder", Tar(TarEntry("lvl/sub/evil.xml", '0', document)), "outside one level folder"},
        {"two folders", Tar(TarEntry("a/a.xml", '0', document) + TarEntry("b/b.xml", '0', document)), "more than one folder"},
        {"a link", Tar(TarEntry("lvl/evil.xml", '2', "")), "not a plain file"},
        {"a size beyond the file", Tar(TarEntry("lvl/big.xml", '0', document, "77777777777")), "ends inside"},
        {"a file of another kind", Tar(TarEntry("lvl/run.sh", '0', "#!/bin/sh\n")), "neither a chunk document"},
        {"a chunk that is not xml", Tar(TarEntry("lvl/chunk-list.txt", '0', "x\n") + TarEntry("lvl/x.xml", '0', "\x89PNG\r\n")), "x.xml"},
        {"no closing blocks", TarEntry("lvl/x.xml", '0', document), "closing blocks"},
        {"a pack's chunk name climbing out", "dipflux-level-pack 1\nchunk ../x " + std::to_string(document.size()) + "\n" + document, "not a plain name"},
        {"a pack's size beyond the file", "dipflux-level-pack 1\nchunk x 99999999\n" + document, "bad size"},
        {"a pack's list naming a missing chunk", "dipflux-level-pack 1\nlist 8\nmissing\nchunk x " + std::to_string(document.size()) + "\n" + document, "missing"},
        {"a picture", "\x89PNG\r\n\x1a\n" + std::string(600, 'x'), "neither a level pack nor a tar archive"},
        {"an empty file", "", "neither"},
    };
    // Each case breaks one rule and expects a fragment of the reason for it. Sizes are right where
    // they are not the point: in the pack with a missing chunk, list 8 counts the seven letters
    // and the line end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Write("hostile", c.bytes);
        // Taken after the hostile file is written, so that the file counts as part of the folder
        // and only what Import does can make a difference.
        const auto before = Everything();
        // Cleared so that the reason of the case before cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(levels->Import(file, why).has_value());
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(Everything(), before);
    }
    // Larger than a level may be: refused before it is read.
    const std::string huge = (base / "huge.tar").string();
    { std::ofstream(huge, std::ios::binary).seekp(UserLevels::MAX_IMPORT_BYTES + 1) << 'x'; }
    // Seeking to MAX_IMPORT_BYTES + 1 and writing one byte there makes a file of MAX_IMPORT_BYTES
    // + 2 bytes without writing the rest. The snapshot comes after it, so it is counted in.
    const auto before = Everything();
    EXPECT_FALSE(levels->Import(huge, why).has_value());
    EXPECT_NE(why.find("larger"), std::string::npos) << why;
    EXPECT_EQ(Everything(), before);
    (void)list;
}

}  // namespace

#include "editor/editor_session.h"
#include "platform/preference_store.h"
#include "world/chunk_tables.h"

namespace {

TEST_F(UserLevelsTest, PlayKeepsItsProgressInMemoryAndPutsTheLevelAndTheStoreBack) {
    std::string why;
    ASSERT_TRUE(levels->SaveChunk("hills", "hills-1", document, why)) << why;
    const std::string storeFile = (base / "store.sqlite").string();
    // The store is opened on a file of the test's own before anything is set, and TearDown removes
    // that file with the folder.
    Prefs::Store().Open(storeFile, PreferenceStore::Role::NAMED);
    Prefs::SetString("checkpoint", "c04");
    ChunkTables::Reset();
    EditorSession session;
    ASSERT_TRUE(session.BeginPlay(levels->FolderOf("hills"), why)) << why;
    // The level's single chunk is now the whole chunk list of the tables the game reads.
    EXPECT_EQ(ChunkTables::Records().chunkList.size(), 1u);
    EXPECT_TRUE(session.PlayingFromEditor());
    Prefs::SetString("checkpoint", "hills-1");  // what the game does at its checkpoint
    // Even an explicit save during play must not reach the file the player's own progress is kept
    // in.
    Prefs::Save();
    session.EndPlay();
    // The value from before play is back, though the test itself never called Save between setting
    // it and BeginPlay.
    EXPECT_EQ(Prefs::GetString("checkpoint"), "c04");
    // The store is on its file again, so later saves go there and not to the memory used in play.
    EXPECT_EQ(Prefs::Store().Path(), storeFile);
    EXPECT_EQ(ChunkTables::Records().source.mode, LevelSource::Mode::SHIPPED);
    EXPECT_FALSE(session.Playing());
    // A folder that does not read leaves the tables as they were.
    EXPECT_FALSE(session.BeginPlay((base / "nothing").string(), why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ChunkTables::Records().source.mode, LevelSource::Mode::SHIPPED);
    // The store and the tables are shared by the whole process, so both are reset for the tests
    // that follow, before TearDown deletes the store's file.
    Prefs::Reset();
    ChunkTables::Reset();
}

}  // namespace
