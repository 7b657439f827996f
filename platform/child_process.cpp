#include "platform/child_process.h"

#include "platform/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

std::optional<ChildResult> RunChild(const std::vector<std::string>& args, size_t maxBytes) {
    if (args.empty()) return std::nullopt;
    int out[2];
    if (pipe(out) != 0) {
        Log("cannot start %s (%s)", args[0].c_str(), std::strerror(errno));
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (started != 0) {
        close(out[0]);
        Log("cannot start %s (%s)", args[0].c_str(), std::strerror(started));
        return std::nullopt;
    }
    ChildResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (result.output.size() < maxBytes) result.output.append(buffer, size_t(n));
    }
    close(out[0]);
    if (result.output.size() > maxBytes) result.output.resize(maxBytes);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
#else
std::optional<ChildResult> RunChild(const std::vector<std::string>& args, size_t) {
    Log("cannot start %s: a browser page runs no programs", args.empty() ? "" : args[0].c_str());
    return std::nullopt;
}
#endif
