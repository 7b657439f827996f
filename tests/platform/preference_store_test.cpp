/*
 * Saves settings to a database file in a private folder, opens them again and checks what
 * survives. Values live in memory as soon as they are set and reach the file when Save is called,
 * so the tests compare a second store, or the file's bytes, with the first. Damaged or foreign
 * files have to be moved aside, and a place that cannot be written has to leave a working store in
 * memory. One test kills a saving process again and again to show that a save happens whole or not
 * at all.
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

namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running side by side
        // do not share a file.
        folder = fs::temp_directory_path() /
                 ("dipflux-prefs-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "preferences.sqlite").string();
        LogOutput::Reset();
        LogOutput::SetEchoToStderr(false);
        // The sink holds a pointer to this fixture, so TearDown must reset the log before the
        // fixture goes away.
        LogOutput::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        LogOutput::Reset();
        fs::remove_all(folder);
    }

    // Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string.
    static std::string ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Makes a valid store, takes its bytes and removes the file again, so the caller starts with
    // nothing at path.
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

    // Quotes, a semicolon and a comment mark must be kept as plain text, both as a key and as part
    // of one.
    const std::string hostile = "c1'); DROP TABLE prefs; --";
    store.SetInt("gems", 12);
    // The lowest int is written as a difference because 2147483648 does not fit an int literal
    // before the minus is applied.
    store.SetInt("negative", -2147483647 - 1);
    store.SetString("checkpoint", "c12");
    store.SetString("empty", "");
    store.SetInt("checkpoint:" + hostile, 1);
    store.SetString(hostile, "value with 'quotes' and \"more\"");
    EXPECT_EQ(store.GetInt("gems"), 12) << "writes take effect at once";
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(fs::exists(path));

    PreferenceStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.GetInt("gems"), 12);
    EXPECT_EQ(reopened.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetString("checkpoint"), "c12");
    EXPECT_EQ(reopened.GetString("empty"), "");
    EXPECT_EQ(reopened.GetInt("checkpoint:" + hostile), 1);
    EXPECT_EQ(reopened.GetString(hostile), "value with 'quotes' and \"more\"");
    // The six are gems, negative, checkpoint, empty and the two keys built from the SQL text.
    EXPECT_EQ(reopened.Size(), 6u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(PreferenceStoreTest, TypesShareOneKeySpace) {
    PreferenceStore store;
    store.OpenInMemory();
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", 5), 5) << "a string read as an integer gives the default";
    // A key holds one value of one type, so the integer replaces the string instead of standing
    // beside it.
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
    // The value 0 is also what a missing integer reads as, so presence is checked with HasKey.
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
    // A change is judged by type as well as value: 3 over 3 is no change, but "3" over 3 is. A new
    // key counts even when its value is the default 0.
    const std::vector<Case> cases = {
        {"an equal integer", [](PreferenceStore& s) { s.SetInt("gems", 3); }, false},
        {"an equal string", [](PreferenceStore& s) { s.SetString("checkpoint", "c2"); }, false},
        {"deleting a missing key", [](PreferenceStore& s) { s.DeleteKey("nothing"); }, false},
        {"a changed integer", [](PreferenceStore& s) { s.SetInt("gems", 4); }, true},
        {"a new key", [](PreferenceStore& s) { s.SetInt("other", 0); }, true},
        {"the same digits as a string", [](PreferenceStore& s) { s.SetString("gems", "3"); }, true},
        {"a string key made an integer", [](PreferenceStore& s) { s.SetInt("checkpoint", 0); }, true},
        {"deleting everything", [](PreferenceStore& s) { s.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two saved values, not from what the case before it wrote.
        fs::remove(path);
        {
            // The inner scope closes the first store before the file's bytes are taken for
            // comparison.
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
        // Save succeeds even when there is nothing to write; the bytes tell the two outcomes
        // apart.
        EXPECT_TRUE(store.Save()) << c.what;
        EXPECT_EQ(ReadBytes(path) != before, c.written) << c.what;
    }
    PreferenceStore empty;
    empty.OpenInMemory();
    empty.DeleteAll();
    EXPECT_FALSE(empty.HasUnsavedChanges()) << "deleting an empty store changes nothing";
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreMovedAsideNeverOverwritten) {
    const std::string ours = SavedStoreBytes();
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, "this is not a database\n"); }},
        {"a truncated store",
         [&](const std::string& p) { WriteBytes(p, ours.substr(0, ours.size() / 2)); }},
        {"a store of another shape",
         [](const std::string& p) {
             const std::string sql = "sqlite3 '" + p + "' 'CREATE TABLE other(x); INSERT INTO other VALUES (1);'";
             // This needs the sqlite3 command line tool. A failed ASSERT in a lambda leaves just
             // the lambda, so the test would run on with whatever is at path.
             ASSERT_EQ(std::system(sql.c_str()), 0);
         }},
        {"our table without our mark",
         [](const std::string& p) {
             // The right table name and columns are not enough for a file to be accepted as a
             // store.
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
        // Earlier files stay in the folder, so the cases end up as .corrupt-1 to .corrupt-4 and
        // none replaces another.
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(store.Size(), 0u) << c.what << ": starts fresh";
        EXPECT_FALSE(fs::exists(path)) << c.what;
        ASSERT_TRUE(fs::exists(aside)) << c.what << ": moved aside, numbered after the last";
        EXPECT_EQ(ReadBytes(aside), before) << c.what << ": kept byte for byte";
        ASSERT_EQ(logged.size(), 1u) << c.what;
        EXPECT_NE(logged[0].find("moved aside as " + aside), std::string::npos) << logged[0];
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save()) << c.what << ": the fresh store saves where the old one was";
        // The saved fresh store is removed so that the next case can make its file at the same
        // path.
        fs::remove(path);
    }
}

TEST_F(PreferenceStoreTest, UnwritableFolderKeepsTheStoreInMemory) {
    // A regular file where the folder should be: no user, root included, can write there.
    WriteBytes((folder / "blocked").string(), "x");
    // This path runs through a regular file, so it can be neither opened nor created.
    const std::string blocked = (folder / "blocked" / "preferences.sqlite").string();
    PreferenceStore store;
    store.Open(blocked);
    store.SetInt("gems", 4);
    EXPECT_FALSE(store.Save());
    store.SetInt("gems", 5);
    // The second failed save checks that the store keeps quiet after its first complaint.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("gems"), 5) << "play goes on with the values in memory";
    ASSERT_EQ(logged.size(), 1u) << "one line, not one per save";
    EXPECT_NE(logged[0].find("keeping settings in memory"), std::string::npos) << logged[0];
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreWithoutComplaint) {
    // A file of zero bytes is an empty database to SQLite, so it is not treated as damaged.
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
    // A fixed seed gives the same delays in each run, though what the child has reached by then
    // still varies.
    std::mt19937 random(20261222);
    int lastSeen = 0;
    int killedMidSave = 0;  // runs that left a journal: a save was cut off half done
    for (int run = 0; run < KILLS; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it never returns into the test framework and runs
        // the remaining tests twice.
        if (child == 0) {
            LogOutput::SetSink(nullptr);
            PreferenceStore store;
            store.Open(path);
            // The child goes on from the last saved generation, so the number keeps rising over
            // the runs.
            for (int generation = store.GetInt("generation") + 1;; ++generation) {
                store.SetInt("generation", generation);
                for (int k = 0; k < KEYS; ++k) {
                    store.SetInt("key" + std::to_string(k), generation);
                }
                store.SetString("text", "generation " + std::to_string(generation));
                store.Save();
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is examined, and leaves no zombie
        // behind.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // This has to come before Open, because SQLite rolls back a leftover journal and removes
        // it when the database is next read.
        killedMidSave += fs::exists(path + "-journal");
        // The store closes at the end of each pass, so no open database is carried over the next
        // fork.
        PreferenceStore store;
        store.Open(path);
        ASSERT_FALSE(fs::exists(path + ".corrupt-1")) << "run " << run;
        const int generation = store.GetInt("generation");
        // Equal is allowed, since a child may die before it finishes a new save.
        EXPECT_GE(generation, lastSeen) << "a saved state was lost";
        lastSeen = generation;
        // Generation 0 means no save has finished yet, so not a single key may be there.
        if (generation == 0) {
            EXPECT_EQ(store.Size(), 0u);
            continue;
        }
        // The two extra keys are "generation" and "text", which makes 302 in all.
        ASSERT_EQ(store.Size(), size_t(KEYS + 2));
        for (int k = 0; k < KEYS; ++k) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(k)), generation) << "run " << run;
        }
        EXPECT_EQ(store.GetString("text"), "generation " + std::to_string(generation));
    }
    EXPECT_GT(lastSeen, 0) << "no save finished in any run";
    // The count is recorded but not checked, because timing decides whether a kill lands inside a
    // save.
    RecordProperty("killedMidSave", killedMidSave);
}

TEST_F(PreferenceStoreTest, PrefsFacadeResetsToAnEmptyMemoryStore) {
    Prefs::Store().Open(path);
    Prefs::SetInt("gems", 3);
    // Reset also lets go of the opened file, so later calls through Prefs work in memory and leave
    // the disk alone.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("gems"), 0);
    EXPECT_FALSE(Prefs::Store().IsPersistent());
}

}  // namespace
