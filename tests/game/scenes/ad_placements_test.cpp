// Every screen of the game asks for its own ad placement: one table over the real scenes,
// each row pressing one button and watching which placement's counter moves.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_loader.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::array<const char*, 7> kPlacements{"MainMenu_Ads",       "PauseMenuAds",     "Pause_RestartAds",
                                                 "Pause_HomeAds",      "GameOver_HomeAds", "GameOver_NextAds",
                                                 "GameOver_RestartAds"};

struct Visit {
    const char* name;
    const char* scene;
    std::vector<const char*> before;  // buttons pressed first, to reach the one under test
    bool backKeyFirst;                // the back key opens the driving scene's exit dialog
    const char* button;
    const char* placement;
    bool leaves;  // the button starts loading the next scene
    // For the placements that write "IsFreeCash": whether the scene load was already asked
    // for when they did.
    std::optional<bool> loadBeforeAsk;
    // The result screen's outcome; a failure turns its next button into a retry.
    std::string_view outcome = keys::kTimeUp;
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

class AdPlacements : public ::testing::TestWithParam<Visit> {
protected:
    testsupport::GameFixture game;

    bool click(const char* path) {
        engine::SceneObject* o = game.scene().find(path);
        return o && game.engine().ui().click(*o);
    }
    std::vector<int> counters() {
        std::vector<int> out;
        for (const char* p : kPlacements) out.push_back(AdsLoader::instance->counterOf(p));
        return out;
    }
};

TEST_P(AdPlacements, EachButtonAsksItsOwnPlacement) {
    const Visit& v = GetParam();
    auto& store = game.store();
    store.set(keys::FirstTime, 1);  // past the garage's first-run prompt
    store.set(keys::Level, 2);
    store.set(keys::Vehicle, 1);
    store.set(keys::UnlockedLevel, 2);
    store.set(keys::GameOver, std::string(v.outcome));
    scenes::registerAll(game.engine().scenes());
    game.load(v.scene, 0, {});
    game.seconds(2.f);  // the garage's buttons have slid in
    for (const char* path : v.before) {
        ASSERT_TRUE(click(path)) << path;
        game.frames(1);
    }
    if (v.backKeyFirst) {
        game.engine().input().injectKeyDown(engine::Key::Escape);
        game.frames(1);
        game.engine().input().injectKeyUp(engine::Key::Escape);
        game.frames(1);
    }
    ASSERT_NE(AdsLoader::instance.get(), nullptr);

    std::optional<bool> loadingWhenAsked;
    store.setWriteObserver([&](std::string_view key) {
        if (key == keys::IsFreeCash.name) loadingWhenAsked = game.engine().scenes().loadingInBackground();
    });
    std::vector<int> expected = counters();
    for (std::size_t i = 0; i < kPlacements.size(); ++i)
        if (std::string(kPlacements[i]) == v.placement) expected[i] += 1;
    ASSERT_TRUE(click(v.button)) << v.button;
    store.setWriteObserver({});

    EXPECT_EQ(counters(), expected) << "placements in the order " << kPlacements[0] << ", " << kPlacements[1]
                                    << ", ...";
    EXPECT_EQ(loadingWhenAsked, v.loadBeforeAsk);
    EXPECT_EQ(game.engine().scenes().loadingInBackground(), v.leaves);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, AdPlacements, ::testing::Values(
    //    name                scene                before                        back   button                              placement              leaves  load first
    Visit{"GarageNext",       "Vehicle Selection", {},                           false, "Canvas/Garage/NextButton",         "MainMenu_Ads",        true,   {}},
    Visit{"Pause",            "Game Play",         {},                           false, "HUD/TopBar/PauseButton",           "PauseMenuAds",        false,  {}},
    Visit{"PauseMenuLevels",  "Game Play",         {"HUD/TopBar/PauseButton"},   false, "HUD/PauseMenu/Box/Menu",           "Pause_HomeAds",       true,   {}},
    Visit{"PauseMenuRestart", "Game Play",         {"HUD/TopBar/PauseButton"},   false, "HUD/PauseMenu/Box/Restart",        "Pause_RestartAds",    true,   true},
    Visit{"ExitYes",          "Game Play",         {},                           true,  "HUD/ExitPanel/Box/Yes",            "PauseMenuAds",        true,   {}},
    Visit{"ResultHome",       "Game Over",         {},                           false, "Canvas/Result/Card/HomeButton",    "GameOver_HomeAds",    true,   {}},
    Visit{"ResultNext",       "Game Over",         {},                           false, "Canvas/Result/Card/NextButton",    "GameOver_NextAds",    true,   {},    keys::kLevelComplete},
    Visit{"ResultRetry",      "Game Over",         {},                           false, "Canvas/Result/Card/NextButton",    "GameOver_RestartAds", true,   false},
    Visit{"ResultRestart",    "Game Over",         {},                           false, "Canvas/Result/Card/RestartButton", "GameOver_RestartAds", true,   false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
