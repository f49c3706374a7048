/*
 * Checks the loading screen: how load progress becomes a bar value and a percentage, how both
 * follow a background load frame by frame, and when the three dots appear. The first test calls
 * the static conversions alone, while the others run the manager inside real scenes.
 */
#include "game/shell/loading_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "tests/support/screen_fixture.h"

namespace {

TEST(LoadingManagerText, PercentRoundsHalvesToEven) {
    struct Case {
        float loadProgress;
        float bar;
        const char* text;
    };
    const Case cases[] = {
        {0.f, 0.f, "0 %"},     {0.45f, 0.5f, "50 %"},     {0.9f, 1.f, "100 %"},
        {0.95f, 1.f, "100 %"}, {0.1125f, 0.125f, "12 %"}, {0.3375f, 0.375f, "38 %"},
    };
    for (const Case& c : cases) {
        const float bar = LoadingManager::barValue(c.loadProgress);
        EXPECT_NEAR(bar, c.bar, 1e-6f) << c.loadProgress;
        // Takes the exact value from the table, not the computed bar, since a tiny error in the
        // division could push a half to either side.
        EXPECT_EQ(LoadingManager::percentText(c.bar), c.text) << c.loadProgress;
    }
    EXPECT_EQ(LoadingManager::percentText(0.625f), "62 %");
}

struct LoadingScreen : testsupport::ScreenFixture {
    LoadingManager& manager() {
        auto* m = at("Canvas/Loading").get<LoadingManager>();
        // An EXPECT, because gtest's fatal ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(LoadingManager::instance.get(), m);
        return *m;
    }
};

TEST_F(LoadingScreen, BarAndTextFollowTheLoadOncePerFrame) {
    open("Game Over");
    engine.scenes().setLoadFrames(4);
    at("Canvas/Loading").setActive(true);
    auto& loading = manager();
    loading.LoadLevel("Level Selection");
    std::vector<std::string> seen;
    std::vector<float> bars;
    // Each reading is taken before its frame runs. The loop also stops once the scene has
    // switched, because the manager belongs to the old scene.
    for (int i = 0; i < 4 && sceneName() == "Game Over"; ++i) {
        seen.push_back(loading.loadingText.get()->text());
        bars.push_back(loading.loadingBar.get()->value());
        frames(1);
    }
    // 0, then 0.9 x 1/4 = 0.225 -> 0.25, 0.45 -> 0.5, 0.675 -> 0.75; then the scene switches.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 %", "0 %", "25 %", "50 %"}));
    EXPECT_NEAR(bars.back(), 0.5f, 1e-5f);
    EXPECT_EQ(sceneName(), "Level Selection");
}

TEST_F(LoadingScreen, DotsAppearHalfASecondApartAndHideEveryTwoSeconds) {
    open("Splash");
    auto& loading = manager();
    auto shown = [&] {
        int n = 0;
        for (auto& dot : loading.loadingImages) n += dot.get()->object().activeSelf() ? 1 : 0;
        return n;
    };
    // The waits below end just after each dot is due: with a first tick at 0.02 s, the dots fall
    // near 0.52, 1.02 and 1.52 s.
    ASSERT_EQ(loading.loadingImages.size(), 3u);
    // Frames so far: 2 (0.033 s); the first tick is at 0.02 s.
    seconds(0.45);  // ~0.48 s
    EXPECT_EQ(shown(), 0);
    seconds(0.1);  // ~0.58 s
    EXPECT_EQ(shown(), 1);
    seconds(0.5);
    EXPECT_EQ(shown(), 2);
    seconds(0.5);  // ~1.58 s
    EXPECT_EQ(shown(), 3);
}

}  // namespace
