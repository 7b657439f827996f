#pragma once
// Persistent key-value preference store: 32-bit integers and strings under text keys.
// Writes take effect in memory at once; Save() writes the whole state to disk in one
// SQLite transaction, so a process killed during a save leaves either the previous or
// the new saved state on disk. Keys are data (chunk names among them), never SQL.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

class PreferenceStore {
public:
    // Whose file it is. The player's own store is moved aside when it is not a readable
    // store, so the game starts fresh where it always looks; a store named on the command
    // line is never moved aside, only left as it is and not written.
    enum class Role { PLAYER, NAMED };

    // Loads the store at path. Never fails; each case below logs one line:
    // - a file another program holds locked is waited for (the busy timeout); still
    //   locked, the run starts from the defaults and never writes it;
    // - a file whose unfinished save can only be rolled back with write access it lacks
    //   is read as the rollback leaves it, and not written;
    // - a journal beside the file that is not its own is moved aside, never played into it;
    // - a file that is not a readable store is moved aside as "<path>.corrupt-<n>" (PLAYER)
    //   or left untouched and unwritten (NAMED), and the store starts fresh;
    // - rows of the wrong type or with NULLs are skipped; the rest is read;
    // - a file or folder that cannot be read or written leaves the store in memory.
    void Open(const std::string& path, Role role = Role::PLAYER);
    // A store that never touches the disk (tests, and when there is no data folder).
    void OpenInMemory();
    // Keeps the values as they are but never writes them: what a run does from here on
    // is not kept (a level played from the editor). A copy made before puts the file back.
    void KeepInMemory() { path.clear(); }

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    // Makes the entry of a key not held yet now, kept aside, so that the first SetInt of
    // that key later allocates nothing (a gem's key when the gem comes into the level,
    // written when it is taken). Changes no value: the store holds the key only once
    // written. At most MAX_PREPARED entries wait; more drop the waiting ones.
    void MakeRoomFor(const std::string& key);
    static constexpr size_t MAX_PREPARED = 256;
    std::optional<std::string> GetString(const std::string& key) const;  // absent: nullopt
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole state to disk when it changed since the last save. False when it
    // stayed in memory only (no file, a read-only store, or the write failed: logged once
    // until one works). A store locked by another program is waited for; the changes of a
    // write that still found it locked stay in memory and go with the next save.
    bool Save();

    // Whether a value changed since the last save (an equal write changes nothing).
    bool HasUnsavedChanges() const { return dirty; }
    // Whether changes exist that this run should write but could not (a failed or refused
    // save): the run's progress would be lost with the process.
    bool LosesChanges() const { return dirty && (readOnly || saveFailed); }
    // Why the last save failed or is refused, for the player ("the store ... is locked");
    // empty when nothing failed.
    const std::string& SaveProblem() const { return problem; }
    // Saves that wrote the disk since the process started (measurement only).
    long DiskWrites() const { return diskWrites; }
    bool IsPersistent() const { return !path.empty(); }
    // The file is read but this run never writes it (see Open).
    bool IsReadOnly() const { return readOnly; }
    const std::string& Path() const { return path; }
    size_t Size() const { return values.size(); }

    // How long a lock held by another program is waited for, at open and at each save.
    static constexpr int BUSY_TIMEOUT_MS = 3000;
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs = milliseconds; }

    // Called once, with SaveProblem(), the first time a save with changes fails or is
    // refused, so the player can be told that progress is not being kept.
    std::function<void(const std::string&)> onSaveProblem;

private:
    using Value = std::variant<int32_t, std::string>;
    enum class ReadResult { OK, LOCKED, NEEDS_WRITE_TO_ROLL_BACK, CANNOT_OPEN, UNREADABLE };
    struct Reading {
        ReadResult result = ReadResult::OK;
        std::string why;  // for UNREADABLE and CANNOT_OPEN
        std::map<std::string, Value> values;
        int skipped = 0;  // rows of the wrong type or with NULLs
    };

    Reading Read(const std::string& file, bool writable) const;
    void Load(Role role);
    bool SetAsideForeignJournal();
    void MoveAside(const std::string& reason);
    void Refuse(const std::string& reason);
    void TellSaveProblem();

    std::map<std::string, Value> values;
    std::map<std::string, Value> prepared;  // entries made ahead by MakeRoomFor, not values
    std::string path;          // empty: memory only
    bool dirty = false;
    bool readOnly = false;
    bool saveFailed = false;
    std::string problem;
    bool problemTold = false;
    int busyTimeoutMs = BUSY_TIMEOUT_MS;
    long diskWrites = 0;
};

// The game's one store, reached statically as the game's code expects.
class Prefs {
public:
    static PreferenceStore& Store();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static void MakeRoomFor(const std::string& key) { Store().MakeRoomFor(key); }
    static std::optional<std::string> GetString(const std::string& key) {
        return Store().GetString(key);
    }
    static void SetString(const std::string& key, const std::string& value) {
        Store().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static void Reset();  // an empty in-memory store, for tests
};
