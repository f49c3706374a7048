/*
 * Covers the behaviour of Platform through FakePlatform, which records opened addresses, toasts
 * and quits so that a test can read them back. It checks the address filter, how long toasts last
 * and how they are passed to the UI, quitting, identity, reachability and the sleep setting. Toast
 * tests move time by running frames of 1/60 s, so their frame counts are chosen around a lifetime
 * of two seconds, or 120 frames.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/ui_system.h"

namespace {

// Members are initialised in the order they are declared, so engine must stay above platform,
// which is a reference to a service that engine owns.
struct PlatformTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    engine::FakePlatform& platform = engine.add(std::make_unique<engine::FakePlatform>());
    PlatformTest() { engine.log().setEcho(false); }
};

TEST(PlatformUrlFilter, OnlyHttpHttpsAndMarketPass) {
    // The scheme is matched without regard to case and must be followed by an actual address, so
    // "https:" alone fails. Text that starts with a dash is refused, since an opener program could
    // read it as an option, and so are control characters such as a newline or an escape.
    struct Case {
        const char* url;
        bool open;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/page?x=1&y=2", true},
        {"market://details?id=com.citybus.game", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tel:123", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"-a https://x", false},
        {"", false},
        {"https:", false},
        {"example.com", false},
        {"https://a\nb", false},
        {"https://a\x1b[2J", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Platform::isOpenableUrl(c.url), c.open) << c.url;
}

TEST_F(PlatformTest, RefusedAddressIsLoggedAndNeverLaunched) {
    EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform.openUrl("javascript:x"));
    EXPECT_TRUE(platform.openUrl("market://details?id=com.citybus.game"));
    // Only the accepted address is recorded, while each of the two refusals leaves one log line
    // that includes the address.
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], "market://details?id=com.citybus.game");
    EXPECT_EQ(engine.log().count("Platform: refused to open"), 2u);
    EXPECT_TRUE(engine.log().contains("file:///etc/passwd"));
}

TEST_F(PlatformTest, ToastLastsTwoSecondsOfRealTimeEvenWhilePaused) {
    // At this scale two seconds of game time would take 2000 real seconds, so the toast can expire
    // in this test only if it follows unscaled time.
    engine.time().timeScale = 0.001f;
    platform.showToast("No Internet Connection");
    ASSERT_NE(platform.currentToast(), nullptr);
    EXPECT_EQ(platform.currentToast()->text, "No Internet Connection");
    EXPECT_DOUBLE_EQ(platform.currentToast()->expiresAt, engine.time().unscaledTime + 2.0);
    // 110 frames are about 1.83 s, just short of the limit. The 11 after them bring the total to
    // 121 frames, about 2.02 s, just past it.
    for (int i = 0; i < 110; ++i) engine.runFrame(1.f / 60);
    EXPECT_NE(platform.currentToast(), nullptr);
    for (int i = 0; i < 11; ++i) engine.runFrame(1.f / 60);
    EXPECT_EQ(platform.currentToast(), nullptr);
    // The history keeps the text after the toast itself has expired.
    EXPECT_EQ(platform.toasts(), std::vector<std::string>{"No Internet Connection"});
    EXPECT_TRUE(engine.log().contains("Toast: No Internet Connection"));
}

TEST_F(PlatformTest, NewToastReplacesTheOldAndRestartsItsClock) {
    platform.showToast("first");
    for (int i = 0; i < 90; ++i) engine.runFrame(1.f / 60);
    platform.showToast("second");
    // Three seconds have passed since the first toast but only 1.5 since the second, so the second
    // is still up only because its time was counted from its own start.
    for (int i = 0; i < 90; ++i) engine.runFrame(1.f / 60);
    ASSERT_NE(platform.currentToast(), nullptr);
    EXPECT_EQ(platform.currentToast()->text, "second");
}

TEST_F(PlatformTest, ToastReachesTheUiModelWhenThereIsOne) {
    // The UI is added after the platform, so the platform has to find it when the toast is shown
    // and not when it is itself set up.
    auto& ui = engine.add(std::make_unique<engine::UiSystem>());
    platform.showToast("Sorry! No Video Available...");
    EXPECT_EQ(ui.currentToast(), "Sorry! No Video Available...");
    // One frame past the two seconds, so the expired toast must be cleared from the UI model as
    // well as from the platform.
    for (int i = 0; i < 121; ++i) engine.runFrame(1.f / 60);
    EXPECT_EQ(ui.currentToast(), "");
    EXPECT_EQ(platform.currentToast(), nullptr);
}

TEST_F(PlatformTest, QuitAsksTheEngineToStop) {
    EXPECT_FALSE(engine.quitRequested());
    platform.quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(platform.quits(), 1);
}

TEST_F(PlatformTest, IdentifierRunningPlatformAndReachability) {
    EXPECT_EQ(platform.appIdentifier(), "com.citybus.game");
    // The identifier is read from the settings at each call, so a later change takes effect and
    // replaces the default.
    engine.settings().set("AppIdentifier", "com.example.other");
    EXPECT_EQ(platform.appIdentifier(), "com.example.other");

    EXPECT_FALSE(platform.isPhone());
    platform.setRunning(engine::Platform::Kind::Android);
    EXPECT_TRUE(platform.isPhone());
    platform.setRunning(engine::Platform::Kind::IPhone);
    EXPECT_TRUE(platform.isPhone());
    EXPECT_TRUE(platform.internetReachable());
    platform.setInternetReachable(false);
    EXPECT_FALSE(platform.internetReachable());

    EXPECT_EQ(engine::Platform::kindFromName("android"), engine::Platform::Kind::Android);
    EXPECT_EQ(engine::Platform::kindFromName("iphone"), engine::Platform::Kind::IPhone);
    EXPECT_EQ(engine::Platform::kindFromName("desktop"), engine::Platform::Kind::Other);
    // The service was added as a FakePlatform, yet the engine returns the same object through its
    // general platform accessor.
    EXPECT_EQ(&engine.platform(), &platform);
}

TEST_F(PlatformTest, SleepTimeout) {
    EXPECT_EQ(platform.sleepTimeout(), engine::Platform::kSystemSetting);
    platform.setSleepTimeout(engine::Platform::kNeverSleep);
    EXPECT_EQ(platform.sleepTimeout(), engine::Platform::kNeverSleep);
}

}  // namespace
