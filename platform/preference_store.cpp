#include "platform/preference_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "platform/web_host.h"

namespace {

// Marks the file as ours ("DFLX"); a SQLite file without it is another program's store.
constexpr int32_t APPLICATION_ID = 0x44464C58;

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

Db OpenDb(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    return Statement(raw);
}

// Runs a statement that returns one integer; nullopt when it fails.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement.get(), 0);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string FreeCorruptName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) {
            return candidate;
        }
    }
}

}  // namespace

void PreferenceStore::OpenInMemory() {
    values.clear();
    path.clear();
    dirty = false;
    saveFailureLogged = false;
}

void PreferenceStore::Open(const std::string& file) {
    OpenInMemory();
    path = file;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return;  // first launch: the file is made by the first save
    }
    if (!Load()) {
        values.clear();
    }
}

// Reads every value. False when the file is not a readable store of ours (it has been
// moved aside or, when that is impossible, the store has gone to memory).
bool PreferenceStore::Load() {
    // Read-write, so that SQLite can roll back a save that a killed process left half done.
    Db db = OpenDb(path, SQLITE_OPEN_READWRITE);
    if (!db) {
        db = OpenDb(path, SQLITE_OPEN_READONLY);
    }
    if (!db) {
        Log("cannot open the preference store %s; keeping settings in memory", path.c_str());
        path.clear();
        return false;
    }
    const std::optional<int64_t> pages = QueryInt(db.get(), "PRAGMA page_count");
    if (pages && *pages == 0) {
        return true;  // an empty file: the first save never finished
    }
    Statement check = Prepare(db.get(), "PRAGMA quick_check");
    const bool intact = check && sqlite3_step(check.get()) == SQLITE_ROW &&
                        std::string_view(reinterpret_cast<const char*>(
                            sqlite3_column_text(check.get(), 0))) == "ok";
    check.reset();
    if (!intact) {
        db.reset();
        MoveAside("not a readable store");
        return false;
    }
    if (QueryInt(db.get(), "PRAGMA application_id") != APPLICATION_ID) {
        db.reset();
        MoveAside("a store of another program");
        return false;
    }
    Statement rows = Prepare(db.get(), "SELECT key, type, value FROM prefs");
    if (!rows) {
        db.reset();
        MoveAside("a store of another shape");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        const std::string_view kind = type ? type : "";
        if (kind == "i" && sqlite3_column_type(rows.get(), 2) == SQLITE_INTEGER) {
            values[key] = int32_t(sqlite3_column_int64(rows.get(), 2));
        } else if (kind == "s") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
            values[key] = std::string(text ? text : "");
        } else {
            rc = SQLITE_CORRUPT;
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        rows.reset();
        db.reset();
        MoveAside("a store of another shape");
        return false;
    }
    return true;
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::string aside = FreeCorruptName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log("preference store %s is %s and cannot be moved aside (%s); keeping settings in "
            "memory",
            path.c_str(), reason.c_str(), error.message().c_str());
        path.clear();
        return;
    }
    // A journal left beside the old file must not be played back into the new one.
    std::filesystem::rename(path + "-journal", aside + "-journal", error);
    Log("preference store %s is %s; moved aside as %s, starting fresh", path.c_str(),
        reason.c_str(), aside.c_str());
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

// A write of the value already held changes nothing, so the next save has nothing to do.
void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        if (const int32_t* held = std::get_if<int32_t>(&found->second); held && *held == value) return;
        found->second = value;
    } else {
        values.emplace(key, value);
    }
    dirty = true;
}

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
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool PreferenceStore::Save() {
    if (path.empty()) {
        return false;
    }
    if (!dirty) {
        return true;
    }
    Db db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    bool ok = db && Exec(db.get(), "PRAGMA synchronous = FULL") &&
              Exec(db.get(), "BEGIN IMMEDIATE");
    ok = ok && Exec(db.get(), CREATE_TABLE) &&
         Exec(db.get(), ("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str()) &&
         Exec(db.get(), "DELETE FROM prefs");
    Statement insert = ok ? Prepare(db.get(), "INSERT INTO prefs (key, type, value) VALUES (?, ?, ?)")
                          : nullptr;
    ok = ok && insert;
    for (auto entry = values.begin(); ok && entry != values.end(); ++entry) {
        sqlite3_stmt* statement = insert.get();
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, entry->first.data(), int(entry->first.size()),
                          SQLITE_STATIC);
        if (const int32_t* number = std::get_if<int32_t>(&entry->second)) {
            sqlite3_bind_text(statement, 2, "i", 1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(entry->second);
            sqlite3_bind_text(statement, 2, "s", 1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, text.data(), int(text.size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    insert.reset();
    ok = ok && Exec(db.get(), "COMMIT");
    if (!ok) {
        if (!saveFailureLogged) {
            Log("cannot write the preference store %s (%s); keeping settings in memory",
                path.c_str(), db ? sqlite3_errmsg(db.get()) : "cannot create the file");
            saveFailureLogged = true;
        }
        if (db) {
            Exec(db.get(), "ROLLBACK");
        }
        return false;
    }
    dirty = false;
    WebHost::PersistFiles();  // a page keeps its files in IndexedDB: copied after each write
    saveFailureLogged = false;
    ++diskWrites;
    return true;
}

PreferenceStore& Prefs::Store() {
    static PreferenceStore store;
    return store;
}

void Prefs::Reset() { Store().OpenInMemory(); }
