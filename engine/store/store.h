#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/subsystem.h"

namespace engine {

class Log;

// A saved key of integer type with the default its readers pass. A stored value outside
// low..high is read as the nearest bound, with one log line; the default is never clamped.
struct IntKey {
    std::string_view name;
    std::int32_t defaultValue = 0;
    std::int32_t low = std::numeric_limits<std::int32_t>::min();
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
};
// A saved key of string type; reads give "" when it was never written.
struct StringKey {
    std::string_view name;
};

// The saved store: a persistent map from key strings to 32-bit integers or strings.
// Reads are served from memory; every write is committed to disk before it returns.
// File: <dataDir>/saved.db, table saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT).
//
// A file is only ever set aside when SQLite finds it is not a database or is corrupt (it is
// renamed with its -wal and -shm, never deleted). A file that cannot be written (a full or
// read-only disk) is kept as it is: the game plays from what could be read and tells the player
// once, through onCannotSave, that progress is not being saved. The data folder is locked for as
// long as the store is open, so that two games never write over each other's progress.
class Store : public Subsystem {
public:
    static constexpr std::chrono::milliseconds kBusyTimeout{10000};

    // Opens (or creates) the store in dataDir; an empty dataDir keeps it in memory only.
    // `busyTimeout` is how long to wait for another program that holds the file.
    static std::unique_ptr<Store> open(const std::string& dataDir, Log& log,
                                       std::chrono::milliseconds busyTimeout = kBusyTimeout);
    ~Store() override;

    void attach(Engine& engine, Services& services) override;

    // False when the data folder cannot be used at all (it is a file, it can be neither read nor
    // written, another game holds it, the file stayed busy): the game must not start.
    bool usable() const;
    // Whether writes reach the disk now (true in memory).
    bool saving() const;
    // Why the store is unusable or not saving, one sentence; "" when all is well.
    const std::string& problem() const;
    // `tell` is called once, the first time progress cannot be saved (at once when that is
    // already known), with a short text for the player.
    void onCannotSave(std::function<void(const std::string& text)> tell);

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    std::int32_t get(const IntKey& key) const;
    void set(const IntKey& key, std::int32_t value) { setInt(key.name, value); }
    std::string get(const StringKey& key) const { return getString(key.name); }
    void set(const StringKey& key, std::string_view value) { setString(key.name, value); }

    // The writes made inside `writes` reach the disk together, in one transaction, or not at
    // all; reads see them at once either way.
    void together(const std::function<void()>& writes);

    // The file behind the store ("" in memory).
    const std::string& path() const;

    // Told the key of every write, after it is made (tests check the order of writes).
    void setWriteObserver(std::function<void(std::string_view key)> observer) {
        observer_ = std::move(observer);
    }

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    void written(std::string_view key);
    std::unique_ptr<Impl> impl_;
    std::function<void(std::string_view)> observer_;
};

}  // namespace engine
