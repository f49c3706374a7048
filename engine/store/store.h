#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/subsystem.h"

namespace engine {

class Log;

// A saved key of integer type with the default its readers pass.
struct IntKey {
    std::string_view name;
    std::int32_t defaultValue = 0;
};
// A saved key of string type; reads give "" when it was never written.
struct StringKey {
    std::string_view name;
};

// The saved store: a persistent map from key strings to 32-bit integers or strings.
// Reads are served from memory; every write is committed to disk before it returns.
// File: <dataDir>/saved.db, table saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT).
class Store : public Subsystem {
public:
    // Opens (or creates) the store in dataDir; an empty dataDir keeps it in memory only.
    // A file that is not a readable database is moved aside and a fresh store is started.
    static std::unique_ptr<Store> open(const std::string& dataDir, Log& log);
    ~Store() override;

    void attach(Engine& engine, Services& services) override;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    std::int32_t get(const IntKey& key) const { return getInt(key.name, key.defaultValue); }
    void set(const IntKey& key, std::int32_t value) { setInt(key.name, value); }
    std::string get(const StringKey& key) const { return getString(key.name); }
    void set(const StringKey& key, std::string_view value) { setString(key.name, value); }

    // The file behind the store ("" in memory).
    const std::string& path() const;

    // Told the key of every write, after it is made (tests check the order of writes).
    void setWriteObserver(std::function<void(std::string_view key)> observer) { observer_ = std::move(observer); }

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::function<void(std::string_view)> observer_;
};

}  // namespace engine
