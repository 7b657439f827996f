#include "platform/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The SQLite file header: its first 16 bytes, and the application id at offset 68
// (big-endian), as the file format documents.
constexpr char SQLITE_MAGIC[] = "SQLite format 3";  // with its NUL: 16 bytes
constexpr size_t HEADER_BYTES = 100;
constexpr size_t APPLICATION_ID_OFFSET = 68;

// SQLite's unix locks: the write (RESERVED) lock is a POSIX lock on one byte past 1 GiB.
constexpr off_t RESERVED_BYTE = 0x40000001;

// Most file systems allow 255 bytes in one file name.
constexpr size_t NAME_LIMIT = 255;
constexpr int ASIDE_TRIES = 1000;

}  // namespace

namespace StoreFile {

bool IsRegularOrMissing(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return true;
    return !error && status.type() == fs::file_type::regular;
}

std::string Refusal(const std::string& path) {
    if (path.empty()) return "is an empty name";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
        case fs::file_type::not_found: return "";
        case fs::file_type::regular: break;
        case fs::file_type::directory: return "is a folder";
        case fs::file_type::fifo: return "is a named pipe";
        case fs::file_type::character:
        case fs::file_type::block: return "is a device";
        default: return error ? "cannot be examined (" + error.message() + ")" : "is not a regular file";
    }
    if (fs::exists(path + "-journal", error)) return "";  // its open rolls the journal back first
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    char header[HEADER_BYTES] = {};
    in.read(header, sizeof header);
    const size_t got = size_t(in.gcount());
    if (got == 0) return "";  // an empty file: a first save that never finished
    if (got < sizeof SQLITE_MAGIC || std::memcmp(header, SQLITE_MAGIC, sizeof SQLITE_MAGIC) != 0) {
        return "is not a SQLite store";
    }
    if (got < HEADER_BYTES) return "is not a SQLite store (its header is cut short)";
    const auto* id = reinterpret_cast<const unsigned char*>(header + APPLICATION_ID_OFFSET);
    const uint32_t application = uint32_t(id[0]) << 24 | uint32_t(id[1]) << 16 | uint32_t(id[2]) << 8 | id[3];
    if (application != uint32_t(APPLICATION_ID)) return "is a SQLite database of another program";
    return "";
}

std::string FreeAsideName(const std::string& path, const std::string& suffix) {
    const fs::path whole(path);
    const std::string folder = whole.has_parent_path() ? whole.parent_path().string() + "/" : "";
    const std::string name = whole.filename().string();
    for (int n = 1; n <= ASIDE_TRIES; ++n) {
        const std::string tail = suffix + std::to_string(n);
        const std::string shown = name.size() + tail.size() <= NAME_LIMIT
                                      ? name
                                      : name.substr(0, NAME_LIMIT - std::min(tail.size(), NAME_LIMIT));
        const std::string candidate = folder + shown + tail;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(candidate, error);
        if (status.type() == fs::file_type::not_found) return candidate;
        if (error) return "";  // the folder itself cannot be examined: no try will do better
    }
    return "";
}

// Called with no connection of ours open on the file: closing a descriptor drops every
// POSIX lock this process holds on it.
bool WriteLockedByAnother(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = RESERVED_BYTE;
    lock.l_len = 1;
    const bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(fd);
    return held;
}

}  // namespace StoreFile
