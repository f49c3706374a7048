#include "engine/store/store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<std::int32_t, std::string>;

}  // namespace

struct Store::Impl {
    Log& log;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* putInt = nullptr;
    sqlite3_stmt* putText = nullptr;
    std::unordered_map<std::string, Value, StringHash, std::equal_to<>> cache;

    explicit Impl(Log& l) : log(l) {}
    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(putInt);
        sqlite3_finalize(putText);
        putInt = putText = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Opens the file and loads every key; false when the file is not a usable store.
    bool openFile() {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, 2000);
        // WAL keeps a reader from blocking the game; FULL makes each commit durable.
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL")) return false;
        if (!exec("CREATE TABLE IF NOT EXISTS saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)"))
            return false;
        return prepare() && load();
    }

    bool prepare() {
        const char* upInt =
            "INSERT INTO saved(key, int_value, text_value) VALUES(?1, ?2, NULL) "
            "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
        const char* upText =
            "INSERT INTO saved(key, int_value, text_value) VALUES(?1, NULL, ?2) "
            "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
        return sqlite3_prepare_v2(db, upInt, -1, &putInt, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, upText, -1, &putText, nullptr) == SQLITE_OK;
    }

    bool load() {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM saved", -1, &q, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!k) continue;
            if (sqlite3_column_type(q, 1) != SQLITE_NULL) {
                cache[k] = static_cast<std::int32_t>(sqlite3_column_int64(q, 1));
            } else {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                cache[k] = std::string(t ? t : "");
            }
        }
        sqlite3_finalize(q);
        return rc == SQLITE_DONE;
    }

    // Keeps the damaged file for whoever wants to look at it, never overwrites it.
    void moveAside() {
        close();
        cache.clear();
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
        std::string aside = path + ".damaged-" + stamp;
        for (int n = 1; std::filesystem::exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
        log.error("Saved store " + path + " could not be read; it was moved to " + aside +
                  " and a fresh store was started");
    }

    bool write(sqlite3_stmt* st, std::string_view key, const std::function<void(sqlite3_stmt*)>& bind) {
        if (!st) return false;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bind(st);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            log.error("Saved store: write of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db));
            return false;
        }
        return true;
    }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::string& dataDir, Log& log) {
    auto impl = std::make_unique<Impl>(log);
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        impl->path = (std::filesystem::path(dataDir) / "saved.db").string();
        if (!impl->openFile()) {
            impl->moveAside();
            if (!impl->openFile()) {
                log.error("Saved store " + impl->path + " cannot be created; progress is kept in memory only");
                impl->close();
                impl->cache.clear();
            }
        }
    }
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

void Store::attach(Engine&, Services& services) { services.store = this; }

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

std::string Store::getString(std::string_view key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

bool Store::hasKey(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

void Store::setInt(std::string_view key, std::int32_t value) {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end())
        impl_->cache.emplace(std::string(key), value);
    else
        it->second = value;
    impl_->write(impl_->putInt, key, [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
    if (observer_) observer_(key);
}

void Store::setString(std::string_view key, std::string_view value) {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end())
        impl_->cache.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
    impl_->write(impl_->putText, key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
    if (observer_) observer_(key);
}

const std::string& Store::path() const { return impl_->path; }

}  // namespace engine
