#pragma once
// The SQLite file behind the saved store; private to the store module.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A value as the file holds it: an integer (any width) or text.
using StoredValue = std::variant<std::int64_t, std::string>;
using StoredRow = std::pair<std::string, StoredValue>;

class StoreFile {
public:
    enum class Outcome {
        Open,        // ready; the rows were read
        Damaged,     // SQLite says it is not a database, or is corrupt
        Busy,        // another program held it past the busy time-out
        Unwritable,  // it cannot be written (full or read-only disk, no permission)
        Failed,      // anything else; the file is left alone
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string reason;  // for the log and the player, e.g. "the disk is full"
    };

    explicit StoreFile(std::string path) : path_(std::move(path)) {}
    ~StoreFile() { close(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }

    // Opens (creating it when missing) for reading and writing; the rows are read before
    // anything is written, so a damaged file is never changed before it is set aside.
    Result openWritable(std::chrono::milliseconds busyTimeout, std::vector<StoredRow>& rows);
    // Reads what can be read without writing anything, then closes. `walUnread` is set when the
    // file's -wal holds changes that could not be read with it.
    Result readOnly(std::vector<StoredRow>& rows, bool& walUnread);
    // Renames the file with its -wal and -shm beside it; returns the new name, or "" with the
    // reason in `error` (then nothing was moved).
    std::string moveAside(std::string& error);
    // Writes these rows in one transaction; an empty reason means success.
    std::string write(
        const std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>>& rows);
    void close();

private:
    int load(std::vector<StoredRow>& rows);
    int exec(const char* sql);
    int writeRow(const std::string& key, const std::variant<std::int32_t, std::string>& value);
    std::string reasonOf(int code) const;
    Result fail(int code);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* putInt_ = nullptr;
    sqlite3_stmt* putText_ = nullptr;
};

}  // namespace engine
