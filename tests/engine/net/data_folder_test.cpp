/*
 * Checks a store that keeps named files in one folder, using the real file system: round trips,
 * replacement, failed writes and refused names. The fixture picks a directory per test under the
 * system's temporary folder and clears it before and after. It does not create the directory, so
 * the first successful write has to.
 */
#include "engine/net/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() {
        dir = fs::temp_directory_path() /
              ("citybus-datafolder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an interrupted run would upset the entry counts and the checks that a
        // file does not exist yet.
        fs::remove_all(dir);
    }
    ~DataFolderTest() override { fs::remove_all(dir); }
    // Counts the top level only, so a folder counts as one whatever it holds. The directory must
    // exist, as the iterator throws otherwise; call this after a write.
    std::size_t entries() const {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(DataFolderTest, WriteReadExistsRemove) {
    engine::DataFolder files(dir.string());
    EXPECT_FALSE(files.exists("Brisel_MoreApps.json"));
    EXPECT_FALSE(files.read("Brisel_MoreApps.json"));
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "PNG".
    const std::string bytes("\x89PNG\0\r\n", 7);
    ASSERT_TRUE(files.write("MoreAppIcon_0.png", bytes));  // creates the folder too
    EXPECT_TRUE(files.exists("MoreAppIcon_0.png"));
    EXPECT_EQ(files.read("MoreAppIcon_0.png").value_or(""), bytes);
    EXPECT_EQ(files.pathOf("MoreAppIcon_0.png"), (dir / "MoreAppIcon_0.png").string());
    EXPECT_TRUE(files.remove("MoreAppIcon_0.png"));
    EXPECT_FALSE(files.exists("MoreAppIcon_0.png"));
    EXPECT_TRUE(files.remove("MoreAppIcon_0.png"));  // already gone
}

TEST_F(DataFolderTest, WriteReplacesWholeFileAndLeavesNoTemporaryFile) {
    engine::DataFolder files(dir.string());
    ASSERT_TRUE(files.write("d.json", std::string(10000, 'x')));
    // Five bytes over ten thousand: writing in place without truncating would leave a tail of x's
    // behind.
    ASSERT_TRUE(files.write("d.json", "short"));
    EXPECT_EQ(files.read("d.json").value_or(""), "short");
    ASSERT_TRUE(files.write("d.json", ""));
    // The fallback differs from the expected value, so an empty file is told apart from one that
    // could not be read.
    EXPECT_EQ(files.read("d.json").value_or("missing"), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(DataFolderTest, FailedWriteKeepsTheOldFile) {
    engine::DataFolder files(dir.string());
    ASSERT_TRUE(files.write("keep.json", "old"));
    // The new bytes cannot take the place of a folder: the rename fails, nothing is half-written.
    fs::create_directories(dir / "blocked.json" / "inside");
    EXPECT_FALSE(files.write("blocked.json", "new"));
    EXPECT_EQ(files.read("keep.json").value_or(""), "old");
    EXPECT_EQ(entries(), 2u);  // keep.json and the folder, no temporary file
}

TEST_F(DataFolderTest, NamesThatAreNotPlainNeverBecomePaths) {
    engine::DataFolder files(dir.string());
    // Covers the empty name, climbing to the parent, both kinds of slash, an absolute path, a
    // leading dot, a space and a newline. Every operation has to refuse each of them, not just the
    // name check.
    for (const char* name : {"", "../escape", "a/b", "/etc/passwd", ".hidden", "..", "a\\b", "x y", "n\n"}) {
        EXPECT_FALSE(engine::DataFolder::isPlainName(name)) << name;
        EXPECT_EQ(files.pathOf(name), "") << name;
        EXPECT_FALSE(files.write(name, "x")) << name;
        EXPECT_FALSE(files.exists(name)) << name;
        EXPECT_FALSE(files.read(name)) << name;
        EXPECT_FALSE(files.remove(name)) << name;
    }
    // "../escape" joined to the folder would have landed beside it.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
    EXPECT_TRUE(engine::DataFolder::isPlainName("NativeAds_12.png"));
}

TEST(DataFolderWithoutFolder, NothingExistsAndWritesFail) {
    // With no folder to work in, even a plain name is refused instead of ending up in the working
    // directory.
    engine::DataFolder files("");
    EXPECT_FALSE(files.write("a.json", "x"));
    EXPECT_FALSE(files.exists("a.json"));
    EXPECT_FALSE(files.read("a.json"));
}

}  // namespace
