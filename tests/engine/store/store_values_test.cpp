#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"
#include "tests/engine/store/store_disk.h"

namespace fs = std::filesystem;

namespace {

// Values another program (or an older game, or a hand edit) left in the file, and what a reader
// of the key gets.
struct StoredValue {
    engine::IntKey key;
    const char* intValue;   // SQL literal for int_value
    const char* textValue;  // SQL literal for text_value
    int read;
    const char* logSays;  // "" when the read is silent
};

const StoredValue kValues[] = {
    {keys::TotalEarning, "4294967303", "NULL", 2147483647,
     "TotalEarning holds 4294967303, which does not fit"},
    {keys::Earning, "-1099511627776", "NULL", -2147483647 - 1,
     "Earning holds -1099511627776, which does not fit"},
    {keys::Vehicle, "NULL", "'3'", 3, ""},
    {keys::Time, "NULL", "' 42 '", 42, ""},
    {keys::FirstTime, "NULL", "'99999999999'", 2147483647,
     "FirstTime holds \"99999999999\", which does not fit"},
    {keys::Sound, "NULL", "'loud'", 0, ""},
    {keys::Graphics, "1.9", "NULL", 1, ""},
    {keys::UnlockedLevel, "-1", "NULL", 0, "UnlockedLevel holds -1, outside 0..21; read as 0"},
    {keys::Level, "25", "NULL", 20, "Level holds 25, outside 1..20; read as 20"},
    {keys::vehicleOwned(2), "'yes'", "NULL", 0, ""},
};

TEST(StoreValues, IntegersAreReadRobustlyAndRangedKeysClampedWithOneLogLine) {
    const fs::path dir = fs::temp_directory_path() / ("citybus-values-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string rows;
    for (const StoredValue& v : kValues)
        rows += std::string(rows.empty() ? "" : ",") + "('" + std::string(v.key.name) + "'," + v.intValue +
                "," + v.textValue + ")";
    storedisk::sql(dir / "saved.db",
                   "CREATE TABLE saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                   "INSERT INTO saved VALUES " +
                       rows);
    engine::Log log;
    log.setEcho(false);
    auto store = engine::Store::open(dir.string(), log);
    for (const StoredValue& v : kValues) {
        SCOPED_TRACE(std::string(v.key.name) + " = " + v.intValue + " / " + v.textValue);
        EXPECT_EQ(store->get(v.key), v.read);
        EXPECT_EQ(store->get(v.key), v.read);  // read twice, logged once
        if (*v.logSays) {
            EXPECT_EQ(log.count(v.logSays), 1u);
        } else {
            EXPECT_EQ(log.count(std::string(v.key.name) + " holds"), 0u);
        }
    }
    // A key never written gives its default, even outside its range: readers rely on 0 there.
    EXPECT_EQ(store->get(keys::Quality), 0);
    EXPECT_EQ(store->get(engine::IntKey{"NeverWritten", 0, 1, 20}), 0);
    // A string key holding digits is still a string.
    store->setString("IsFreeCash", "12");
    EXPECT_EQ(store->getString("IsFreeCash"), "12");
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
