/*
 * Runs DesktopPlatform::openUrl against a fake opener script and looks at what really reached it.
 * With headless off, the address must arrive as one unchanged argument; with the default config it
 * is only logged and no process starts. The script leaves its arguments in a temporary directory,
 * which the tests then inspect. PATH is changed for the whole process, so SetUp and TearDown must
 * stay paired.
 */
#include "engine/platform/desktop_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"

namespace fs = std::filesystem;

namespace {

// Puts a stand-in xdg-open first on PATH that writes its arguments, one per line, to a file.
struct DesktopPlatformTest : ::testing::Test {
    fs::path dir;
    fs::path argsFile;
    std::string oldPath;

    void SetUp() override {
        char tmpl[] = "/tmp/citybus-platform-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        argsFile = dir / "args";
        const fs::path opener = dir / "xdg-open";
        // The script writes to args.tmp and then renames it, so a reader that waits for argsFile
        // to exist never sees it half written.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir / "args.tmp").string()
                              << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << argsFile.string()
                              << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        if (const char* p = std::getenv("PATH")) oldPath = p;
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // Keeps running frames while it waits, for up to 500 turns of 10 ms, about 5 s. If the file
    // never appears the result is an empty string, which fails the caller's comparison.
    std::string readArgs(engine::Engine& e) {
        for (int i = 0; i < 500 && !fs::exists(argsFile); ++i) {
            e.runFrame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(argsFile);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DesktopPlatformTest, AddressReachesXdgOpenAsOneArgumentWithoutAShell) {
    engine::Engine::Config config;
    config.headless = false;
    engine::Engine e(config);
    e.log().setEcho(false);
    auto& platform = e.add(std::make_unique<engine::DesktopPlatform>(engine::Platform::Kind::Other, true));

    const fs::path mark = dir / "mark";
    // A shell would run the touch commands and create the mark file, split the text at its spaces
    // and expand the star. Passed as a plain argument, the text comes back as a single line.
    const std::string url =
        "https://example.com/?q=$(touch " + mark.string() + ");touch " + mark.string() + " `id` *";
    ASSERT_TRUE(platform.openUrl(url));
    EXPECT_EQ(readArgs(e), url + "\n");
    EXPECT_FALSE(fs::exists(mark));
}

TEST_F(DesktopPlatformTest, HeadlessLogsTheAddressAndSpawnsNothing) {
    engine::Engine e(engine::Engine::Config{});
    e.log().setEcho(false);
    auto& platform = e.add(std::make_unique<engine::DesktopPlatform>(engine::Platform::Kind::Android, false));
    ASSERT_TRUE(platform.openUrl("https://example.com/x"));
    EXPECT_TRUE(e.log().contains("https://example.com/x"));
    // Gives a wrongly started child time to leave a trace. Checking args.tmp as well catches one
    // that has not yet reached its rename.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(argsFile));
    EXPECT_FALSE(fs::exists(dir / "args.tmp"));
    EXPECT_EQ(platform.running(), engine::Platform::Kind::Android);
    EXPECT_FALSE(platform.internetReachable());
}

}  // namespace
