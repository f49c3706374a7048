#pragma once
#include <string>

namespace engine {

// An advisory lock on <dir>/instance.lock, held from take() until the object is destroyed, so
// that one game at a time uses a data folder. The file records the holder's process id. Its
// descriptor is closed on exec: a program the game starts never inherits the lock.
class DataFolderLock {
public:
    enum class State {
        Held,           // this process holds the folder
        HeldElsewhere,  // another process does (holder() names it when known)
        Unavailable,    // the lock file could not be opened (detail() says why)
    };

    static DataFolderLock take(const std::string& dir);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    // The process id written by the holder, or "" when it could not be read.
    const std::string& holder() const { return detail_; }
    const std::string& detail() const { return detail_; }

    static constexpr const char* kFileName = "instance.lock";

private:
    DataFolderLock(State state, int fd, std::string detail)
        : state_(state), fd_(fd), detail_(std::move(detail)) {}
    State state_;
    int fd_ = -1;
    std::string detail_;
};

}  // namespace engine
