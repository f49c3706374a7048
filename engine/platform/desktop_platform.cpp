/*
 * Opens addresses by starting xdg-open as a child process, and clears away the children that have
 * ended. launch adds each child's pid to children_; beginFrame and the destructor have
 * reapChildren take out the finished ones without blocking.
 */
#include "engine/platform/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/engine.h"

extern char** environ;

namespace engine {

DesktopPlatform::DesktopPlatform(Kind running, bool online) : running_(running), online_(online) {}

DesktopPlatform::~DesktopPlatform() { reapChildren(false); }

void DesktopPlatform::beginFrame() {
    Platform::beginFrame();
    if (!children_.empty()) reapChildren(false);
}

void DesktopPlatform::launch(const std::string& url) {
    if (engine().config().headless) {
        engine().log().info("Platform: headless, not opening " + url);
        return;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine().log().warning(std::string("Platform: could not start xdg-open: ") + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

// With `wait` false, waitpid gives 0 for a child still running, and that pid is kept. Any other
// result, an error included, drops it.
void DesktopPlatform::reapChildren(bool wait) {
    std::vector<pid_t> running;
    for (pid_t pid : children_) {
        int status = 0;
        pid_t r = 0;
        do {
            r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0) running.push_back(pid);
    }
    children_ = std::move(running);
}

}  // namespace engine
