/*
 * Launches an X server as a child process, reads the display number it reports through a pipe,
 * exports that as DISPLAY, and ends the server from the destructor by the process id kept in the
 * object.
 */
#include "tests/engine/render/xvfb.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace rendertest {

namespace {
constexpr const char* kXvfb = "/usr/bin/Xvfb";
}

bool Xvfb::installed() { return access(kXvfb, X_OK) == 0; }

bool Xvfb::start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    // Xvfb picks a free display itself and writes its number to the pipe.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{kXvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    const int rc = posix_spawn(&pid_, kXvfb, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that dies early gives end of file at once
    // instead of a 10-second wait.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        // Back to -1, so that the destructor signals no process.
        pid_ = -1;
        why = "cannot start Xvfb";
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace rendertest
