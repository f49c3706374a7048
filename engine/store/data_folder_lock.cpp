/*
 * Guards a data folder with a flock on a file inside it. take opens the file, tries the lock
 * without waiting and, once it holds it, writes its process id, which readHolder reads back for a
 * process that is turned away. Moving hands over the descriptor, so a single object closes it.
 */
#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

std::string readHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid;
    // A failed read gives n = -1, so the loop is skipped and the id stays empty.
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) pid += buf[i];
    return pid;
}

}  // namespace

DataFolderLock DataFolderLock::take(const std::string& dir) {
    const std::string file = (std::filesystem::path(dir) / kFileName).string();
    bool writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A read-only folder may still hold the file; a shared descriptor locks as well.
        const int why = errno;
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {State::Unavailable, -1, std::strerror(why)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because readHolder and close may change errno.
        const int error = errno;
        std::string holder = readHolder(fd);
        ::close(fd);
        if (error == EWOULDBLOCK) return {State::HeldElsewhere, -1, std::move(holder)};
        return {State::Unavailable, -1, std::strerror(error)};
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Written only under the lock, so the id of a current holder is not overwritten. A failure
        // is ignored: the lock holds without the id.
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {State::Held, fd, ""};
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)), detail_(std::move(other.detail_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other one is taken over.
        if (fd_ >= 0) ::close(fd_);
        state_ = other.state_;
        fd_ = std::exchange(other.fd_, -1);
        detail_ = std::move(other.detail_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace engine
