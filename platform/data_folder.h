#pragma once
// The data folder: where every asset is found by name (levels, pictures, sounds, the
// catalogue's data files). --data DIR sets it; otherwise the folder "data" beside the
// executable or one level up (the build tree), then the install prefix's share/dipflux.

#include <cstdint>
#include <optional>
#include <string>

class DataFolder {
public:
    static void Set(const std::string& folder);  // ends in no slash
    // Looks for the default folders from the executable's own path; false when none exists.
    static bool FindDefault(const std::string& executablePath);
    static const std::string& Get();
    // The full path of a file under the folder (no check that it exists).
    static std::string PathOf(const std::string& relative);
    static void Reset();
};

// A regular file's size and modification time (nanoseconds since the epoch).
struct FileInfo {
    uint64_t size = 0;
    int64_t modified = 0;
    bool operator==(const FileInfo&) const = default;
};

// The whole file; nullopt when it cannot be read, is not a regular file or is larger
// than maxBytes (then nothing of it is read). With info, also what the file was as it
// was opened (its size tells a file too large).
std::optional<std::string> ReadTextFile(const std::string& path, FileInfo* info = nullptr,
                                        uint64_t maxBytes = UINT64_MAX);
// One stat; nullopt for a missing file or one that is not a regular file (with folder,
// one that is not a folder).
std::optional<FileInfo> InfoOfFile(const std::string& path, bool folder = false);

// A text asset by name, as "Levels/chunk-list": the file NAME, NAME.txt or NAME.xml under
// the data folder, in that order. nullopt when none is readable (the caller logs it).
std::optional<std::string> ReadTextAsset(const std::string& name);
