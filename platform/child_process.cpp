/*
 * Runs another program with its output and errors joined in one pipe, which the caller polls.
 * Start launches it, Running notices its end and sets the status, and TakeOutput drains the pipe.
 * The pipe outlives the process, so output can still be taken after Running has turned false. In a
 * browser build Start fails and the rest does nothing.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

ChildProcess::~ChildProcess() {
    Kill();
#ifndef __EMSCRIPTEN__
    if (pipeFd >= 0) close(pipeFd);
#endif
}

#ifdef __EMSCRIPTEN__

bool ChildProcess::Start(const std::vector<std::string>&, std::string& why) {
    why = "other programs cannot run in a browser page";
    return false;
}
bool ChildProcess::Running() { return false; }
std::string ChildProcess::TakeOutput() { return ""; }
void ChildProcess::Kill() {}

#else

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& why) {
    if (pid > 0 || argv.empty()) {
        why = pid > 0 ? "a program is running already" : "no program named";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A group of its own, so Kill ends the programs it starts in turn too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    // No PATH search is made, and the error comes back as the result, not in errno.
    const int error = posix_spawn(&child, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With this copy of the write end left open, read would never report the end of the output.
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        why = "cannot run " + argv[0] + ": " + std::strerror(error);
        return false;
    }
    // Without O_NONBLOCK, TakeOutput would wait whenever the program is silent.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid = child;
    pipeFd = fds[0];
    status = -1;
    return true;
}

bool ChildProcess::Running() {
    if (pid <= 0) return false;
    int raw = 0;
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == 0) return true;
    // Exit code 3 gives 3, an end by SIGKILL gives 128 + 9 = 137, and a failed waitpid gives 127.
    status = done < 0 ? 127 : WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    pid = -1;
    return false;
}

std::string ChildProcess::TakeOutput() {
    std::string out;
    if (pipeFd < 0) return out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, size_t(n));
            continue;
        }
        if (n == 0) {  // the program closed its end: all is read
            close(pipeFd);
            pipeFd = -1;
        }
        // Also reached when nothing is waiting for now; the pipe then stays open for the next
        // call.
        break;
    }
    return out;
}

void ChildProcess::Kill() {
    if (pid <= 0) return;
    // The negative number addresses the whole process group that Start set up.
    kill(-pid, SIGKILL);
    int raw = 0;
    // This wait blocks until the program is reaped, so no zombie stays behind.
    waitpid(pid, &raw, 0);
    status = 128 + SIGKILL;
    pid = -1;
}

#endif
