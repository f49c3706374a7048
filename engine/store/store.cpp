/*
 * Keeps saved keys in memory and writes changes through to a database file. Opening locks the
 * folder, loads the rows into cache and settles whether the store is usable and saving. Reads are
 * then answered from cache, while a set goes through put, which notes the key in unsaved and calls
 * flush unless a batch is open. A failed flush leaves its keys in unsaved, so the next one tries
 * them again together with the new change.
 */
#include "engine/store/store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/store_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// is_transparent, together with std::equal_to<>, lets cache be searched with a string_view without
// building a std::string for the lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<std::int32_t, std::string>;
using Int32 = std::numeric_limits<std::int32_t>;

// Clamps instead of cutting off bits: 3000000000 becomes 2147483647, where a plain cast would give
// a negative number.
std::int32_t saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, Int32::min(), Int32::max()));
}

// A whole integer written as text (blanks around it allowed), saturated to 64 bits.
std::optional<std::int64_t> integerText(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number has to fill the text: "12a" and blank text give no value. For a number that is
    // too large, from_chars still moves end past the digits, so it gets through to the saturation
    // below.
    if (s.empty() || end != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return s.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
    if (ec != std::errc()) return std::nullopt;
    return v;
}

std::string seconds(std::chrono::milliseconds t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(t.count()) / 1000.0);
    return text;
}

}  // namespace

// State behind the store. A key in unsaved also has an entry in cache, which flush relies on.
// usable = false goes with saving = false, but saving can be false alone, when the game plays on
// from memory.
struct Store::Impl {
    Log& log;
    std::string dir;
    std::string path;
    // Declared before file, so on destruction the file goes first and the folder is unlocked after
    // it.
    std::optional<DataFolderLock> lock;
    std::unique_ptr<StoreFile> file;  // null in memory, or once nothing can be written
    std::unordered_map<std::string, Value, StringHash, std::equal_to<>> cache;
    std::vector<std::string> unsaved;  // keys whose value in memory has not reached the disk
    int batchDepth = 0;
    bool usable = true;
    bool saving = true;
    std::string problem;
    std::string playerText;
    std::function<void(const std::string&)> tell;
    bool told = false;
    // Mutable so that const reads can warn. The loading, conversion and range checks share it, so
    // a key gets one warning in total.
    mutable std::unordered_set<std::string> reported;

    explicit Impl(Log& l) : log(l) {}

    ~Impl() {
        tell = nullptr;  // whoever shows the player's notice may be gone by now
        // Last try for keys whose earlier write failed; what is still unsaved afterwards is named
        // in the log.
        if (file && !unsaved.empty()) flush();
        if (!unsaved.empty() && !path.empty())
            log.error("Saved store " + path +
                      ": these keys changed but were never saved: " + joined(unsaved));
    }

    static std::string joined(const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    }

    void unusableBecause(const std::string& why) {
        usable = false;
        saving = false;
        problem = why;
        // Without a file, flush has nothing to write to, so later sets stay in memory and the file
        // on disk is not touched.
        file.reset();
        log.error(why);
    }

    void stopSaving(const std::string& reason) {
        saving = false;
        problem = "progress cannot be saved: " + reason;
        // The player's text keeps the first reason, while problem follows the latest one.
        if (playerText.empty()) playerText = "Progress cannot be saved: " + reason;
        tellPlayer();
    }

    void tellPlayer() {
        if (told || !tell || playerText.empty()) return;
        // Set before the call, so a write that fails inside tell does not notify the player a
        // second time.
        told = true;
        tell(playerText);
    }

    void warnOnce(std::string_view key, const std::string& text) const {
        if (reported.emplace(key).second) log.warning(text);
    }

    // Replaces the cache with the rows read. A number that does not fit is saturated in memory
    // only; unsaved is not touched, so the row on disk keeps its value until the key is set.
    void take(const std::vector<StoredRow>& rows) {
        cache.clear();
        for (const auto& [key, value] : rows) {
            if (const auto* n = std::get_if<std::int64_t>(&value)) {
                const std::int32_t v = saturated(*n);
                if (v != *n)
                    warnOnce(key, "Saved store: " + key + " holds " + std::to_string(*n) +
                                      ", which does not fit; read as " + std::to_string(v));
                cache[key] = v;
            } else {
                cache[key] = std::get<std::string>(value);
            }
        }
    }

    void openIn(const std::string& folder, std::chrono::milliseconds busyTimeout) {
        dir = folder;
        std::error_code ec;
        fs::create_directories(dir, ec);
        // The folder's presence decides, not ec, which serves only to explain why it could not be
        // created.
        if (!fs::is_directory(dir)) {
            const bool there = fs::exists(dir);
            unusableBecause(
                "The data folder " + dir + " cannot be used: " +
                (there ? std::string("it is not a folder") : "it cannot be created (" + ec.message() + ")"));
            return;
        }
        // Locked before the database is opened, because the steps below may rename the file, which
        // must not happen under another running game. If the lock is merely unavailable, opening
        // goes on with a warning.
        lock = DataFolderLock::take(dir);
        if (lock->state() == DataFolderLock::State::HeldElsewhere) {
            const std::string who = lock->holder().empty() ? "" : " (process " + lock->holder() + ")";
            unusableBecause("The game is already running with the data folder " + dir + who);
            return;
        }
        if (lock->state() == DataFolderLock::State::Unavailable)
            log.warning("The data folder " + dir + " cannot be locked (" + lock->detail() +
                        "); nothing keeps a second game from using it");

        // Set only from here on: after an earlier failure path stays empty, and flush treats the
        // store as one in memory.
        path = (fs::path(dir) / "saved.db").string();
        file = std::make_unique<StoreFile>(path);
        std::vector<StoredRow> rows;
        StoreFile::Result r = file->openWritable(busyTimeout, rows);
        if (r.outcome == StoreFile::Outcome::Damaged) {
            std::string error;
            const std::string aside = file->moveAside(error);
            if (aside.empty()) {
                unusableBecause("Saved store " + path + " is damaged (" + r.reason +
                                ") and could not be moved aside (" + error + "); it was left as it is");
                return;
            }
            log.error("Saved store " + path + " could not be read; it was moved to " + aside +
                      " and a fresh store was started (" + r.reason + (error.empty() ? "" : "; " + error) +
                      ")");
            // One retry only. If the fresh file is reported as damaged too, the switch makes the
            // store unusable instead of moving files aside again.
            r = file->openWritable(busyTimeout, rows);
        }
        switch (r.outcome) {
            case StoreFile::Outcome::Open:
                take(rows);
                return;
            case StoreFile::Outcome::Busy:
                unusableBecause("Saved store " + path + " is busy: another program held it for more than " +
                                seconds(busyTimeout) + " (" + r.reason +
                                "); it was left as it is. Close that program and start again");
                return;
            case StoreFile::Outcome::Unwritable:
                readWhatCanBeRead(r.reason);
                return;
            case StoreFile::Outcome::Damaged:
            case StoreFile::Outcome::Failed:
                unusableBecause("Saved store " + path + " cannot be used (" + r.reason +
                                "); it was left as it is");
                return;
        }
    }

    void readWhatCanBeRead(const std::string& why) {
        std::error_code ec;
        // With no file there is no earlier progress to play from, so the store becomes unusable
        // rather than starting empty.
        if (!fs::exists(path, ec)) {
            unusableBecause("The data folder " + dir + " cannot be used: saved.db cannot be created there (" +
                            why + ")");
            return;
        }
        std::vector<StoredRow> rows;
        bool walUnread = false;
        const StoreFile::Result r = file->readOnly(rows, walUnread);
        // Dropped once the rows are read. flush then returns before its recovery branch, so saving
        // stays false for the rest of the session.
        file.reset();
        if (r.outcome != StoreFile::Outcome::Open) {
            unusableBecause("Saved store " + path + " can be neither written (" + why + ") nor read (" +
                            r.reason + "); it was left as it is");
            return;
        }
        take(rows);
        log.error("Saved store " + path + " cannot be written (" + why +
                  "); the game plays from what it holds and keeps new progress in memory only; the file was "
                  "left as it is");
        if (walUnread)
            log.warning("Saved store: the latest changes in " + path +
                        "-wal cannot be read now; they stay on disk for the next start");
        stopSaving(why);
    }

    void put(std::string_view key, Value value) {
        auto it = cache.find(key);
        if (it == cache.end())
            cache.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
        // A key is listed once however often it is set, and flush takes its value from cache:
        // setting 1, 2, then 3 in a batch writes one row with 3.
        if (std::find(unsaved.begin(), unsaved.end(), key) == unsaved.end()) unsaved.emplace_back(key);
        if (batchDepth == 0) flush();
    }

    // Writes every key not yet on disk in one transaction; on failure they stay in memory and
    // go with the next write, so a disk that gets room again ends up with all of them.
    void flush() {
        if (path.empty()) unsaved.clear();  // in memory: nothing to reach
        if (unsaved.empty() || !file) return;
        std::vector<std::pair<std::string, Value>> rows;
        rows.reserve(unsaved.size());
        // The lookup cannot miss, as put fills cache before it lists the key.
        for (const auto& key : unsaved) rows.emplace_back(key, cache.find(key)->second);
        const std::string reason = file->write(rows);
        if (reason.empty()) {
            unsaved.clear();
            // The first success after a failure restores the saving state. told stays set, so a
            // later failure is logged but the player is not told again.
            if (!saving) {
                saving = true;
                problem.clear();
                log.info("Saved store " + path + ": writes reach the disk again");
            }
            return;
        }
        // Already known to be failing, so repeated failures add no log lines; the keys remain in
        // unsaved.
        if (!saving) return;
        log.error("Saved store " + path + ": writing " + joined(unsaved) + " failed (" + reason +
                  "); the values are kept in memory and written with the next change");
        stopSaving(reason);
    }

    // Gives no value for a missing key or text that is not a whole number, so callers can apply
    // their own default. Text such as " 42 " reads as 42, and the cached string is left as it is.
    std::optional<std::int32_t> intOf(std::string_view key) const {
        auto it = cache.find(key);
        if (it == cache.end()) return std::nullopt;
        if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
        const auto n = integerText(std::get<std::string>(it->second));
        if (!n) return std::nullopt;
        const std::int32_t v = saturated(*n);
        if (v != *n)
            warnOnce(key, "Saved store: " + std::string(key) + " holds \"" +
                              std::get<std::string>(it->second) + "\", which does not fit; read as " +
                              std::to_string(v));
        return v;
    }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::string& dataDir, Log& log,
                                   std::chrono::milliseconds busyTimeout) {
    auto impl = std::make_unique<Impl>(log);
    // An empty dataDir leaves path and file unset, with usable and saving true. A failed opening
    // still returns a Store, so the caller has to check usable().
    if (!dataDir.empty()) impl->openIn(dataDir, busyTimeout);
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

void Store::attach(Engine&, Services& services) { services.store = this; }

bool Store::usable() const { return impl_->usable; }
bool Store::saving() const { return impl_->saving; }
const std::string& Store::problem() const { return impl_->problem; }

void Store::onCannotSave(std::function<void(const std::string& text)> tell) {
    impl_->tell = std::move(tell);
    // Opening runs before a callback can be set, so a failure found there is delivered now.
    impl_->tellPlayer();
}

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
    return impl_->intOf(key).value_or(fallback);
}

std::int32_t Store::get(const IntKey& key) const {
    const auto v = impl_->intOf(key.name);
    if (!v) return key.defaultValue;
    // Only the returned value is clamped: with bounds 0..100 a stored 250 reads as 100, while the
    // cache and the file keep 250.
    const std::int32_t clamped = std::clamp(*v, key.low, key.high);
    if (clamped != *v)
        impl_->warnOnce(key.name, "Saved store: " + std::string(key.name) + " holds " + std::to_string(*v) +
                                      ", outside " + std::to_string(key.low) + ".." +
                                      std::to_string(key.high) + "; read as " + std::to_string(clamped));
    return clamped;
}

std::string Store::getString(std::string_view key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return {};
    // Integers are not turned into text: a key set with setInt reads as "" here, although hasKey
    // reports it.
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

bool Store::hasKey(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

void Store::setInt(std::string_view key, std::int32_t value) {
    impl_->put(key, value);
    written(key);
}

void Store::setString(std::string_view key, std::string_view value) {
    impl_->put(key, std::string(value));
    written(key);
}

void Store::together(const std::function<void()>& writes) {
    ++impl_->batchDepth;
    writes();
    // Batches nest: an inner one brings the depth from 2 back to 1 and writes nothing, and the
    // outermost one flushes the lot.
    if (--impl_->batchDepth == 0) impl_->flush();
}

// Runs once put has returned. Inside together() that is before the disk write, and outside it the
// call comes even if the write failed.
void Store::written(std::string_view key) {
    if (observer_) observer_(key);
}

const std::string& Store::path() const { return impl_->path; }

}  // namespace engine
