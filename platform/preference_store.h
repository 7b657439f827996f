#pragma once
// Persistent key-value preference store: 32-bit integers and strings under text keys.
// Writes take effect in memory at once; Save() writes the whole state to disk in one
// SQLite transaction, so a process killed during a save leaves either the previous or
// the new saved state on disk. Keys are data (chunk names among them), never SQL.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

class PreferenceStore {
public:
    // Loads the store at path. Never fails: a file that is not a readable store is moved
    // aside as "<path>.corrupt-<n>" and the store starts fresh; a file or folder that
    // cannot be read or written leaves the store in memory. Each case logs one line.
    void Open(const std::string& path);
    // A store that never touches the disk (tests, and when there is no data folder).
    void OpenInMemory();

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    std::optional<std::string> GetString(const std::string& key) const;  // absent: nullopt
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole state to disk when it changed since the last save. False when it
    // stayed in memory only (no file, or the write failed: logged once until one works).
    bool Save();

    // Whether a value changed since the last save (an equal write changes nothing).
    bool HasUnsavedChanges() const { return dirty; }
    // Saves that wrote the disk since the process started (measurement only).
    long DiskWrites() const { return diskWrites; }
    bool IsPersistent() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    size_t Size() const { return values.size(); }

private:
    using Value = std::variant<int32_t, std::string>;

    bool Load();
    void MoveAside(const std::string& reason);

    std::map<std::string, Value> values;
    std::string path;          // empty: memory only
    bool dirty = false;
    bool saveFailureLogged = false;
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
