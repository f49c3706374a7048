/*
 * Builds headless engines through app::buildEngine and checks what a launch settles before any
 * frame runs: the seed, the first log line, and the graphics level and render scale. Each test
 * works in a temporary data folder of its own, so saved values carry over just where a test reuses
 * the folder. Engines live in inner scopes, so one is gone before its folder is removed or opened
 * again.
 */
#include "app/runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/quality.h"
#include "engine/core/random.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"

namespace {

// Plain copies of what a launch showed, since its engine no longer exists when two launches are
// compared.
struct Launch {
    std::uint64_t seed;
    std::string firstLine;
    int firstDraw;
};

Launch launch(std::optional<std::uint64_t> seed) {
    char dir[] = "/tmp/citybus-runtime-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = seed;
    Launch out{};
    {
        auto e = app::buildEngine(options);
        out.seed = e->config().seed;
        // An empty log leaves firstLine empty, which fails the comparison later; front() on an
        // empty list would be undefined.
        if (!e->log().lines().empty()) out.firstLine = e->log().lines().front().text;
        out.firstDraw = e->random().range(0, 1 << 30);
    }
    std::filesystem::remove_all(dir);
    return out;
}

TEST(Launch, WithoutASeedEachLaunchDrawsAFreshOneAndLogsItFirst) {
    const Launch a = launch(std::nullopt), b = launch(std::nullopt);
    EXPECT_NE(a.seed, b.seed);
    // The draw ranges up to 1 << 30, about a billion, so two different seeds agreeing by chance is
    // very unlikely.
    EXPECT_NE(a.firstDraw, b.firstDraw);
    for (const Launch& l : {a, b})
        EXPECT_EQ(l.firstLine, "citybus: seed " + std::to_string(l.seed) + " (--seed " +
                                   std::to_string(l.seed) + " repeats this run)");
    // The logged seed replays the run's random numbers.
    EXPECT_EQ(launch(a.seed).firstDraw, a.firstDraw);
}

TEST(Launch, AGivenSeedRepeatsExactly) {
    const Launch a = launch(9), b = launch(9);
    EXPECT_EQ(a.seed, 9u);
    EXPECT_EQ(a.firstDraw, b.firstDraw);
    EXPECT_EQ(a.firstLine, "citybus: seed 9 (--seed 9 repeats this run)");
    engine::Random nine(9);
    // A bare generator with the same seed gives the same first number, so building the engine must
    // not draw from its random source beforehand.
    EXPECT_EQ(a.firstDraw, nine.range(0, 1 << 30));
}

// Started straight in a level, the game draws at the saved graphics level and render scale, as
// after the splash that applies them on the way in.
TEST(Launch, StraightIntoALevelTheSavedGraphicsHold) {
    char dir[] = "/tmp/citybus-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    {
        // Saves the settings through one engine and lets it go, so the next has to read them back
        // from the folder.
        auto e = app::buildEngine(options);
        e->store().set(keys::Graphics, 2);
        e->store().set(keys::RenderScale, 70);
    }
    options.level = 3;
    {
        auto e = app::buildEngine(options);
        EXPECT_EQ(e->quality().level(), 2);
        // The scale is stored as a percentage: 70 becomes a factor of 0.7.
        EXPECT_FLOAT_EQ(e->quality().current().renderScale, 0.7f);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
