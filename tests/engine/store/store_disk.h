#pragma once
// Real disk conditions for store tests: a saved.db with progress, a write committed only to the
// -wal file, another process holding a lock, and a small private disk that can be filled or made
// read-only. The disk lives in a mount namespace of a forked child, so no privilege is needed.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace storedisk {

namespace fs = std::filesystem;

inline void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// saved.db with 5555 cash and level 7, in the given journal mode ("wal" or "delete").
inline void seed(const fs::path& dir, const std::string& journal = "wal") {
    fs::create_directories(dir);
    sql(dir / "saved.db", "PRAGMA journal_mode=" + journal +
                              ";CREATE TABLE saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                              "INSERT INTO saved VALUES('TotalEarning',5555,NULL),('Level',7,NULL),"
                              "('UnlockedLevel',7,NULL);");
}

// A process commits 9999 cash and dies before any checkpoint: the write lives only in -wal.
inline void commitOnlyToWal(const fs::path& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "saved.db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;UPDATE saved SET int_value=9999 WHERE key='TotalEarning'",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(dir / "saved.db-wal"));
}

// Another process reads saved.db inside a transaction (a shared lock) for `seconds`; returns
// once the lock is held. Wait for the pid, or kill it.
inline pid_t holdReadLock(const fs::path& dir, double seconds) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        sqlite3* db = nullptr;
        sqlite3_open((dir / "saved.db").c_str(), &db);
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM saved;", nullptr, nullptr, nullptr);
        (void)!::write(ready[1], "x", 1);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    return child;
}

inline std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of the folder by name, with its bytes.
inline std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(dir)) return files;
    for (auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = bytesOf(entry.path());
    return files;
}

inline bool writeAll(const char* file, const std::string& text) {
    FILE* f = std::fopen(file, "w");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

constexpr int kNoNamespaces = 77;

// Runs `body` in a forked child that has its own mount namespace with a fresh tmpfs of `size`
// (e.g. "256k", "" for no limit) at `root`, removed afterwards. The child's gtest failures are
// printed by the child and make it exit non-zero. Returns false when namespaces are not
// available here (skip).
inline bool inPrivateDisk(const fs::path& root, const std::string& size, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kNoNamespaces);
        writeAll("/proc/self/setgroups", "deny");
        if (!writeAll("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeAll("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            ::_exit(kNoNamespaces);
        fs::create_directories(root);
        const std::string options = size.empty() ? "" : "size=" + size;
        if (::mount("tmpfs", root.c_str(), "tmpfs", 0, options.c_str()) != 0) ::_exit(kNoNamespaces);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The tmpfs went with the child; its mount point stays behind in the parent's /tmp.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespaces) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the check in the private disk failed (above)";
    return true;
}

// Fills the disk that holds `root` to the last byte; returns the filler to delete later.
inline fs::path fill(const fs::path& root) {
    const fs::path filler = root / "filler";
    FILE* f = std::fopen(filler.c_str(), "w");
    const std::string block(4096, 'f');
    while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::string one(1, 'f');
    while (f && std::fwrite(one.data(), 1, 1, f) == 1 && std::fflush(f) == 0) {
    }
    if (f) std::fclose(f);
    return filler;
}

inline bool remount(const fs::path& root, bool readOnly) {
    return ::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

}  // namespace storedisk
