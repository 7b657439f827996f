/*
 * Holds settings as 32-bit integers or strings in a map in memory and mirrors the whole map to a
 * one-table SQLite file. Opening fills the map from the file; getters and setters then touch
 * memory alone, and Save rewrites the table in one transaction when something changed. An empty
 * path means memory only, readOnly means the file stays unwritten for this run, and dirty means
 * the map has changes not yet saved. Trouble while loading ends in one of the first two states or
 * in the file being moved aside, so callers get their defaults instead of an error.
 */
#include "platform/preference_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "platform/store_file.h"
#include "platform/web_host.h"

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite stores integers and text just as Save binds
// them; Read relies on that when it compares the storage class with the type tag.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('i', 's')),"
    " value NOT NULL) WITHOUT ROWID";

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Db OpenDb(const std::string& path, int flags, int busyTimeoutMs) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Owned before rc is looked at: SQLite usually hands back a handle even when opening fails,
    // and that handle must be closed too.
    Db db(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    // Makes sqlite3_step return extended codes, without which Read could not tell
    // SQLITE_READONLY_ROLLBACK from other read-only errors.
    sqlite3_extended_result_codes(raw, 1);
    // Another program (a backup tool, the sqlite3 shell, a second copy of the game) may
    // hold a lock for a moment: wait for it rather than take "busy" for a broken file.
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    return db;
}

// Null on failure; the cause stays on the connection, so callers fetch it from there before making
// another call on it.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    return Statement(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The byte count is asked for after the text, since fetching the text may convert the value.
// Passing the length keeps zero bytes inside a string; NULL becomes an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// A private copy of the store (and of its journal) in a fresh temporary folder, removed
// with the object: SQLite rolls the copy's journal back without touching the real files.
class StoreCopy {
public:
    // Process id and counter keep the folders of parallel runs and of several copies apart. Any
    // failed step returns early with made still false, and the destructor removes what was there
    // by then.
    StoreCopy(const std::string& path, bool withJournal) {
        static int copies = 0;
        std::error_code error;
        folder = fs::temp_directory_path(error) /
                 ("dipflux-store-" + std::to_string(getpid()) + "-" + std::to_string(++copies));
        // Clears what an earlier process with the same id may have left; create_directories
        // returns false for a folder that already exists.
        fs::remove_all(folder, error);
        if (!fs::create_directories(folder, error)) return;
        const fs::path file = folder / "store";
        if (!fs::copy_file(path, file, error)) return;
        // SQLite finds a journal by name alone, so the copy's journal must be called like the
        // copied file plus "-journal".
        if (withJournal && !fs::copy_file(path + "-journal", file.string() + "-journal", error)) return;
        made = true;
    }
    ~StoreCopy() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    bool Made() const { return made; }
    std::string File() const { return (folder / "store").string(); }

private:
    fs::path folder;
    bool made = false;
};

}  // namespace

// Also the reset that starts every Open: unsaved changes are dropped, and the empty path makes
// Save return false.
void PreferenceStore::OpenInMemory() {
    values.clear();
    prepared.clear();
    path.clear();
    dirty = false;
    readOnly = false;
    saveFailed = false;
    problem.clear();
    problemTold = false;
}

void PreferenceStore::Open(const std::string& file, Role role) {
    OpenInMemory();
    path = file;
    if (!StoreFile::IsRegularOrMissing(path)) {
        Log("preference store %s is not a regular file; keeping settings in memory", path.c_str());
        path.clear();
        return;
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        return;  // first launch: the file is made by the first save
    }
    Load(role);
}

// Reads every value of one file. Rows of the wrong type or with NULLs are skipped and
// counted; anything else that goes wrong says what kind of trouble it is.
PreferenceStore::Reading PreferenceStore::Read(const std::string& file, bool writable) const {
    Reading reading;
    // Read-write, so that SQLite can roll back a save that a killed process left half done.
    Db db = OpenDb(file, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, busyTimeoutMs);
    // Turns an SQLite code into a ReadResult. The rollback case compares the full extended code
    // and comes first, because its low byte is plain SQLITE_READONLY, which would end up as
    // UNREADABLE.
    const auto fail = [&](int rc, const char* unreadable) {
        if (rc == SQLITE_READONLY_ROLLBACK) {
            reading.result = ReadResult::NEEDS_WRITE_TO_ROLL_BACK;
        } else if (IsBusy(rc)) {
            reading.result = ReadResult::LOCKED;
        } else if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM ||
                   (rc & 0xff) == SQLITE_NOMEM) {
            reading.result = ReadResult::CANNOT_OPEN;
            reading.why = db ? sqlite3_errmsg(db.get()) : "cannot be opened";
        } else {
            reading.result = ReadResult::UNREADABLE;
            reading.why = unreadable;
        }
        return reading;
    };
    // OpenDb has already dropped the handle and its code, so a general "cannot open" code is
    // passed on.
    if (!db) return fail(SQLITE_CANTOPEN, "");
    // SQLite does not read the file when opening it, so a bad header, a lock or a journal waiting
    // to be rolled back first shows at this statement.
    Statement pages = Prepare(db.get(), "PRAGMA page_count");
    if (!pages) return fail(sqlite3_extended_errcode(db.get()), "not a readable store");
    int rc = sqlite3_step(pages.get());
    if (rc != SQLITE_ROW) return fail(rc, "not a readable store");
    if (sqlite3_column_int64(pages.get(), 0) == 0) return reading;  // an empty file: the first save never finished
    // Finalizing ends the read that the statement, stopped at its first row, would otherwise hold
    // open.
    pages.reset();

    Statement check = Prepare(db.get(), "PRAGMA quick_check");
    if (!check) return fail(sqlite3_extended_errcode(db.get()), "not a readable store");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc, "not a readable store");
    // quick_check gives the single row "ok" for a sound file and descriptions of the damage
    // otherwise, so the first row decides.
    if (Text(check.get(), 0) != "ok") return fail(SQLITE_CORRUPT, "not a readable store");
    check.reset();

    Statement id = Prepare(db.get(), "PRAGMA application_id");
    if (!id) return fail(sqlite3_extended_errcode(db.get()), "not a readable store");
    rc = sqlite3_step(id.get());
    if (rc != SQLITE_ROW) return fail(rc, "not a readable store");
    // SQLITE_ERROR matches none of the special cases in fail, so the result is UNREADABLE with
    // this text as the reason.
    if (sqlite3_column_int64(id.get(), 0) != StoreFile::APPLICATION_ID) return fail(SQLITE_ERROR, "a store of another program");
    id.reset();

    Statement rows = Prepare(db.get(), "SELECT key, type, value FROM prefs");
    // A missing prefs table or column already fails here, while the statement is compiled.
    if (!rows) return fail(sqlite3_extended_errcode(db.get()), "a store of another shape");
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const bool hasKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        const std::string type = sqlite3_column_type(row, 1) == SQLITE_TEXT ? Text(row, 1) : "";
        const int valueType = sqlite3_column_type(row, 2);
        const int64_t number = sqlite3_column_int64(row, 2);
        // Tag, storage class and range must all agree. An 'i' row holding 3000000000 is above
        // INT32_MAX (2147483647), so it is skipped and counted, not cut down to 32 bits.
        if (hasKey && type == "i" && valueType == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
            reading.values[Text(row, 0)] = int32_t(number);
        } else if (hasKey && type == "s" && valueType == SQLITE_TEXT) {
            reading.values[Text(row, 0)] = Text(row, 2);
        } else {
            ++reading.skipped;
        }
    }
    // Only SQLITE_DONE means that every row was seen. Values gathered before a failure stay in the
    // reading, but Load takes them only when the result is OK.
    if (rc != SQLITE_DONE) return fail(rc, "not a readable store");
    return reading;
}

void PreferenceStore::Load(Role role) {
    // Must come before the first Read, which opens the real file for writing and would play the
    // journal into it.
    SetAsideForeignJournal();
    Reading reading = Read(path, true);
    // A second try without write access. It may itself report NEEDS_WRITE_TO_ROLL_BACK, so it has
    // to stand before that check.
    if (reading.result == ReadResult::CANNOT_OPEN) reading = Read(path, false);
    if (reading.result == ReadResult::NEEDS_WRITE_TO_ROLL_BACK) {
        // The rollback is done on a private copy; the file itself waits for a run that may
        // write it.
        const StoreCopy copy(path, true);
        Reading rolledBack = copy.Made() ? Read(copy.File(), true) : Reading{ReadResult::CANNOT_OPEN, "", {}, 0};
        readOnly = true;
        problem = "the preference store " + path + " cannot be written";
        if (rolledBack.result == ReadResult::OK) {
            // The result is now OK, so the switch below takes over the values and reports skipped
            // rows as for a normal read.
            reading = std::move(rolledBack);
            Log("preference store %s has an unfinished save and cannot be written to roll it back; read as the "
                "rollback leaves it, left as it is and not written in this run",
                path.c_str());
        } else {
            Log("preference store %s has an unfinished save and cannot be written to roll it back; left as it is, "
                "settings kept in memory for this run",
                path.c_str());
            return;
        }
    }
    switch (reading.result) {
        case ReadResult::OK:
            values = std::move(reading.values);
            if (reading.skipped > 0) {
                Log("preference store %s: %d entries of the wrong type or with empty fields skipped", path.c_str(),
                    reading.skipped);
            }
            return;
        case ReadResult::LOCKED:
            // Save deletes all rows before inserting the map, so writing after a load that read
            // nothing would wipe the stored settings. The path is kept so that Save can report the
            // problem.
            readOnly = true;
            problem = "the preference store " + path + " is locked by another program";
            Log("preference store %s is locked by another program (still after %d ms); this run starts from the "
                "defaults and does not write it",
                path.c_str(), busyTimeoutMs);
            return;
        case ReadResult::CANNOT_OPEN:
            Log("cannot open the preference store %s (%s); keeping settings in memory", path.c_str(),
                reading.why.c_str());
            path.clear();
            return;
        case ReadResult::UNREADABLE:
            if (role == Role::PLAYER) MoveAside(reading.why);
            else Refuse(reading.why);
            return;
        case ReadResult::NEEDS_WRITE_TO_ROLL_BACK:
            return;  // handled above
    }
}

// SQLite plays a hot journal into whatever file has the matching name. One that does not
// roll this store back into a readable store of ours (while the store alone reads) came
// from another database: it is kept under another name instead.
bool PreferenceStore::SetAsideForeignJournal() {
    const std::string journal = path + "-journal";
    std::error_code error;
    const auto size = fs::file_size(journal, error);
    // A missing or empty journal has nothing to play back, and one beside a store that is locked
    // for writing may belong to a save in progress.
    if (error || size == 0 || StoreFile::WriteLockedByAnother(path)) return false;
    {
        const StoreCopy rolled(path, true);
        // A copy that could not be made proves nothing, so the journal stays. It is moved only if
        // the store fails with it and reads without it.
        if (!rolled.Made() || Read(rolled.File(), true).result == ReadResult::OK) return false;
        const StoreCopy alone(path, false);
        if (!alone.Made() || Read(alone.File(), true).result != ReadResult::OK) return false;
    }
    const std::string aside = StoreFile::FreeAsideName(journal, ".foreign-");
    // rename returns nothing here; the comma makes the error code it filled in the value tested.
    if (aside.empty() || (fs::rename(journal, aside, error), error)) return false;
    Log("preference store %s: the journal beside it belongs to another database; moved aside as %s", path.c_str(),
        aside.c_str());
    return true;
}

// On success the path stays set, so the next save creates a new file there. On failure the path is
// cleared, which keeps Save away from the old file.
void PreferenceStore::MoveAside(const std::string& reason) {
    const std::string aside = StoreFile::FreeAsideName(path, ".corrupt-");
    std::error_code error;
    if (!aside.empty()) fs::rename(path, aside, error);
    if (aside.empty() || error) {
        Log("preference store %s is %s and cannot be moved aside (%s); keeping settings in memory", path.c_str(),
            reason.c_str(), aside.empty() ? "no free name beside it" : error.message().c_str());
        path.clear();
        return;
    }
    // A journal left beside the old file must not be played back into the new one.
    if (fs::exists(path + "-journal", error)) fs::rename(path + "-journal", aside + "-journal", error);
    Log("preference store %s is %s; moved aside as %s, starting fresh", path.c_str(), reason.c_str(), aside.c_str());
}

// A store named on the command line is the user's choice of file: it is neither moved
// nor overwritten.
void PreferenceStore::Refuse(const std::string& reason) {
    // The path is kept, so a Save with changes reaches its readOnly branch and passes on the
    // problem.
    readOnly = true;
    problem = "the preference store " + path + " is " + reason;
    Log("preference store %s is %s; left as it is, settings kept in memory for this run", path.c_str(),
        reason.c_str());
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const int32_t* value = std::get_if<int32_t>(&found->second);
    // A string held under the key also yields the default; nothing is converted.
    return value ? *value : defaultValue;
}

// A write of the value already held changes nothing, so the next save has nothing to do.
void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        if (const int32_t* held = std::get_if<int32_t>(&found->second); held && *held == value) return;
        found->second = value;
    } else if (auto entry = prepared.extract(key)) {
        // Reuses the node made by MakeRoomFor, so neither the entry nor its key is allocated again
        // here.
        entry.mapped() = value;
        values.insert(std::move(entry));
    } else {
        values.emplace(key, value);
    }
    dirty = true;
}

// Prepares a spare entry for a later SetInt. It is kept apart from values, so HasKey and Save do
// not see its placeholder 0. Clearing a full set costs little: a dropped key just takes the
// ordinary emplace in SetInt.
void PreferenceStore::MakeRoomFor(const std::string& key) {
    if (values.count(key) || prepared.count(key)) return;
    if (prepared.size() >= MAX_PREPARED) prepared.clear();
    prepared.emplace(key, int32_t(0));
}

// nullopt covers both a missing key and a held integer, which keeps them apart from a stored empty
// string.
std::optional<std::string> PreferenceStore::GetString(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    if (!value) {
        return std::nullopt;
    }
    return *value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        if (const std::string* held = std::get_if<std::string>(&found->second); held && *held == value) return;
        found->second = value;
    } else {
        values.emplace(key, value);
    }
    dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) != 0) {
        dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    // dirty is left as it was: if the last key was deleted since the last save, that change still
    // waits to be written.
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool PreferenceStore::Save() {
    if (path.empty()) {
        return false;
    }
    // Tested before readOnly, so a store that may not be written still reports success while there
    // is nothing to write.
    if (!dirty) {
        return true;
    }
    if (readOnly) {
        TellSaveProblem();  // logged once when the store was opened
        return false;
    }
    int failure = SQLITE_OK;
    std::string message;
    Db db = StoreFile::IsRegularOrMissing(path)
                ? OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs)
                : nullptr;
    // Keeps the code and message of the first failure, before later calls such as ROLLBACK replace
    // them on the connection.
    const auto step = [&](bool ok) {
        if (!ok && failure == SQLITE_OK) {
            failure = db ? sqlite3_extended_errcode(db.get()) : SQLITE_CANTOPEN;
            message = db ? sqlite3_errmsg(db.get()) : "cannot create the file";
        }
        return ok && failure == SQLITE_OK;
    };
    // The && chain keeps Exec away from a null db. SQLite does not allow synchronous to change
    // inside a transaction, so it is set first. BEGIN IMMEDIATE takes the write lock at once, so a
    // busy file shows up before anything is changed.
    bool ok = step(db != nullptr) && step(Exec(db.get(), "PRAGMA synchronous = FULL")) &&
              step(Exec(db.get(), "BEGIN IMMEDIATE"));
    // Remembered separately because ok may turn false later, while ROLLBACK is due only if BEGIN
    // succeeded.
    const bool inTransaction = ok;
    // Table, id and rows change in one transaction, so a reader finds the old contents or the new,
    // never a mixture. Deleting all rows first means removed keys need no tracking.
    ok = ok && step(Exec(db.get(), CREATE_TABLE)) &&
         step(Exec(db.get(), ("PRAGMA application_id = " + std::to_string(StoreFile::APPLICATION_ID)).c_str())) &&
         step(Exec(db.get(), "DELETE FROM prefs"));
    Statement insert = ok ? Prepare(db.get(), "INSERT INTO prefs (key, type, value) VALUES (?, ?, ?)") : nullptr;
    ok = ok && step(insert != nullptr);
    for (auto entry = values.begin(); ok && entry != values.end(); ++entry) {
        sqlite3_stmt* statement = insert.get();
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(statement);
        // SQLITE_STATIC makes SQLite use the bytes without copying; the map is not changed during
        // the loop, so they outlive the step.
        sqlite3_bind_text(statement, 1, entry->first.data(), int(entry->first.size()), SQLITE_STATIC);
        if (const int32_t* number = std::get_if<int32_t>(&entry->second)) {
            sqlite3_bind_text(statement, 2, "i", 1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(entry->second);
            sqlite3_bind_text(statement, 2, "s", 1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, text.data(), int(text.size()), SQLITE_STATIC);
        }
        ok = step(sqlite3_step(statement) == SQLITE_DONE);
    }
    insert.reset();
    ok = ok && step(Exec(db.get(), "COMMIT"));
    if (!ok) {
        const bool busy = IsBusy(failure);
        if (!saveFailed) {
            if (busy) {
                Log("preference store %s is locked by another program (still after %d ms); the changes stay in "
                    "memory and are written at the next save",
                    path.c_str(), busyTimeoutMs);
            } else {
                Log("cannot write the preference store %s (%s); keeping settings in memory", path.c_str(),
                    message.c_str());
            }
        }
        // Limits logging to the first of several failures in a row. dirty stays true, so the next
        // Save tries the whole map again.
        saveFailed = true;
        problem = "the preference store " + path + (busy ? " is locked by another program" : " cannot be written");
        if (inTransaction) Exec(db.get(), "ROLLBACK");
        TellSaveProblem();
        return false;
    }
    if (saveFailed) Log("preference store %s written", path.c_str());
    dirty = false;
    WebHost::PersistFiles();  // a page keeps its files in IndexedDB: copied after each write
    saveFailed = false;
    problem.clear();
    ++diskWrites;
    return true;
}

void PreferenceStore::TellSaveProblem() {
    // Without a callback problemTold stays false, so one set later still hears of the problem. The
    // flag is raised before the call, so a callback that saves again does not re-enter itself;
    // only reopening clears it.
    if (problemTold || !onSaveProblem) return;
    problemTold = true;
    onSaveProblem(problem);
}

PreferenceStore& Prefs::Store() {
    // Built at the first call and shared by all callers from then on.
    static PreferenceStore store;
    return store;
}

// Leaves the shared store without a file until Open is called on it again.
void Prefs::Reset() { Store().OpenInMemory(); }
