#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole files in the persistent data folder (Engine::Config::dataDir). Only plain names built
// by our own code are accepted (letters, digits, '_', '-', '.', not starting with '.'), so a
// name can never reach outside the folder. With no folder configured nothing exists and every
// write fails.
class DataFolder {
public:
    explicit DataFolder(std::string dir) : dir_(std::move(dir)) {}

    static bool isPlainName(std::string_view name);

    const std::string& dir() const { return dir_; }
    // The full path of a file of this folder, or "" for a name that is not plain.
    std::string pathOf(std::string_view name) const;

    bool exists(std::string_view name) const;
    // The whole file, bytes unchanged; nothing when it is missing, unreadable, or larger than
    // maxBytes (judged before anything is read).
    std::optional<std::string> read(std::string_view name, std::size_t maxBytes = SIZE_MAX) const;
    // Replaces the file atomically: the bytes go to a temporary file of the same folder, are
    // flushed to disk, and the temporary file is renamed over the old one. A crash leaves either
    // the old file or the new one, never a part of either. False when nothing was replaced.
    bool write(std::string_view name, std::string_view bytes) const;
    // False when the file could not be deleted; deleting a missing file succeeds.
    bool remove(std::string_view name) const;

private:
    std::string dir_;
};

}  // namespace engine
