/*
 * Checks what the player sees and can press while the ad sandbox shows an ad. The fixture runs a
 * small game scene whose one button fills the canvas, so a hit test tells whether the game or the
 * ad gets the pointer. Ads are started through the sandbox's networks, and a frame is run before
 * the overlay is looked at. The overlay lives in the persistent scene, apart from the game's own.
 */
#include "engine/ads_sdk/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/network_a_sdk.h"
#include "engine/ads_sdk/network_c_sdk.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

struct AdOverlayTest : ::testing::Test {
    // Declared first because members are built in order and the references below come from adding
    // systems to it.
    engine::Engine engine{engine::Engine::Config{}};
    engine::FakePlatform& platform =
        engine.add(std::make_unique<engine::FakePlatform>(engine::Platform::Kind::Android));
    engine::UiSystem& ui = engine.add(std::make_unique<engine::UiSystem>());
    engine::AdSandbox& sandbox = engine.add(std::make_unique<engine::AdSandbox>());

    AdOverlayTest() {
        engine.log().setEcho(false);
        // No load delay, so the tests can show an ad straight after loading it.
        engine.settings().set("NetALoadDelay", "0");
        engine.settings().set("NetCLoadDelay", "0");
        // Sets both the countdown text and the 120 frames the interstitial test waits.
        engine.settings().set("AdShowSeconds", "2");
        engine.scenes().registerScene("Game", 0, [](engine::Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add<engine::RectTransform>().stretchToParent();
            canvas.add<engine::Canvas>();
            auto& button = s.create("Play", &canvas);
            button.add<engine::RectTransform>().stretchToParent();
            button.add<engine::Button>();
        });
        engine.scenes().loadScene("Game");
        // Lets the scene load before a test looks into it.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60);
    }
    // Gives null when the overlay or the path does not exist. Inactive objects are still found, so
    // a test can tell hidden from missing.
    engine::SceneObject* overlay(const char* path) {
        auto* root = engine.scenes().persistent().find("AdOverlay");
        return root ? root->find(path) : nullptr;
    }
};

TEST_F(AdOverlayTest, PlaceholderCoversTheGameAndSaysWhatItIs) {
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto unit = sandbox.networkA().createInterstitial("unit");
    unit->load();
    ASSERT_NE(overlay("Placeholder"), nullptr);
    EXPECT_FALSE(overlay("Placeholder")->activeSelf());
    // The middle of the 1280 x 720 screen.
    EXPECT_EQ(ui.hitTest({640.f, 360.f})->name(), "Play");

    ASSERT_TRUE(unit->show());
    frames(1);
    ASSERT_TRUE(overlay("Placeholder")->activeInHierarchy());
    EXPECT_EQ(overlay("Placeholder/Title")->get<engine::Text>()->text(), "Ad network A: interstitial");
    EXPECT_EQ(overlay("Placeholder/Countdown")->get<engine::Text>()->text(), "Sandbox ad, closes in 2 s");
    EXPECT_FALSE(overlay("Placeholder/Skip")->activeSelf());       // an interstitial closes by itself
    EXPECT_EQ(ui.hitTest({640.f, 360.f})->name(), "Placeholder");  // the game below gets no pointer

    // 2 seconds at 60 frames a second, on top of the frame already run since show().
    frames(120);
    EXPECT_EQ(sandbox.placeholder(), nullptr);
    EXPECT_FALSE(overlay("Placeholder")->activeSelf());
    EXPECT_EQ(ui.hitTest({640.f, 360.f})->name(), "Play");
}

TEST_F(AdOverlayTest, SkipButtonEndsAVideo) {
    ASSERT_TRUE(sandbox.networkC().initialize("game", false));
    std::vector<engine::AdResult> results;
    sandbox.networkC().onFinish = [&](const std::string&, engine::AdResult r) { results.push_back(r); };
    sandbox.networkC().show("rewardedVideo");
    frames(1);
    auto* skip = overlay("Placeholder/Skip");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->activeInHierarchy());
    EXPECT_TRUE(ui.click(*skip));
    frames(1);
    EXPECT_EQ(sandbox.placeholder(), nullptr);
    // The result is read only after the sandbox's workers are done and one more frame has run;
    // checking sooner could find the list still empty.
    sandbox.waitForWorkers();
    frames(1);
    // Comparing whole lists also catches a result reported twice.
    EXPECT_EQ(results, std::vector<engine::AdResult>{engine::AdResult::Skipped});
}

TEST_F(AdOverlayTest, BannerStripSitsAtItsPosition) {
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto banner = sandbox.networkA().createBanner("banner", engine::BannerPosition::TopRight);
    banner->load();
    banner->show();
    frames(1);
    auto* strip = overlay("BannerA");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->activeSelf());
    const engine::Rect r = ui.screenRect(*strip->get<engine::RectTransform>());
    // The top right corner is (1280, 720), so y grows upwards. The strip is 320 wide and starts at
    // x = 960.
    EXPECT_FLOAT_EQ(r.max.x, 1280.f);
    EXPECT_FLOAT_EQ(r.max.y, 720.f);
    EXPECT_FLOAT_EQ(r.min.x, 1280.f - 320.f);
    EXPECT_EQ(strip->find("Label")->get<engine::Text>()->text(), "Ad network A: banner");
    EXPECT_FALSE(overlay("BannerB")->activeSelf());
    banner->hide();
    frames(1);
    // The pointer from before is still good: hiding switches the strip off and does not destroy
    // it.
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(AdOverlayTest, OverlaySurvivesSceneChanges) {
    frames(1);
    auto* root = engine.scenes().persistent().find("AdOverlay");
    ASSERT_NE(root, nullptr);
    engine.scenes().loadScene("Game");
    frames(2);
    // Compares addresses, so an overlay that was destroyed and built anew would not pass for the
    // same one.
    EXPECT_EQ(engine.scenes().persistent().find("AdOverlay"), root);
    EXPECT_NE(root->get<engine::Canvas>(), nullptr);
}

}  // namespace
