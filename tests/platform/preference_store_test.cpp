/*
 * Exercises a key and value store kept in a SQLite file: values change in memory, Save writes
 * them, and a second store opened on the same path shows what reached the disk. The fixture gives
 * each test its own folder and captures the log lines. Several tests compare whole files byte for
 * byte, or look for a file beside the store, to show that something was or was not written or
 * moved. Damage and locks come from outside the store, through raw bytes, the sqlite3 shell, which
 * has to be installed, and a forked process that is killed.
 */
#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/log.h"
#include "platform/store_file.h"

namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side apart. A leftover
        // folder from an earlier process with the same id is removed before use.
        folder = fs::temp_directory_path() /
                 ("dipflux-prefs-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "preferences.sqlite").string();
        LogOutput::Reset();
        LogOutput::SetEchoToStderr(false);
        // The sink holds a pointer to this fixture, so TearDown has to reset the log before the
        // fixture is destroyed.
        LogOutput::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        LogOutput::Reset();
        fs::remove_all(folder);
    }

    // A file that cannot be opened reads as no bytes, so a test that cares about the difference
    // also checks that the file exists.
    static std::string ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Returns the bytes of a valid store with two entries and leaves no file at the path, so that
    // a caller can write back whole, cut or altered versions. The bytes are read after Save has
    // returned, when the commit is complete.
    std::string SavedStoreBytes() {
        PreferenceStore store;
        store.Open(path);
        store.SetInt("gems", 3);
        store.SetString("checkpoint", "c2");
        EXPECT_TRUE(store.Save());
        std::string bytes = ReadBytes(path);
        fs::remove(path);
        return bytes;
    }

    fs::path folder;
    std::string path;
    std::vector<std::string> logged;
};

TEST_F(PreferenceStoreTest, ValuesReadBackInMemoryAndAfterReopening) {
    PreferenceStore store;
    store.Open(path);
    EXPECT_EQ(store.GetInt("gems"), 0) << "missing integers read as 0";
    EXPECT_EQ(store.GetInt("gems", 7), 7);
    EXPECT_FALSE(store.GetString("checkpoint").has_value()) << "missing strings are absent";

    // Used both as a key and as a value: quotes and a statement end would break any SQL built by
    // pasting text together.
    const std::string hostile = "c1'); DROP TABLE prefs; --";
    store.SetInt("gems", 12);
    // The smallest 32-bit integer. It is written as a difference because 2147483648 does not fit
    // an int before the minus sign is applied.
    store.SetInt("negative", -2147483647 - 1);
    store.SetString("checkpoint", "c12");
    store.SetString("empty", "");
    store.SetInt("checkpoint:" + hostile, 1);
    store.SetString(hostile, "value with 'quotes' and \"more\"");
    EXPECT_EQ(store.GetInt("gems"), 12) << "writes take effect at once";
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(fs::exists(path));

    // The first store is still open here, so this also shows that an idle store keeps no lock that
    // stops another from reading.
    PreferenceStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.GetInt("gems"), 12);
    EXPECT_EQ(reopened.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetString("checkpoint"), "c12");
    EXPECT_EQ(reopened.GetString("empty"), "");
    EXPECT_EQ(reopened.GetInt("checkpoint:" + hostile), 1);
    EXPECT_EQ(reopened.GetString(hostile), "value with 'quotes' and \"more\"");
    // Three plain integer and string entries, the one named "empty", and the two with the awkward
    // text: nothing was merged or dropped.
    EXPECT_EQ(reopened.Size(), 6u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(PreferenceStoreTest, TypesShareOneKeySpace) {
    PreferenceStore store;
    store.OpenInMemory();
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", 5), 5) << "a string read as an integer gives the default";
    // Writing the other type replaces the entry; a key never holds an integer and a string side by
    // side.
    store.SetInt("k", 4);
    EXPECT_FALSE(store.GetString("k").has_value());
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_FALSE(store.Save()) << "an in-memory store never reaches the disk";
}

TEST_F(PreferenceStoreTest, DeleteAllIsSavedToo) {
    PreferenceStore store;
    store.Open(path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    // Written after the deletion but before any save, so one save has to carry both in the right
    // order: deleting last would lose this key too.
    store.SetInt("updateCount", 0);
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened;
    reopened.Open(path);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_TRUE(reopened.HasKey("updateCount"));
    EXPECT_EQ(reopened.Size(), 1u);
}

// Every commit bumps the file's change counter, so equal bytes mean no write happened.
TEST_F(PreferenceStoreTest, OnlyARealChangeIsWritten) {
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> write;
        bool written;
    };
    // Each row starts from a saved store with gems = 3 and checkpoint = "c2". A change of type
    // counts as a change even where the digits agree, and a new key holding 0 is written although
    // a missing key also reads as 0.
    const std::vector<Case> cases = {
        {"an equal integer", [](PreferenceStore& s) { s.SetInt("gems", 3); }, false},
        {"an equal string", [](PreferenceStore& s) { s.SetString("checkpoint", "c2"); }, false},
        {"deleting a missing key", [](PreferenceStore& s) { s.DeleteKey("nothing"); }, false},
        {"a changed integer", [](PreferenceStore& s) { s.SetInt("gems", 4); }, true},
        {"a new key", [](PreferenceStore& s) { s.SetInt("other", 0); }, true},
        {"the same digits as a string", [](PreferenceStore& s) { s.SetString("gems", "3"); }, true},
        {"a string key made an integer", [](PreferenceStore& s) { s.SetInt("checkpoint", 0); }, true},
        {"deleting everything", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        {"making room for a new key", [](PreferenceStore& s) { s.MakeRoomFor("other"); }, false},
    };
    for (const Case& c : cases) {
        // A new file for every row, so that the bytes before and after differ only by what the row
        // itself did. The inner block closes the first store before they are read.
        fs::remove(path);
        {
            PreferenceStore first;
            first.Open(path);
            first.SetInt("gems", 3);
            first.SetString("checkpoint", "c2");
            ASSERT_TRUE(first.Save());
        }
        const std::string before = ReadBytes(path);
        PreferenceStore store;
        store.Open(path);
        c.write(store);
        // Save reports success even when there was nothing to write; only the bytes tell the two
        // apart.
        EXPECT_TRUE(store.Save()) << c.what;
        EXPECT_EQ(ReadBytes(path) != before, c.written) << c.what;
    }
    PreferenceStore empty;
    empty.OpenInMemory();
    empty.DeleteAll();
    EXPECT_FALSE(empty.HasUnsavedChanges()) << "deleting an empty store changes nothing";
}

TEST_F(PreferenceStoreTest, RoomMadeForAKeyHoldsNothingUntilTheKeyIsWritten) {
    PreferenceStore store;
    store.Open(path);
    store.SetInt("held", 2);
    store.MakeRoomFor("held");
    // Preparation has to stay invisible: the key is not counted, not found, and still reads as the
    // default given.
    store.MakeRoomFor("gem");
    EXPECT_EQ(store.GetInt("held"), 2);
    EXPECT_FALSE(store.HasKey("gem"));
    EXPECT_EQ(store.GetInt("gem", 7), 7);
    EXPECT_EQ(store.Size(), 1u);
    store.SetString("gem", "taken");  // room made for an integer takes a string as well
    EXPECT_EQ(store.GetString("gem"), "taken");
    // More keys than wait at once: every one is still written, read back and saved.
    const size_t keys = PreferenceStore::MAX_PREPARED + 10;
    for (size_t i = 0; i < keys; ++i) store.MakeRoomFor("k" + std::to_string(i));
    for (size_t i = 0; i < keys; ++i) store.SetInt("k" + std::to_string(i), int32_t(i));
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.Size(), keys + 2);
    // The default of -1 differs from every value written, so a lost k0 cannot pass for its real
    // value 0.
    for (size_t i = 0; i < keys; ++i) EXPECT_EQ(reopened.GetInt("k" + std::to_string(i), -1), int32_t(i)) << i;
    EXPECT_EQ(reopened.GetString("gem"), "taken");
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreMovedAsideNeverOverwritten) {
    const std::string ours = SavedStoreBytes();
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Four ways a file can be unusable: not SQLite at all, cut in half, SQLite with another table,
    // and a table of the right name without the identifying mark. Each is made at the same path,
    // so each must be moved out of the way before the next.
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, "this is not a database\n"); }},
        {"a truncated store",
         [&](const std::string& p) { WriteBytes(p, ours.substr(0, ours.size() / 2)); }},
        {"a store of another shape",
         [](const std::string& p) {
             const std::string sql = "sqlite3 '" + p + "' 'CREATE TABLE other(x); INSERT INTO other VALUES (1);'";
             ASSERT_EQ(std::system(sql.c_str()), 0);
         }},
        {"our table without our mark",
         [](const std::string& p) {
             // Double quotes surround the SQL because it contains single quotes itself. The table
             // and columns match the store's, so only the missing application id gives it away.
             const std::string sql = "sqlite3 '" + p +
                 "' \"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); "
                 "INSERT INTO prefs VALUES ('gems', 'i', 5);\"";
             ASSERT_EQ(std::system(sql.c_str()), 0);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.make(path);
        const std::string before = ReadBytes(path);
        logged.clear();
        PreferenceStore store;
        store.Open(path);
        ++n;
        // Files set aside earlier stay in the folder, so the number grows with each row: the
        // second one becomes ".corrupt-2".
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(store.Size(), 0u) << c.what << ": starts fresh";
        // Opening leaves the path free; a new file appears only with the next save.
        EXPECT_FALSE(fs::exists(path)) << c.what;
        ASSERT_TRUE(fs::exists(aside)) << c.what << ": moved aside, numbered after the last";
        EXPECT_EQ(ReadBytes(aside), before) << c.what << ": kept byte for byte";
        ASSERT_EQ(logged.size(), 1u) << c.what;
        EXPECT_NE(logged[0].find("moved aside as " + aside), std::string::npos) << logged[0];
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save()) << c.what << ": the fresh store saves where the old one was";
        // The next row's shell command would otherwise open this fresh store and add its table to
        // it.
        fs::remove(path);
    }
}

TEST_F(PreferenceStoreTest, UnwritableFolderKeepsTheStoreInMemory) {
    // A regular file where the folder should be: no user, root included, can write there.
    WriteBytes((folder / "blocked").string(), "x");
    const std::string blocked = (folder / "blocked" / "preferences.sqlite").string();
    PreferenceStore store;
    store.Open(blocked);
    store.SetInt("gems", 4);
    EXPECT_FALSE(store.Save());
    // The value is changed again so that the second save has something new to write, and it still
    // must not log another line.
    store.SetInt("gems", 5);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("gems"), 5) << "play goes on with the values in memory";
    ASSERT_EQ(logged.size(), 1u) << "one line, not one per save";
    EXPECT_NE(logged[0].find("keeping settings in memory"), std::string::npos) << logged[0];
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreWithoutComplaint) {
    WriteBytes(path, "");
    PreferenceStore store;
    store.Open(path);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// Each save writes the same generation number under every key; a file holding a mix of
// generations, or one that does not open, would show a save that was not atomic.
TEST_F(PreferenceStoreTest, KillDuringSaveLeavesTheOldOrTheNewState) {
    constexpr int KEYS = 300;
    constexpr int KILLS = 12;
    // A fixed seed repeats the same waiting times, though where a save is cut still depends on the
    // machine.
    std::mt19937 random(20261222);
    int lastSeen = 0;
    int killedMidSave = 0;  // runs that left a journal: a save was cut off half done
    for (int run = 0; run < KILLS; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child inherits the fixture's sink, which would only fill its own copy of the
            // list.
            LogOutput::SetSink(nullptr);
            PreferenceStore store;
            store.Open(path);
            // Has no exit on purpose: the child must not return into the test runner, and only the
            // signal ends it. It goes on from the generation already on disk, so numbers grow
            // across runs.
            for (int generation = store.GetInt("generation") + 1;; ++generation) {
                store.SetInt("generation", generation);
                for (int k = 0; k < KEYS; ++k) {
                    store.SetInt("key" + std::to_string(k), generation);
                }
                store.SetString("text", "generation " + std::to_string(generation));
                store.Save();
            }
        }
        // Between 2 and 40 milliseconds, so that the kills fall at different points: before the
        // first save, inside one, or between two.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Makes sure the child was ended by the signal and did not stop by itself, which would
        // make the run prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Has to be looked at before the store is opened, because opening rolls the journal back
        // and removes it.
        killedMidSave += fs::exists(path + "-journal");
        PreferenceStore store;
        store.Open(path);
        ASSERT_FALSE(fs::exists(path + ".corrupt-1")) << "run " << run;
        const int generation = store.GetInt("generation");
        // The child may have saved nothing new, but the number must not fall below one already
        // seen on disk.
        EXPECT_GE(generation, lastSeen) << "a saved state was lost";
        lastSeen = generation;
        // Killed before its first finished save: then there must be no entries at all, not just no
        // generation.
        if (generation == 0) {
            EXPECT_EQ(store.Size(), 0u);
            continue;
        }
        // The 300 numbered keys, the generation and the text make 302. If one save had been half
        // applied, some key would carry the number before it.
        ASSERT_EQ(store.Size(), size_t(KEYS + 2));
        for (int k = 0; k < KEYS; ++k) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(k)), generation) << "run " << run;
        }
        EXPECT_EQ(store.GetString("text"), "generation " + std::to_string(generation));
    }
    // Without this the test would pass if every child died before saving anything. The count of
    // interrupted saves is only recorded, since it depends on timing.
    EXPECT_GT(lastSeen, 0) << "no save finished in any run";
    RecordProperty("killedMidSave", killedMidSave);
}

TEST_F(PreferenceStoreTest, PrefsFacadeResetsToAnEmptyMemoryStore) {
    Prefs::Store().Open(path);
    Prefs::SetInt("gems", 3);
    // The value was not saved and the store had a file; afterwards the value is gone and the store
    // no longer has a file behind it.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("gems"), 0);
    EXPECT_FALSE(Prefs::Store().IsPersistent());
}

// A second process (the sqlite3 shell) holding a lock: busy is never taken for broken. A
// store locked past the wait is read-only for the run; a save that meets a writer's or a
// reader's lock keeps its changes for the next save.
TEST_F(PreferenceStoreTest, LocksOfAnotherProcessAreWaitedForAndNeverLoseTheStore) {
    {
        PreferenceStore store;
        store.Open(path);
        store.SetInt("gems", 7);
        ASSERT_TRUE(store.Save());
    }
    const std::string saved = ReadBytes(path);
    // Holds a lock for as long as it lives, by feeding SQL to a sqlite3 process whose input stays
    // open. It has to be a named variable: a temporary would give the lock up at once.
    struct Holder {
        FILE* shell;
        Holder(const std::string& file, const char* sql) {
            shell = popen(("sqlite3 '" + file + "' > /dev/null").c_str(), "w");
            std::fputs(sql, shell);
            // Without the flush the SQL would sit in this process's buffer and no lock would be
            // taken. The pause then gives the shell time to start and run it.
            std::fflush(shell);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        // pclose also waits for the process to end, so the lock is gone when the destructor
        // returns.
        ~Holder() { pclose(shell); }  // the shell ends at the end of its input: the lock goes
    };
    {
        const Holder exclusive(path, "BEGIN EXCLUSIVE;\n");
        PreferenceStore store;
        // Set before Open, since opening is what meets the lock; 200 milliseconds keep the test
        // short.
        store.SetBusyTimeout(200);
        store.Open(path);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.GetInt("gems"), 0) << "nothing could be read";
        store.SetInt("gems", 1);
        EXPECT_FALSE(store.Save());
        // The store is declared after the holder and so is destroyed first, while the lock still
        // stands: closing it cannot write the change either.
        EXPECT_TRUE(store.LosesChanges());
    }
    EXPECT_EQ(ReadBytes(path), saved) << "neither moved aside nor written over";
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    // The first lock is a writer's that changes no rows, the second a reader's kept by an open
    // transaction. In SQLite's journal mode both let others read, but neither lets another program
    // finish a commit.
    for (const char* lock : {"BEGIN IMMEDIATE;\nDELETE FROM prefs WHERE 0;\n", "BEGIN;\nSELECT count(*) FROM prefs;\n"}) {
        SCOPED_TRACE(lock);
        PreferenceStore store;
        store.SetBusyTimeout(200);
        std::string problem;
        store.onSaveProblem = [&](const std::string& p) { problem += p; };
        {
            // Here the holder lives in the inner block and the store outside it, so that the same
            // store can try again after the lock is gone.
            const Holder held(path, lock);
            store.Open(path);
            EXPECT_EQ(store.GetInt("gems"), 7) << "a reader or a writer does not stop reading";
            store.SetInt("gems", 8);
            EXPECT_FALSE(store.Save());
            EXPECT_FALSE(store.Save()) << "still locked";
            EXPECT_NE(problem.find("is locked by another program"), std::string::npos) << problem;
        }
        // The 8 was not set again: the two failed saves kept it as an unsaved change.
        EXPECT_TRUE(store.Save()) << "written at the next save once the lock is gone";
        PreferenceStore reopened;
        reopened.Open(path);
        EXPECT_EQ(reopened.GetInt("gems"), 8);
        // Puts back the 7 that the next round expects to read.
        reopened.SetInt("gems", 7);
        ASSERT_TRUE(reopened.Save());
    }
}

// A store of ours with the wrong types or NULLs in some rows: those rows are skipped with
// one line and the rest is read.
TEST_F(PreferenceStoreTest, RowsOfTheWrongTypeOrWithNullsAreSkipped) {
    // The columns have no types or constraints, so SQLite stores each value just as given, NULL
    // keys included. Of the ten rows two are good. In row e, 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits, so it counts as the wrong type instead.
    const std::string sql = "sqlite3 '" + path + "' \"PRAGMA application_id = 1145457752; "
        "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES ('gems', 'i', 5), "
        "('checkpoint', 's', 'c04'), (NULL, 'i', 1), ('a', NULL, 1), ('b', 'i', NULL), ('c', 's', NULL), "
        "('d', 'i', 'text'), ('e', 'i', 4294967296), ('f', 'x', 1), (x'00ff', 'i', 2);\"";
    ASSERT_EQ(std::system(sql.c_str()), 0);
    PreferenceStore store;
    store.Open(path);
    EXPECT_EQ(store.GetInt("gems"), 5);
    EXPECT_EQ(store.GetString("checkpoint"), "c04");
    EXPECT_EQ(store.Size(), 2u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("8 entries of the wrong type"), std::string::npos) << logged[0];
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// The aside name stays within a file name's 255 bytes, and the tries are bounded.
TEST_F(PreferenceStoreTest, AStoreWithALongNameIsMovedAsideUnderAShorterName) {
    // 250 bytes is still a legal name, but adding ".corrupt-1" makes 260, so the name has to be
    // shortened before the number is added.
    const std::string name = (folder / std::string(250, 'p')).string();
    WriteBytes(name, "this is not a database\n");
    PreferenceStore store;
    store.Open(name);
    EXPECT_FALSE(fs::exists(name));
    ASSERT_EQ(logged.size(), 1u);
    const size_t at = logged[0].find("moved aside as ");
    ASSERT_NE(at, std::string::npos) << logged[0];
    // 15 is the length of "moved aside as ", and the name ends at the next comma, so the folder's
    // path must not contain one.
    const std::string aside = logged[0].substr(at + 15, logged[0].find(',', at) - at - 15);
    EXPECT_TRUE(fs::exists(aside)) << aside;
    EXPECT_LE(fs::path(aside).filename().string().size(), 255u);
    EXPECT_NE(aside.find(".corrupt-1"), std::string::npos);
}

// Only a missing, empty or SQLite file of ours may be named to hold the store; a file
// with a journal beside it is left to the open, which rolls it back first.
TEST_F(PreferenceStoreTest, AFileNamedForTheStoreIsExaminedBeforeItIsOpened) {
    const std::string ours = SavedStoreBytes();
    const std::string other = (folder / "other.db").string();
    ASSERT_EQ(std::system(("sqlite3 '" + other + "' 'CREATE TABLE t(x);'").c_str()), 0);
    fs::create_directories(folder / "sub");
    WriteBytes(path, ours);
    WriteBytes((folder / "empty").string(), "");
    WriteBytes((folder / "notes.txt").string(), "notes");
    // The length is given because the text holds a zero byte, which would otherwise end it early.
    // These 16 bytes are SQLite's signature, but a full header has 100.
    WriteBytes((folder / "short").string(), std::string("SQLite format 3\0", 16));
    // The content is no SQLite file, yet it must not be refused: with a journal beside it, the
    // file may look broken until the journal is rolled back.
    WriteBytes((folder / "journalled").string(), "not yet rolled back");
    WriteBytes((folder / "journalled-journal").string(), "journal");
    const struct {
        std::string file;
        const char* refusal;
    } cases[] = {
        {path, ""},
        {(folder / "missing").string(), ""},
        {(folder / "empty").string(), ""},
        {(folder / "journalled").string(), ""},
        {(folder / "notes.txt").string(), "is not a SQLite store"},
        {(folder / "short").string(), "is not a SQLite store (its header is cut short)"},
        {other, "is a SQLite database of another program"},
        {(folder / "sub").string(), "is a folder"},
        {"/dev/null", "is a device"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreFile::Refusal(c.file), c.refusal) << c.file;
    // Examining a file must leave it as it was, above all one that belongs to somebody else.
    EXPECT_EQ(ReadBytes((folder / "notes.txt").string()), "notes");
}

}  // namespace
