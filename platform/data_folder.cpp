#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder = "data";
    return folder;
}
}  // namespace

void DataFolder::Set(const std::string& folder) {
    // PathOf adds its own slash. One character is always left, so "/" stays the root.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    Folder() = trimmed;
}

bool DataFolder::FindDefault(const std::string& executablePath) {
    std::error_code error;
    // Follows symbolic links, so a linked executable finds the data beside the real one.
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), error);
    if (error) exe = fs::path(executablePath);
    const fs::path dir = exe.parent_path();
    // For /opt/bin/game these are /opt/bin/data, /opt/data and /opt/share/dipflux.
    const fs::path candidates[] = {dir / "data", dir.parent_path() / "data",
                                   dir.parent_path() / "share" / "dipflux"};
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, error)) {
            Set(candidate.string());
            return true;
        }
    }
    return false;
}

const std::string& DataFolder::Get() { return Folder(); }

std::string DataFolder::PathOf(const std::string& relative) { return Folder() + "/" + relative; }

void DataFolder::Reset() { Folder() = "data"; }

namespace {

FileInfo InfoOf(const struct stat& info) {
    return {uint64_t(std::max<off_t>(info.st_size, 0)),
            int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileInfo> InfoOfFile(const std::string& path, bool folder) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !(folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))) {
        return std::nullopt;
    }
    return InfoOf(info);
}

std::optional<std::string> ReadTextFile(const std::string& path, FileInfo* fileInfo, uint64_t maxBytes) {
    // One open that never waits (a FIFO is refused, not read), one fstat for the kind and
    // size, and reads straight into the string.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (fileInfo) *fileInfo = InfoOf(info);
        if (uint64_t(std::max<off_t>(info.st_size, 0)) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        // Room for one byte more than the size: a read that stops short at exactly the
        // size fstat gave is the whole file as it was stamped (one that grew since reads
        // past it and goes on to its end), so one read call is enough.
        const size_t size = size_t(std::max<off_t>(info.st_size, 0));
        std::string read(size_t(std::min<uint64_t>(uint64_t(size) + 1, maxBytes)), '\0');
        size_t got = 0;
        while (true) {
            if (got == read.size()) {  // it grew since fstat, or it is at the bound
                if (got >= maxBytes) {
                    // Read whole only when its end follows: one byte more is too large.
                    char more = 0;
                    ssize_t n = 0;
                    do n = ::read(fd, &more, 1);
                    while (n < 0 && errno == EINTR);
                    if (n == 0) text = std::move(read);
                    break;
                }
                read.resize(size_t(std::min<uint64_t>(read.size() + 4096, maxBytes)));
            }
            const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) text = std::move(read.erase(got));
                break;
            }
            got += size_t(n);
            if (got == size && got < read.size()) {
                text = std::move(read.erase(got));
                break;
            }
        }
    }
    ::close(fd);
    return text;
}

std::optional<std::string> ReadTextAsset(const std::string& name) {
    for (const char* extension : {"", ".txt", ".xml"}) {
        if (auto text = ReadTextFile(DataFolder::PathOf(name + extension))) {
            return text;
        }
    }
    return std::nullopt;
}
