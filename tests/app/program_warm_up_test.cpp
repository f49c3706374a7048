/*
 * Runs ProgramWarmUp against a small shell script instead of the real game, and checks when a copy
 * is started, how many passes it makes and what is left behind. The Fixture supplies the script
 * and a data folder; startIfNeeded launches the script, endsWithin polls until it is over, and the
 * script's own notes, the log and the record file are then compared. Further tests cover a failing
 * copy, one that is held or stopped, and the list of cases to draw.
 */
#include "app/program_warm_up.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/data_folder.h"
#include "game/content/day_and_weather.h"
#include "game/shell/scene_names.h"

namespace {

namespace fs = std::filesystem;

// A data folder, and a stand-in for the game that notes how it was started and does `body`.
struct Fixture {
    fs::path dir;
    std::string program;
    // Each start appends one line of arguments to "args", so the number of lines is the number of
    // passes. The body comes last, so its exit status becomes the script's.
    explicit Fixture(const std::string& body) {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/citybus-warm-up-XXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        dir = name;
        program = (dir / "game.sh").string();
        std::ofstream(program) << "#!/bin/sh\necho \"$@\" >> " << (dir / "args").string() << "\n"
                               << body << "\n";
        // The file is complete by now, because the temporary stream closed at the end of its
        // statement; it still needs the execute bit to be started as a program.
        fs::permissions(program, fs::perms::owner_all);
    }
    ~Fixture() { fs::remove_all(dir); }
    // A file that does not exist reads as an empty string.
    std::string read(const fs::path& file) const {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

// Returns false if the copy still runs at the limit. Nothing but running() is called while
// waiting, so polling it has to be enough for the second pass and the record to come about.
bool endsWithin(app::ProgramWarmUp& warmUp, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (warmUp.running())
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

TEST(ProgramWarmUp, StartsTheCopyOnlyWhenTheRecordIsNotThisDriversAndThisBuilds) {
    Fixture f("echo compiled; exit 0");
    engine::Log log;
    const std::string driver = "4.5 on some rasteriser";
    const engine::DataFolder folder(f.dir.string());
    auto warmUp = app::ProgramWarmUp::startIfNeeded(f.program, f.dir.string(), driver, log);
    ASSERT_TRUE(warmUp) << "no record yet";
    ASSERT_TRUE(endsWithin(*warmUp, std::chrono::seconds(20)));
    EXPECT_TRUE(log.contains("Warm-up: the driver's program cache is filled"));
    // The script's echo joins its arguments with single spaces and ends the line, so this is one
    // pass exactly as noted.
    const std::string pass = "--warm-up --data-dir " + f.dir.string() + " --window 320x180\n";
    EXPECT_EQ(f.read(f.dir / "args"), pass + pass) << "two passes";
    // The script's output goes to this log, and the second pass adds to it rather than starting it
    // afresh.
    EXPECT_EQ(f.read(fs::path(app::ProgramWarmUp::folderIn(f.dir.string())) / "log.txt"),
              "compiled\ncompiled\n");
    // The record is made from both the driver text and the program file, so a change in either
    // calls for a new warm-up.
    EXPECT_EQ(folder.read(app::ProgramWarmUp::kRecordFile), app::ProgramWarmUp::record(driver, f.program));

    EXPECT_FALSE(app::ProgramWarmUp::startIfNeeded(f.program, f.dir.string(), driver, log))
        << "warmed already";
    EXPECT_TRUE(app::ProgramWarmUp::startIfNeeded(f.program, f.dir.string(), "another driver", log));

    // A new build of the game is another program file, with programs of its own.
    std::ofstream(f.program, std::ios::app) << "# rebuilt\n";
    // The driver is the recorded one again, so the appended line in the program file is the sole
    // reason to start.
    EXPECT_TRUE(app::ProgramWarmUp::startIfNeeded(f.program, f.dir.string(), driver, log));
}

TEST(ProgramWarmUp, ACopyThatFailsIsLoggedAndOneStillRunningStopsWithTheGame) {
    Fixture failing("exit 3");
    engine::Log log;
    auto warmUp = app::ProgramWarmUp::startIfNeeded(failing.program, failing.dir.string(), "d", log);
    ASSERT_TRUE(warmUp);
    ASSERT_TRUE(endsWithin(*warmUp, std::chrono::seconds(20)));
    EXPECT_TRUE(log.contains("Warm-up: the copy ended without filling the cache"));
    // Without a record the next launch tries again, as a first launch does.
    EXPECT_FALSE(engine::DataFolder(failing.dir.string()).exists(app::ProgramWarmUp::kRecordFile));
    // With a single line the first newline is the last character, so its index plus one equals the
    // size. A second pass would add a line and make the size larger.
    EXPECT_EQ(failing.read(failing.dir / "args").size(), failing.read(failing.dir / "args").find('\n') + 1)
        << "no second pass after a failed one";

    // exec replaces the shell with sleep, so ending the started process ends the sleep too and
    // leaves no child behind.
    Fixture slow("exec sleep 600");
    const auto before = std::chrono::steady_clock::now();
    {
        auto running = app::ProgramWarmUp::startIfNeeded(slow.program, slow.dir.string(), "d", log);
        ASSERT_TRUE(running);
        EXPECT_TRUE(running->running());
        // The copy is being held when the scope closes, so destroying the object has to end a held
        // process as well as a running one.
        running->giveWay(true);  // the game ends during a drive
    }
    // The bound lies far below the script's 600 seconds, so waiting for it to finish would fail
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(60)) << "ended, not waited for";
}

TEST(ProgramWarmUp, WaitsWhileThePlayerDrivesAndGoesOnAfter) {
    Fixture f("sleep 0.5; exit 0");
    engine::Log log;
    auto warmUp = app::ProgramWarmUp::startIfNeeded(f.program, f.dir.string(), "d", log);
    ASSERT_TRUE(warmUp);
    warmUp->giveWay(true);
    // Left to go on, both passes would be over within a second.
    EXPECT_FALSE(endsWithin(*warmUp, std::chrono::seconds(2))) << "held while driving";
    warmUp->giveWay(false);
    ASSERT_TRUE(endsWithin(*warmUp, std::chrono::seconds(20)));
    EXPECT_TRUE(log.contains("Warm-up: the driver's program cache is filled")) << "both passes ran";
}

TEST(ProgramWarmUp, DrawsTheFirstDriveEarlyAndEveryLookAtEveryQualityLevel) {
    const auto cases = app::ProgramWarmUp::cases();
    // Keyed by quality and look, meaning hour and rain. Levels that share a look need just one
    // drawn case between them.
    std::set<std::pair<int, std::pair<content::DayHour, bool>>> drawn;
    // Starts at the size to mean "not found"; the check after the loop then fails, since size plus
    // 3 exceeds size.
    std::size_t firstDrive = cases.size();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (c.scene != scene_names::GamePlay) continue;
        firstDrive = std::min(firstDrive, i);
        drawn.insert({c.quality, {content::hourOfLevel(c.level), content::rainOnLevel(c.level)}});
    }
    // The first drive tries the levels from Fast upwards on level 1.
    ASSERT_LE(firstDrive + 3, cases.size());
    // The three cases from the first drive on must be level 1 at qualities 0, 1 and 2, in that
    // order and with nothing in between.
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(cases[firstDrive + static_cast<std::size_t>(q)].level, 1);
        EXPECT_EQ(cases[firstDrive + static_cast<std::size_t>(q)].quality, q);
    }
    for (int level = 1; level <= content::kLevelCount; ++level)
        for (int q = 0; q < 3; ++q)
            EXPECT_TRUE(drawn.count({q, {content::hourOfLevel(level), content::rainOnLevel(level)}}))
                << "level " << level << "'s look at quality " << q;
    // These scenes are matched by name and quality alone; no level or weather is asked for.
    for (const char* scene :
         {scene_names::VehicleSelection, scene_names::LevelSelection, scene_names::GameOver})
        for (int q = 0; q < 3; ++q) {
            bool found = false;
            for (const auto& c : cases) found = found || (c.scene == scene && c.quality == q);
            EXPECT_TRUE(found) << scene << " at quality " << q;
        }
}

}  // namespace
