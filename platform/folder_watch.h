#pragma once
// FolderWatch: whether the files of one folder that match a filter were written, added,
// removed, renamed or touched since the watch began, as the kernel reports it (inotify),
// so a caller that keeps what it read from the folder need not look at every file to
// know that nothing changed. Where the kernel cannot watch, Watching() is false and the
// caller compares the files itself.

#include <functional>
#include <string>
#include <string_view>

class FolderWatch {
public:
    // relevant: whether a file name's changes count (a change to the folder itself does).
    FolderWatch(const std::string& folder, std::function<bool(std::string_view)> relevant);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return fd >= 0; }
    // Whether a relevant change was reported since the watch began (it stays so).
    bool Changed();

private:
    int fd = -1;
    bool changed = false;
    std::function<bool(std::string_view)> relevant;
};
