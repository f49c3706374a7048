/*
 * Checks the saved-value store against real files. The fixture gives a test its own directory, and
 * the tests write through one store, end it by scope, reset or a killed process, then open the
 * same directory again to see what reached the disk. One test reads the database directly with
 * SQLite to pin the table layout, and another plants an unreadable file. The last test needs no
 * directory at all.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "game/shell/keys.h"

namespace fs = std::filesystem;

namespace {

// The directory name joins the process id and the test name, so test processes running at the same
// time do not share a saved.db. A store held in a test's local variable is closed before the
// destructor removes the directory.
struct StoreFixture : ::testing::Test {
    fs::path dir;
    engine::Log log;
    StoreFixture() {
        log.setEcho(false);
        dir = fs::temp_directory_path() / ("citybus-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an aborted run could otherwise hand old
        // values to a test that expects defaults.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~StoreFixture() override { fs::remove_all(dir); }
    std::unique_ptr<engine::Store> open() { return engine::Store::open(dir.string(), log); }
};

TEST_F(StoreFixture, ReadsGiveDefaultsUntilWrittenAndWritesSurviveReopening) {
    {
        auto s = open();
        EXPECT_EQ(s->get(keys::TotalEarning), 0);
        EXPECT_EQ(s->getInt("Level", 7), 7);
        EXPECT_EQ(s->get(keys::GameOver), "");
        s->set(keys::TotalEarning, 2500);
        s->set(keys::GameOver, keys::kLevelComplete);
        s->set(keys::TotalEarning, 2750);  // replaces
        s->setInt("Negative", -5);
        EXPECT_EQ(s->get(keys::TotalEarning), 2750);
    }
    auto s = open();
    EXPECT_EQ(s->get(keys::TotalEarning), 2750);
    // Compared with the literal text, so a change to the constant's spelling, which would orphan
    // values already saved, fails here.
    EXPECT_EQ(s->get(keys::GameOver), "LevelComplete");
    EXPECT_EQ(s->getInt("Negative"), -5);
    // A key read as the other kind gives the default, never garbage.
    EXPECT_EQ(s->getInt("GameOver", 3), 3);
    EXPECT_EQ(s->getString("TotalEarning"), "");
    EXPECT_EQ(keys::vehicleOwned(6).name, "Vehicle6");
}

TEST_F(StoreFixture, TheFileHasTheDocumentedSchemaWithOneValueColumnSet) {
    {
        auto s = open();
        s->setInt("Level", 3);
        s->setString("IsFreeCash", "Yes");
        s->setString("Level", "x");  // a key changes kind: the other column is cleared
    }
    // The inner scope has already closed the store, so this connection sees only what was left on
    // disk.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "saved.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM saved ORDER BY key", -1, &q, nullptr),
        SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++rows;
        const bool intNull = sqlite3_column_type(q, 1) == SQLITE_NULL;
        const bool textNull = sqlite3_column_type(q, 2) == SQLITE_NULL;
        // The two flags must differ, which means exactly one of the value columns is filled in the
        // row.
        EXPECT_NE(intNull, textNull) << sqlite3_column_text(q, 0);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    // Three writes touched two keys: the second write to Level replaced its row instead of adding
    // one.
    EXPECT_EQ(rows, 2);
}

TEST_F(StoreFixture, AWriteThatReturnedSurvivesSigkill) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        engine::Log quiet;
        quiet.setEcho(false);
        auto s = engine::Store::open(dir.string(), quiet);
        s->set(keys::TotalEarning, 4242);
        s->set(keys::GameOver, "Crash");
        // Sent only after both set calls have returned, so the byte tells the parent that the
        // writes are finished from the caller's point of view.
        const char done = 1;
        (void)!::write(pipefd[1], &done, 1);
        ::pause();  // killed here, never closes the store
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char done = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early gives end of file and a result of 0 here, not a hang.
    ASSERT_EQ(::read(pipefd[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the signal ended the child; a normal exit would not test the abrupt end.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = open();
    EXPECT_EQ(s->get(keys::TotalEarning), 4242);
    EXPECT_EQ(s->get(keys::GameOver), "Crash");
}

TEST_F(StoreFixture, ADamagedFileIsMovedAsideNeverOverwritten) {
    const std::string garbage = "this is not a database, but somebody's progress might be in here";
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the store opens it.
    std::ofstream(dir / "saved.db", std::ios::binary) << garbage << std::string(4096, 'x');
    auto s = open();
    EXPECT_TRUE(log.contains("could not be read; it was moved to"));
    EXPECT_EQ(s->get(keys::TotalEarning), 0);
    s->set(keys::TotalEarning, 10);  // the fresh store works
    int aside = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test
        // that skips the new saved.db.
        if (name.rfind("saved.db.damaged-", 0) != 0) continue;
        ++aside;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string head(garbage.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, garbage);
    }
    EXPECT_EQ(aside, 1);
    // Closes the store first, so the 10 read next must come from the recreated file.
    s.reset();
    EXPECT_EQ(open()->get(keys::TotalEarning), 10);
}

TEST(StoreMemory, AnEmptyDataDirKeepsEverythingInMemory) {
    engine::Log log;
    log.setEcho(false);
    auto s = engine::Store::open("", log);
    s->setInt("Level", 4);
    EXPECT_EQ(s->getInt("Level"), 4);
    EXPECT_EQ(s->path(), "");
}

}  // namespace
