/*
 * Puts the progress store through damaged files, locks held by other processes, full and read-only
 * disks and a second game on the same folder. Start-up faults are rows of a table: one
 * parameterised test causes the fault, opens the store, writes where it can, closes it, inspects
 * the folder, cures the fault and reopens. The disk tests run in a forked child with its own
 * private disk and skip where that cannot be set up. The lock tests use forked processes, with
 * pipes to keep their steps in order.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"
#include "tests/engine/store/store_disk.h"

namespace fs = std::filesystem;
using namespace storedisk;

namespace {

// One folder of /tmp per test; a parameterised test's name ("Case/Param") is made one name.
fs::path testRoot() {
    // Call this before forking: the process id keeps parallel runs apart, and a child would
    // compute a different folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return fs::temp_directory_path() / ("citybus-faults-" + std::to_string(::getpid()) + "-" + name);
}

// Returns the main file set aside, not its -wal or -shm companions, or an empty name when there is
// none. The folder must exist, as directory_iterator throws otherwise.
std::string damagedName(const fs::path& dir) {
    for (auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("saved.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            return name;
    }
    return "";
}

// One fault at start-up. `cause` prepares the data folder and the disk; `cure` takes the fault
// away again (the other program ends, the disk gets room, it is made writable).
struct StartFault {
    const char* name;
    std::string diskSize;
    std::function<void(const fs::path& root, const fs::path& data)> cause;
    std::function<void(const fs::path& root)> cure;
    bool usable;    // the folder can be used at all
    bool saving;    // writes reach the disk
    int cashRead;   // TotalEarning the game starts with (when usable)
    bool setAside;  // the file is moved aside, with its -wal and -shm
    const char* logSays;
    int cashAfterCure;  // TotalEarning once the fault is gone, after the test wrote 7777:
                        // what was saved is there, and nothing on disk was thrown away
    std::chrono::milliseconds busyTimeout = engine::Store::kBusyTimeout;
};

// Passes the lock-holding process from a row's cause to its cure; both run in the same forked
// child, which is the holder's parent and so can wait for it.
pid_t holder = -1;

const StartFault kStartFaults[] = {
    {"NotADatabase", "",
     [](const fs::path&, const fs::path& data) {
         fs::create_directories(data);
         std::ofstream(data / "saved.db", std::ios::binary)
             << "somebody's progress might be in here" << std::string(4096, 'x');
         std::ofstream(data / "saved.db-wal", std::ios::binary) << "wal bytes";
         std::ofstream(data / "saved.db-shm", std::ios::binary) << "shm bytes";
     },
     nullptr, true, true, 0, true, "it was moved to", 7777},
    {"CorruptPages", "",
     [](const fs::path&, const fs::path& data) {
         seed(data, "delete");
         // Opened for reading and writing, since writing alone would truncate the file. With
         // SQLite's usual 4096-byte pages the first page, with header and schema, stays whole
         // while 8192 bytes overwrite pages 2 and 3, so the file still looks like a database until
         // the table is read.
         std::fstream f(data / "saved.db", std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096);  // the pages of the saved table
         f << std::string(8192, '\xff');
     },
     nullptr, true, true, 0, true, "it was moved to", 7777},
    {"ReadByAnotherProgramLongerThanTheOldTimeOut", "",
     [](const fs::path&, const fs::path& data) {
         // With a rollback journal a reader's shared lock keeps a writer from committing; in WAL
         // mode it would not, and the row would test no waiting.
         seed(data, "delete");
         holder = holdReadLock(data, 3.0);
     },
     [](const fs::path&) { ::waitpid(holder, nullptr, 0); }, true, true, 5555, false, "", 7777},
    {"HeldByAnotherProgramPastTheTimeOut", "",
     [](const fs::path&, const fs::path& data) {
         // Held for 60 seconds against a time-out of 300 ms, so the store gives up first. The test
         // then writes nothing, hence 5555 after the holder is killed.
         seed(data, "delete");
         holder = holdReadLock(data, 60.0);
     },
     [](const fs::path&) {
         ::kill(holder, SIGKILL);
         ::waitpid(holder, nullptr, 0);
     },
     false, false, 0, false, "is busy", 5555, std::chrono::milliseconds(300)},
    {"DiskFullWithWritesOnlyInTheWal", "256k",
     [](const fs::path& root, const fs::path& data) {
         seed(data);
         commitOnlyToWal(data);
         // Without the -shm SQLite has to build the index of the -wal anew, and the full disk has
         // no room for it. The game then starts from the main file's 5555, while the 9999 in the
         // -wal must still be there after the cure. Filling comes last, as the steps before it
         // need room.
         fs::remove(data / "saved.db-shm");
         fill(root);
     },
     [](const fs::path& root) { fs::remove(root / "filler"); }, true, false, 5555, false, "disk is full",
     9999},
    {"ReadOnlyDisk", "",
     [](const fs::path& root, const fs::path& data) {
         // The -wal is written before the disk turns read-only and its -shm is left in place; here
         // the game is expected to read the committed 9999 at once.
         seed(data);
         commitOnlyToWal(data);
         ASSERT_TRUE(remount(root, true));
     },
     [](const fs::path& root) { ASSERT_TRUE(remount(root, false)); }, true, false, 9999, false, "read-only",
     9999},
    {"ReadOnlyDiskWithNoStoreYet", "",
     [](const fs::path& root, const fs::path& data) {
         fs::create_directories(data);
         ASSERT_TRUE(remount(root, true));
     },
     nullptr, false, false, 0, false, "cannot be used", -1},
    {"DataDirIsAFile", "",
     [](const fs::path&, const fs::path& data) { std::ofstream(data) << "a file, not a folder"; }, nullptr,
     false, false, 0, false, "is not a folder", -1},
};

class StoreStartFaults : public ::testing::TestWithParam<StartFault> {};

TEST_P(StoreStartFaults, NothingIsThrownAwayAndTheLogSaysWhatHappened) {
    const StartFault& fault = GetParam();
    const fs::path root = testRoot();
    // The body runs in the child, so its changes to variables never reach this process; only the
    // exit status comes back, and false means skip.
    const bool ran = inPrivateDisk(root, fault.diskSize, [&] {
        const fs::path data = root / "data";
        fault.cause(root, data);
        // An ASSERT inside cause leaves only that lambda, so the test has to stop here itself or
        // it would go on without the fault.
        if (::testing::Test::HasFatalFailure()) return;
        const auto before = snapshot(data);
        engine::Log log;
        log.setEcho(false);
        {
            // The block closes the store before the files are inspected and the folder is opened
            // again.
            auto store = engine::Store::open(data.string(), log, fault.busyTimeout);
            EXPECT_EQ(store->usable(), fault.usable) << store->problem();
            if (fault.usable) {
                EXPECT_EQ(store->get(keys::TotalEarning), fault.cashRead);
                EXPECT_EQ(store->saving(), fault.saving) << store->problem();
                // The player hears once that progress is not saved, however many writes fail.
                std::vector<std::string> told;
                store->onCannotSave([&](const std::string& text) { told.push_back(text); });
                // 7777 differs from both 5555 and 9999, so the value found after the cure tells
                // which write survived.
                store->set(keys::TotalEarning, 7777);
                store->set(keys::Level, 8);
                EXPECT_EQ(store->get(keys::TotalEarning), 7777);
                EXPECT_EQ(told.size(), fault.saving ? 0u : 1u);
                if (!told.empty()) {
                    EXPECT_NE(told[0].find("Progress cannot be saved"), std::string::npos) << told[0];
                }
            }
            if (*fault.logSays) {
                EXPECT_TRUE(log.contains(fault.logSays)) << "log lacks \"" << fault.logSays << "\"";
            }
            if (!fault.setAside) {
                EXPECT_FALSE(log.contains("moved")) << "nothing was moved";
            }
        }
        if (fault.setAside) {
            const std::string aside = damagedName(data);
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(bytesOf(data / aside) == before.at("saved.db"))
                << "the file set aside is not the file as it was";
            // The -wal may hold committed writes; the -shm is only SQLite's index of it.
            if (before.count("saved.db-wal")) {
                EXPECT_TRUE(bytesOf(data / (aside + "-wal")) == before.at("saved.db-wal"))
                    << "-wal not set aside with it";
            }
            if (before.count("saved.db-shm")) {
                EXPECT_TRUE(fs::exists(data / (aside + "-shm"))) << "-shm not set aside with it";
            }
            // A new store may have its own -wal here; only the old bytes are forbidden, since they
            // belong to the file moved away.
            EXPECT_FALSE(fs::exists(data / "saved.db-wal") && bytesOf(data / "saved.db-wal") == "wal bytes");
        } else if (fs::is_directory(data)) {
            EXPECT_EQ(damagedName(data), "");
        }
        if (fault.cure) fault.cure(root);
        if (fault.cashAfterCure >= 0) {
            engine::Log later;
            later.setEcho(false);
            // A row that could save finds 7777; where the disk was full or read-only the 9999 from
            // the -wal comes back, and the row locked past its time-out still has 5555.
            EXPECT_EQ(engine::Store::open(data.string(), later)->get(keys::TotalEarning),
                      fault.cashAfterCure);
        }
    });
    if (!ran) GTEST_SKIP() << "no user and mount namespaces here";
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreStartFaults, ::testing::ValuesIn(kStartFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDuringPlay, AFullDiskIsToldOnceAndWhatWasKeptIsSavedWhenRoomComesBack) {
    const fs::path root = testRoot();
    const bool ran = inPrivateDisk(root, "256k", [&] {
        const fs::path data = root / "data";
        engine::Log log;
        log.setEcho(false);
        std::vector<std::string> told;
        {
            auto store = engine::Store::open(data.string(), log);
            store->onCannotSave([&](const std::string& text) { told.push_back(text); });
            store->set(keys::Level, 3);
            const fs::path filler = fill(root);
            store->set(keys::TotalEarning, 1500);
            store->set(keys::Earning, 250);
            EXPECT_FALSE(store->saving());
            EXPECT_EQ(store->get(keys::TotalEarning), 1500);  // play goes on from memory
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], "Progress cannot be saved: the disk is full");
            EXPECT_EQ(log.count("failed (the disk is full)"), 1u);
            fs::remove(filler);
            store->set(keys::Time, 9);  // the next write takes the kept ones with it
            EXPECT_TRUE(store->saving());
            EXPECT_TRUE(log.contains("writes reach the disk again"));
        }
        // Recovery goes to the log but not to the player, so the count stays at one.
        EXPECT_EQ(told.size(), 1u);
        auto again = engine::Store::open(data.string(), log);
        EXPECT_EQ(again->get(keys::Level), 3);
        EXPECT_EQ(again->get(keys::TotalEarning), 1500);
        EXPECT_EQ(again->get(keys::Earning), 250);
        EXPECT_EQ(again->get(keys::Time), 9);
    });
    if (!ran) GTEST_SKIP() << "no user and mount namespaces here";
}

// Two processes: the first game holds the folder; a second is refused, saying so, and may start
// once the first has ended.
TEST(StoreLock, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    const fs::path dir = testRoot();
    fs::remove_all(dir);
    // The first pipe tells the parent that the first game has opened the store and written; the
    // second tells that game to end.
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    std::fflush(nullptr);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        engine::Log quiet;
        quiet.setEcho(false);
        auto store = engine::Store::open(dir.string(), quiet);
        // The child ends through _exit, which runs no destructors, so 1500 has to be on disk
        // without a clean close, and the lock has to go with the process.
        store->set(keys::TotalEarning, 1500);
        (void)!::write(ready[1], store->usable() ? "y" : "n", 1);
        char c = 0;
        (void)!::read(finish[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the first game has the folder; without this the second could open it first.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    engine::Log log;
    log.setEcho(false);
    {
        auto second = engine::Store::open(dir.string(), log);
        EXPECT_FALSE(second->usable());
        const std::string said = "The game is already running with the data folder " + dir.string() +
                                 " (process " + std::to_string(first) + ")";
        EXPECT_EQ(second->problem(), said);
        EXPECT_TRUE(log.contains(said));
        second->set(keys::TotalEarning, 99);  // never reaches the first game's file
    }
    (void)!::write(finish[1], "x", 1);
    ::waitpid(first, nullptr, 0);
    // waitpid has returned, so the first process is gone; finding 1500 rather than 99 shows that
    // the refused store wrote nothing.
    auto later = engine::Store::open(dir.string(), log);
    EXPECT_TRUE(later->usable());
    EXPECT_EQ(later->get(keys::TotalEarning), 1500);
    later.reset();
    fs::remove_all(dir);
}

// A program the game starts (a browser for a link) must not keep the folder locked after the game.
TEST(StoreLock, AProgramTheGameStartedDoesNotInheritTheLock) {
    const fs::path dir = testRoot();
    fs::remove_all(dir);
    engine::Log log;
    log.setEcho(false);
    auto store = engine::Store::open(dir.string(), log);
    // A successful exec closes the child's copies of both ends, and the parent closes its own
    // write end, so the read below returns 0 once sleep has replaced the forked copy.
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    std::fflush(nullptr);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char c = 0;
    EXPECT_EQ(::read(execed[0], &c, 1), 0);  // the end closes once the program runs
    ::close(execed[0]);
    // This waits for the exec because until then the fork holds copies of all the game's
    // descriptors. sleep runs for 30 seconds, so a lock it had inherited would still be held at
    // the next open.
    store.reset();
    auto next = engine::Store::open(dir.string(), log);
    EXPECT_TRUE(next->usable()) << next->problem();
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    next.reset();
    fs::remove_all(dir);
}

}  // namespace
