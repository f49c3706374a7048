/*
 * Reads, replaces and deletes whole files in one folder, addressed by bare names. Each operation
 * gets its path from pathOf(), where an empty result stands for a refused name or no configured
 * folder and ends the operation. Writing goes through a temporary file that is flushed, closed and
 * renamed into place, after which the folder itself is flushed.
 */
#include "engine/net/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

// write() may accept only part of the bytes, so the loop advances by what was taken until nothing
// is left. Empty input succeeds at once.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is durable only once the folder's own entry list is on disk.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: by now the rename has succeeded, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool DataFolder::isPlainName(std::string_view name) {
    // Refusing a leading '.' rules out "." and ".." as well as hidden files; the character check
    // below rules out '/'.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string DataFolder::pathOf(std::string_view name) const {
    if (dir_.empty() || !isPlainName(name)) return {};
    return (std::filesystem::path(dir_) / std::string(name)).string();
}

bool DataFolder::exists(std::string_view name) const {
    const std::string path = pathOf(name);
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload does not throw; on an error the answer is false.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> DataFolder::read(std::string_view name, std::size_t maxBytes) const {
    const std::string path = pathOf(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Refuses an oversized file before any memory is taken for it. A missing file also ends here,
    // through ec.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool DataFolder::write(std::string_view name, std::string_view bytes) const {
    const std::string path = pathOf(name);
    if (path.empty()) return false;
    std::error_code ec;
    // The error is not checked because without the folder the open below fails and reports it.
    std::filesystem::create_directories(dir_, ec);

    // A name starting with '.' is never a plain name, so the temporary file cannot clash with one.
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep simultaneous writers apart: the first write of "save" in process
    // 42 uses ".save.tmp-42-0".
    const std::string temp =
        (std::filesystem::path(dir_) /
         ("." + std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
            .string();
    // O_EXCL makes the open fail if the file already exists, so a leftover is never written into.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name
    // pointing at incomplete content.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a complete write and a clean close. On a failure the old file
    // stays and the temporary one is deleted.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(dir_);
    return true;
}

bool DataFolder::remove(std::string_view name) const {
    const std::string path = pathOf(name);
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Removing a missing file sets no error, so it counts as success.
    return !ec;
}

}  // namespace engine
