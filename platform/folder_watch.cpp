/*
 * Tells whether anything relevant changed in a folder by draining the kernel's queue of inotify
 * events when asked. Any doubt counts as a change: no watch, a broken one, lost events or an event
 * without a file name. Builds without inotify report a change on every call.
 */
#include "platform/folder_watch.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr uint32_t EVENTS = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                            IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
}  // namespace

FolderWatch::FolderWatch(const std::string& folder, std::function<bool(std::string_view)> relevant)
    : relevant(std::move(relevant)) {
    // Non-blocking, so that Changed can read until the queue is empty without waiting for the next
    // event.
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd >= 0 && inotify_add_watch(fd, folder.c_str(), EVENTS) < 0) {
        close(fd);
        fd = -1;
    }
}

FolderWatch::~FolderWatch() {
    if (fd >= 0) close(fd);
}

bool FolderWatch::Changed() {
    if (fd < 0) return true;
    alignas(inotify_event) char buffer[16384];
    // Once a change is found nothing more is read, as the answer can no longer turn back to false.
    while (!changed) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;  // nothing more reported
        if (n <= 0) {
            changed = true;  // the watch broke: it can no longer tell
            break;
        }
        // Records vary in length: a fixed header, then len bytes holding the zero-padded name, so
        // each step adds both.
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            const bool named = event.len > 0 && name[0] != '\0';
            // An overflow means events were dropped and IN_IGNORED that the watch is gone, so
            // neither can be matched against the filter.
            if ((event.mask & (IN_Q_OVERFLOW | IN_IGNORED)) || !named || this->relevant(name)) changed = true;
            at += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
    return changed;
}

#else

FolderWatch::FolderWatch(const std::string&, std::function<bool(std::string_view)> relevant)
    : relevant(std::move(relevant)) {}
FolderWatch::~FolderWatch() = default;
// Nothing watches here, so every change is possible.
bool FolderWatch::Changed() { return changed = true; }

#endif
