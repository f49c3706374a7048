#include "game/menus/auto_graphics_level.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/render/light.h"
#include "game/menus/check_quality_settings_on_game_play.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

// Frame cost in milliseconds by quality level and frame number.
using Cost = std::function<float(int level, int frame)>;

Cost steady(std::array<float, 3> ms) {
    return [ms](int level, int) { return ms[static_cast<std::size_t>(level)]; };
}

struct AutoLevel : testsupport::ScreenFixture {
    int frame = 0;

    void drive() {
        engine.scenes().registerScene("Drive Test", 8,
                                      [](engine::Scene& s) { s.create("Auto").add<AutoGraphicsLevel>(); });
        open("Drive Test");
    }
    AutoGraphicsLevel& autoLevel() { return *at("Auto").get<AutoGraphicsLevel>(); }
    // Frames whose measured work follows `cost` (negative: nobody measures), until the
    // measurement ends or `limit` frames have run.
    void run(const Cost& cost, int limit = 600) {
        for (int i = 0; i < limit && autoLevel().measuring(); ++i) {
            engine.time().frameWorkSeconds = cost(engine.quality().level(), frame++) / 1000.f;
            engine.runFrame(1.f / 60.f);
        }
    }
    int logged(const std::string& start) {
        int n = 0;
        for (const auto& line : engine.log().lines())
            if (line.text.rfind(start, 0) == 0) ++n;
        return n;
    }
};

struct Choice {
    const char* what;
    Cost cost;
    int chosen;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.what; }

struct AutoLevelChoice : AutoLevel, ::testing::WithParamInterface<Choice> {};

TEST_P(AutoLevelChoice, PicksTheHighestLevelWhose90thPercentileFitsAFrameAndSavesIt) {
    const Choice& c = GetParam();
    ASSERT_FALSE(store.hasKey(keys::Graphics.name));
    drive();
    EXPECT_TRUE(autoLevel().measuring());
    run(c.cost);
    EXPECT_FALSE(autoLevel().measuring());
    ASSERT_TRUE(store.hasKey(keys::Graphics.name));
    EXPECT_EQ(key(keys::Graphics), c.chosen);
    EXPECT_EQ(engine.quality().level(), c.chosen);
    const std::string name(engine::QualitySettings::kLevels[static_cast<std::size_t>(c.chosen)].name);
    EXPECT_EQ(logged("Graphics: chose level " + std::to_string(c.chosen) + " (" + name + ")"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Costs, AutoLevelChoice,
    ::testing::Values(
        Choice{"every level fits", steady({8.f, 12.f, 15.f}), 2},
        Choice{"Beautiful is too slow", steady({8.f, 14.f, 30.f}), 1},
        Choice{"nothing fits: Fast is the floor", steady({20.f, 25.f, 30.f}), 0},
        // One frame in twenty spikes: the 90th percentile does not see it.
        Choice{"rare spikes",
               [](int level, int f) { return f % 20 == 0 ? 40.f : 10.f + static_cast<float>(level); }, 2},
        // One in five above Fast: a median would pass, the 90th percentile does not.
        Choice{"frequent spikes", [](int level, int f) { return level > 0 && f % 5 == 0 ? 40.f : 10.f; }, 0}),
    [](const ::testing::TestParamInfo<Choice>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Each level is tried as the player would get it: the stored level also sets the sun's shadows,
// none at Balanced, the scene's own at Beautiful.
TEST_F(AutoLevel, EachLevelIsTriedWithTheShadowsItWillHave) {
    engine::Light* light = nullptr;
    engine.scenes().registerScene("Lit Drive", 8, [&light](engine::Scene& s) {
        light = &s.create("Sun").add<engine::Light>();
        light->shadows = engine::LightShadows::Hard;  // as authored
        auto& check = s.create("Settings").add<CheckQualitySettingsOnGamePlay>();
        check.directionalLight = light;
        check.soundSource = &s.create("Sound");
        check.musicSource = &s.create("Music");
        s.create("Auto").add<AutoGraphicsLevel>();
    });
    open("Lit Drive");
    std::array<std::set<engine::LightShadows>, 3> seen;
    run([&](int level, int) {
        seen[static_cast<std::size_t>(level)].insert(light->shadows);
        // Balanced's draw distance with shadows would not fit; without them it does.
        return level == 1 && light->shadows != engine::LightShadows::None ? 30.f : 10.f;
    });
    EXPECT_EQ(seen[1], std::set<engine::LightShadows>{engine::LightShadows::None});
    EXPECT_EQ(seen[2], std::set<engine::LightShadows>{engine::LightShadows::Hard});
    EXPECT_EQ(key(keys::Graphics), 2);
    EXPECT_EQ(light->shadows, engine::LightShadows::Hard);
}

TEST_F(AutoLevel, ChoosesOnceThenKeepsTheSavedLevel) {
    drive();
    run(steady({8.f, 14.f, 30.f}));
    ASSERT_EQ(key(keys::Graphics), 1);
    // The next drive, on a machine grown faster: nothing is measured again.
    drive();
    EXPECT_FALSE(autoLevel().measuring());
    engine.quality().setLevel(1);  // as the stored settings apply it
    run(steady({5.f, 5.f, 5.f}), 300);
    EXPECT_EQ(key(keys::Graphics), 1);
    EXPECT_EQ(engine.quality().level(), 1);
    EXPECT_EQ(logged("Graphics: chose level"), 1);
}

TEST_F(AutoLevel, NeverOverridesThePlayersChoice) {
    // Chosen before the first drive, even the default level's value.
    store.set(keys::Graphics, 0);
    engine.quality().setLevel(0);
    drive();
    EXPECT_FALSE(autoLevel().measuring());
    run(steady({5.f, 5.f, 5.f}), 300);
    EXPECT_EQ(key(keys::Graphics), 0);
    EXPECT_EQ(engine.quality().level(), 0);
    EXPECT_EQ(logged("Graphics: no level saved"), 0);
}

TEST_F(AutoLevel, AChoiceMadeDuringTheMeasurementStands) {
    drive();
    run(steady({5.f, 5.f, 5.f}), 90);  // Balanced is being tried
    ASSERT_TRUE(autoLevel().measuring());
    ASSERT_EQ(engine.quality().level(), 1);
    store.set(keys::Graphics, 0);
    run(steady({5.f, 5.f, 5.f}), 300);
    EXPECT_FALSE(autoLevel().measuring());
    EXPECT_EQ(key(keys::Graphics), 0);
    EXPECT_EQ(engine.quality().level(), 0);
    EXPECT_EQ(logged("Graphics: chose level"), 0);
}

// Beautiful fits a dry frame by 1 ms; with a tenth of the frame kept for rain it does not.
TEST_F(AutoLevel, HeadroomKeepsALevelThatOnlyJustFitsOut) {
    drive();
    autoLevel().headroom = 0.1f;
    run(steady({8.f, 12.f, 15.7f}));
    EXPECT_EQ(key(keys::Graphics), 1);
}

TEST_F(AutoLevel, WithoutHeadroomTheSameFramesKeepTheHighestLevel) {
    drive();
    run(steady({8.f, 12.f, 15.7f}));
    EXPECT_EQ(key(keys::Graphics), 2);
}

TEST_F(AutoLevel, WithoutFrameTimesNothingIsChosen) {
    drive();
    run([](int, int) { return -1.f; }, 400);  // headless: no frame is measured
    EXPECT_TRUE(autoLevel().measuring());
    EXPECT_FALSE(store.hasKey(keys::Graphics.name));
}

}  // namespace
