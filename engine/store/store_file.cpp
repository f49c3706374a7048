#include "engine/store/store_file.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file name as an SQLite URI path: only the characters that would end or escape it are encoded.
std::string uriOf(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

int StoreFile::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string StoreFile::reasonOf(int code) const {
    if (isDamage(code) || isBusy(code)) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // SQLite's own words are often "unable to open database file"; the disk tells more.
    const int os = db_ ? sqlite3_system_errno(db_) : 0;
    struct statvfs disk {};
    const std::string dir = fs::path(path_).parent_path().string();
    const bool known = ::statvfs(dir.c_str(), &disk) == 0;
    if (os == EROFS || (known && (disk.f_flag & ST_RDONLY))) return "the disk is read-only";
    if ((code & 0xff) == SQLITE_FULL || os == ENOSPC || os == EDQUOT || (known && disk.f_bavail == 0))
        return "the disk is full";
    if (os == EACCES || os == EPERM) return "there is no permission to write in the data folder";
    if ((code & 0xff) == SQLITE_READONLY) return "the file or the data folder is read-only";
    if (db_ && sqlite3_errcode(db_) == code) return sqlite3_errmsg(db_);
    return sqlite3_errstr(code);
}

StoreFile::Result StoreFile::fail(int code) {
    Result r;
    r.reason = reasonOf(code);
    if (isDamage(code))
        r.outcome = Outcome::Damaged;
    else if (isBusy(code))
        r.outcome = Outcome::Busy;
    else if ((code & 0xff) == SQLITE_ERROR)
        r.outcome = Outcome::Failed;  // a database, but not one of ours
    else
        r.outcome = Outcome::Unwritable;
    return r;
}

int StoreFile::load(std::vector<StoredRow>& rows) {
    rows.clear();
    sqlite3_stmt* q = nullptr;
    // Reading the schema reads the header: a file that is no database fails here.
    int rc = sqlite3_prepare_v2(
        db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'saved'", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    const bool present = rc == SQLITE_ROW && sqlite3_column_int(q, 0) > 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return rc;
    if (!present) return SQLITE_OK;
    rc = sqlite3_prepare_v2(db_, "SELECT key, int_value, text_value FROM saved", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!k) continue;
        const int intType = sqlite3_column_type(q, 1);
        if (intType == SQLITE_INTEGER || intType == SQLITE_FLOAT) {
            rows.emplace_back(k, static_cast<std::int64_t>(sqlite3_column_int64(q, 1)));
        } else {
            // Text where a number belongs is kept as text; the reader decides what it means.
            const int column = intType == SQLITE_NULL ? 2 : 1;
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
            rows.emplace_back(k, std::string(t ? t : ""));
        }
    }
    sqlite3_finalize(q);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StoreFile::Result StoreFile::openWritable(std::chrono::milliseconds busyTimeout,
                                          std::vector<StoredRow>& rows) {
    close();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        // Until the file proves sound, closing must not checkpoint: SQLite would delete a -wal
        // that goes aside with a damaged file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
        rc = load(rows);
    }
    // WAL keeps a reader from blocking the game; FULL makes each commit durable.
    if (rc == SQLITE_OK) rc = exec("PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK)
        rc = exec(
            "CREATE TABLE IF NOT EXISTS saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)");
    if (rc == SQLITE_OK) {
        const char* upInt =
            "INSERT INTO saved(key, int_value, text_value) VALUES(?1, ?2, NULL) "
            "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
        const char* upText =
            "INSERT INTO saved(key, int_value, text_value) VALUES(?1, NULL, ?2) "
            "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
        rc = sqlite3_prepare_v2(db_, upInt, -1, &putInt_, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, upText, -1, &putText_, nullptr);
    }
    // SQLite opens a file it may not write read-only without a word.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {Outcome::Open, ""};
    }
    Result r = fail(rc);
    close();
    return r;
}

StoreFile::Result StoreFile::readOnly(std::vector<StoredRow>& rows, bool& walUnread) {
    walUnread = false;
    Result last;
    // First with the -wal; when SQLite cannot use it (no room for the -shm, a read-only disk
    // without one), the main file alone, leaving the -wal on disk for a later start.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        close();
        int rc = sqlite3_open_v2(uriOf(path_, query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            rc = load(rows);
        }
        if (rc == SQLITE_OK) {
            std::error_code ec;
            const auto walSize = fs::file_size(path_ + "-wal", ec);
            walUnread = std::strcmp(query, "mode=ro") != 0 && !ec && walSize > 0;
            close();
            return {Outcome::Open, ""};
        }
        last = fail(rc);
        close();
        if (last.outcome == Outcome::Damaged || last.outcome == Outcome::Busy) break;
    }
    if (last.outcome == Outcome::Unwritable) last.outcome = Outcome::Failed;
    return last;
}

std::string StoreFile::moveAside(std::string& error) {
    close();
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::string aside = path_ + ".damaged-" + stamp;
    for (int n = 1; fs::exists(aside); ++n) aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // The -wal may hold committed writes: it travels with its file, under the name SQLite
    // looks for beside the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path_ + suffix, ec)) continue;
        fs::rename(path_ + suffix, aside + suffix, ec);
        if (ec) error = std::string(suffix) + " stayed where it was: " + ec.message();
    }
    return aside;
}

int StoreFile::writeRow(const std::string& key, const std::variant<std::int32_t, std::string>& value) {
    sqlite3_stmt* st = std::holds_alternative<std::int32_t>(value) ? putInt_ : putText_;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(st, 2, *n);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string StoreFile::write(
    const std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>>& rows) {
    if (!db_) return "the file is not open for writing";
    if (rows.empty()) return "";
    const bool several = rows.size() > 1;
    int rc = several ? exec("BEGIN IMMEDIATE") : SQLITE_OK;
    for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i)
        rc = writeRow(rows[i].first, rows[i].second);
    if (rc == SQLITE_OK && several) rc = exec("COMMIT");
    if (rc == SQLITE_OK) return "";
    std::string reason = reasonOf(rc);
    // SQLite may have rolled back already (a full disk does that); never leave a half.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return reason;
}

void StoreFile::close() {
    sqlite3_finalize(putInt_);
    sqlite3_finalize(putText_);
    putInt_ = putText_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace engine
