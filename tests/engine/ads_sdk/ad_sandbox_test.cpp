/*
 * Runs the ad sandbox and its three networks inside a real engine to check loading, showing,
 * skipping, rewards, retries and banners. Tests set delays and fill rates through the engine
 * settings, start a network, load a unit and step frames of 1/60 s, so waiting times appear as
 * frame counts. A shown ad is a placeholder held by the sandbox, which the networks share and
 * which takes one at a time. Rewards and network C's finish reports come from worker threads, so
 * those tests wait for the workers and then run a frame to receive them.
 */
#include "engine/ads_sdk/ad_sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/network_a_sdk.h"
#include "engine/ads_sdk/network_b_sdk.h"
#include "engine/ads_sdk/network_c_sdk.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/platform/fake_platform.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdResult;

struct AdSandboxTest : ::testing::Test {
    // Members initialise in declaration order, so the engine has to come first: the other two are
    // references to services whose ownership is moved into it.
    engine::Engine engine{engine::Engine::Config{}};
    engine::FakePlatform& platform =
        engine.add(std::make_unique<engine::FakePlatform>(engine::Platform::Kind::Android));
    engine::AdSandbox& sandbox = engine.add(std::make_unique<engine::AdSandbox>());

    AdSandboxTest() {
        engine.log().setEcho(false);
        // One second on screen equals 60 frames, so stepping 61 frames gets past the end of an ad.
        engine.settings().set("AdShowSeconds", "1");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60);
    }
};

TEST_F(AdSandboxTest, LoadTakesTheNetworksDelayInRealTime) {
    engine.settings().set("NetALoadDelay", "0.5");
    engine.time().timeScale = 0.001f;  // a paused game must not hold the network back
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto unit = sandbox.networkA().createInterstitial("unit");
    int loaded = 0;
    unit->events.loaded = [&] { ++loaded; };
    unit->load();
    EXPECT_EQ(unit->state(), engine::AdUnit::State::Loading);
    // 28 frames are 0.467 s, short of the 0.5 s delay, and the 4 that follow make 0.533 s, just
    // past it. The two spare frames on either side keep float rounding from deciding the result.
    frames(28);
    EXPECT_FALSE(unit->isReady());
    frames(4);
    EXPECT_TRUE(unit->isReady());
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdSandboxTest, NothingLoadsWithoutFillStartOrUnitId) {
    std::string reason;
    auto noStart = sandbox.networkA().createInterstitial("unit");
    noStart->events.failedToLoad = [&](const std::string& r) { reason = r; };
    // The failure is reported before load() returns, so the handler must be set first and no frame
    // is needed before reading the reason.
    noStart->load();
    EXPECT_EQ(reason, "the network is not started");

    // A start refused for an empty app id does not block a later start with a real one.
    EXPECT_FALSE(sandbox.networkA().start(""));
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto noId = sandbox.networkA().createInterstitial("");
    noId->events.failedToLoad = [&](const std::string& r) { reason = r; };
    noId->load();
    EXPECT_EQ(reason, "no ad unit id");

    // With no delay the fill decision is made inside load(), so the reason can be read straight
    // after it.
    engine.settings().set("NetALoadDelay", "0");
    engine.settings().set("NetAFillRate", "0");
    auto noFill = sandbox.networkA().createInterstitial("unit");
    noFill->events.failedToLoad = [&](const std::string& r) { reason = r; };
    noFill->load();
    EXPECT_EQ(reason, "no fill");
    EXPECT_FALSE(noFill->isReady());
    EXPECT_FALSE(noFill->show());
    EXPECT_EQ(sandbox.placeholder(), nullptr);
}

TEST_F(AdSandboxTest, PartialFillRateFillsSomeLoads) {
    engine.settings().set("NetBLoadDelay", "0");
    engine.settings().set("NetBFillRate", "0.5");
    sandbox.networkB().setSdkKey("key");
    ASSERT_TRUE(sandbox.networkB().start());
    int filled = 0;
    // About 100 of the 200 loads should fill, with a standard deviation near 7. The limits of 60
    // and 140 lie more than five deviations away, so chance alone is very unlikely to fail the
    // test.
    for (int i = 0; i < 200; ++i) {
        sandbox.networkB().interstitial().load();
        if (sandbox.networkB().interstitial().isReady()) {
            ++filled;
            ASSERT_TRUE(sandbox.networkB().interstitial().show());
            ASSERT_TRUE(sandbox.placeholder());
            // The ad must be off the screen before the next round, because show() is refused while
            // another is up.
            frames(61);
        }
    }
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(AdSandboxTest, ShownAdIsAPlaceholderThatClosesByItselfInRealTime) {
    engine.settings().set("NetALoadDelay", "0");
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto unit = sandbox.networkA().createInterstitial("unit");
    std::vector<AdResult> closed;
    unit->events.closed = [&](AdResult r) { closed.push_back(r); };
    unit->load();
    ASSERT_TRUE(unit->show());
    EXPECT_FALSE(unit->isReady());  // shown ads are used up

    const engine::AdPlaceholder* p = sandbox.placeholder();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text, "Ad network A: interstitial");
    EXPECT_EQ(p->kind, AdKind::Interstitial);
    EXPECT_FALSE(sandbox.skip());  // only videos can be skipped

    engine.time().timeScale = 0.001f;
    frames(30);
    ASSERT_NE(sandbox.placeholder(), nullptr);
    // Half of the single second remains after 30 frames, although scaled game time has moved on by
    // only 0.0005 s. The countdown therefore runs on unscaled time.
    EXPECT_NEAR(sandbox.placeholder()->secondsLeft, 0.5, 1e-3);
    // This makes 61 frames in all; the extra one keeps rounding from leaving a sliver of time on
    // the placeholder.
    frames(31);
    EXPECT_EQ(sandbox.placeholder(), nullptr);
    EXPECT_EQ(closed, std::vector<AdResult>{AdResult::Finished});
    ASSERT_EQ(sandbox.shownAds().size(), 1u);
}

TEST_F(AdSandboxTest, SecondAdIsRefusedWhileOneIsOnScreen) {
    engine.settings().set("NetALoadDelay", "0");
    engine.settings().set("NetBLoadDelay", "0");
    ASSERT_TRUE(sandbox.networkA().start("app"));
    sandbox.networkB().setSdkKey("key");
    ASSERT_TRUE(sandbox.networkB().start());
    auto a = sandbox.networkA().createInterstitial("unit");
    a->load();
    sandbox.networkB().interstitial().load();
    ASSERT_TRUE(a->show());
    // The two units belong to different networks, so this refusal shows that the limit of one ad
    // holds across networks and not just within one.
    EXPECT_FALSE(sandbox.networkB().interstitial().show());
    EXPECT_TRUE(sandbox.networkB().interstitial().isReady());  // still there for later
    // A refused show() leaves no entry in the list of shown ads.
    EXPECT_EQ(sandbox.shownAds().size(), 1u);
}

TEST_F(AdSandboxTest, RewardOfAWatchedVideoIsReportedOnAWorkerAndDeliveredOnTheMainThread) {
    engine.settings().set("NetALoadDelay", "0");
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto& video = sandbox.networkA().rewardedVideo();
    video.setUnitId("unit");
    const auto mainId = std::this_thread::get_id();
    int rewards = 0;
    bool onMain = true;
    video.events.rewarded = [&](const engine::AdReward& r) {
        ++rewards;
        onMain = onMain && std::this_thread::get_id() == mainId;
        EXPECT_EQ(r.amount, 100);
    };
    video.load();
    ASSERT_TRUE(video.show());
    // Stepping one frame at a time stops at the very frame that closes the ad, so no surplus frame
    // can deliver the reward early. The cap of 120 frames, two seconds, keeps the loop from
    // hanging if the ad stays up.
    for (int i = 0; i < 120 && sandbox.placeholder(); ++i) frames(1);  // closes as finished; a worker reports
    ASSERT_EQ(sandbox.placeholder(), nullptr);
    // Without this wait the zero below could simply mean that the worker had not finished yet.
    // After it, the reward is known to be waiting for the next frame.
    sandbox.waitForWorkers();
    EXPECT_EQ(rewards, 0);  // handed over, not yet delivered
    frames(1);
    EXPECT_EQ(rewards, 1);
    // The extra frames would expose a reward that stayed queued and was delivered twice.
    frames(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(onMain);
}

TEST_F(AdSandboxTest, SkippedVideoEarnsNothing) {
    engine.settings().set("NetALoadDelay", "0");
    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto& video = sandbox.networkA().rewardedVideo();
    video.setUnitId("unit");
    int rewards = 0;
    std::vector<AdResult> closed;
    video.events.rewarded = [&](const engine::AdReward&) { ++rewards; };
    video.events.closed = [&](AdResult r) { closed.push_back(r); };
    video.load();
    ASSERT_TRUE(video.show());
    ASSERT_TRUE(sandbox.placeholder()->skippable());
    // An injected key takes effect on the next frame, so the skip happens inside frames(1).
    engine.input().injectKeyDown(engine::Key::Tab);
    frames(1);
    EXPECT_EQ(sandbox.placeholder(), nullptr);
    // A reward sent by mistake would need a worker and a frame to reach the handler, so both get
    // their chance before the count is checked.
    sandbox.waitForWorkers();
    frames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, std::vector<AdResult>{AdResult::Skipped});
}

TEST_F(AdSandboxTest, NetworkCLoadsItsPlacementsByItselfAndReportsEveryEnd) {
    engine.settings().set("NetCLoadDelay", "0.2");
    auto& c = sandbox.networkC();
    std::vector<std::pair<std::string, AdResult>> finished;
    c.onFinish = [&](const std::string& p, AdResult r) { finished.emplace_back(p, r); };

    // An empty game id is refused, and so is a good id on an unsupported platform. Neither refusal
    // stops the later initialize() from succeeding.
    EXPECT_FALSE(c.initialize("", false));
    platform.setRunning(engine::Platform::Kind::Other);
    EXPECT_FALSE(c.isSupported());
    EXPECT_FALSE(c.initialize("game", false));
    platform.setRunning(engine::Platform::Kind::IPhone);
    ASSERT_TRUE(c.initialize("game", true));
    EXPECT_TRUE(c.testMode());
    EXPECT_FALSE(c.isReady("video"));
    // The 0.2 s delay is 12 frames, and the 13th absorbs rounding. No load() is called, since
    // initialize() starts loading the placements.
    frames(13);
    EXPECT_TRUE(c.isReady("video"));
    EXPECT_TRUE(c.isReady("rewardedVideo"));
    EXPECT_FALSE(c.isReady("other"));

    c.show("rewardedVideo");
    ASSERT_NE(sandbox.placeholder(), nullptr);
    EXPECT_EQ(sandbox.placeholder()->text, "Ad network C: video \"rewardedVideo\"");
    c.show("video");  // another ad is on screen: fails
    ASSERT_TRUE(sandbox.skip());
    sandbox.waitForWorkers();
    frames(1);
    // Two workers: their reports may arrive in either order.
    std::sort(finished.begin(), finished.end());
    // Pairs sort by placement name first, so "rewardedVideo" comes before "video" whichever worker
    // reported first.
    const std::vector<std::pair<std::string, AdResult>> expected{{"rewardedVideo", AdResult::Skipped},
                                                                 {"video", AdResult::Failed}};
    EXPECT_EQ(finished, expected);
    // The reload after a show takes the same 0.2 s delay as the first load.
    frames(13);
    EXPECT_TRUE(c.isReady("rewardedVideo"));  // loaded again after the show
}

TEST_F(AdSandboxTest, NetworkCRetriesAFailedLoad) {
    engine.settings().set("NetCLoadDelay", "0");
    engine.settings().set("NetCFillRate", "0");
    ASSERT_TRUE(sandbox.networkC().initialize("game", false));
    EXPECT_FALSE(sandbox.networkC().isReady("video"));
    // The new rate applies without another initialize(), because the retry uses the setting as it
    // is at that time.
    engine.settings().set("NetCFillRate", "1");
    // 130 frames are about 2.17 s, and the retry has to happen within them.
    frames(130);
    EXPECT_TRUE(sandbox.networkC().isReady("video"));
}

TEST_F(AdSandboxTest, BannersMoveShowHideAndStayDestroyed) {
    auto unstarted = sandbox.networkA().createBanner("banner", engine::BannerPosition::Bottom);
    unstarted->load();
    unstarted->show();
    EXPECT_TRUE(sandbox.visibleBanners().empty());

    ASSERT_TRUE(sandbox.networkA().start("app"));
    auto banner = sandbox.networkA().createBanner("banner", engine::BannerPosition::Bottom);
    banner->load();
    banner->hide();
    EXPECT_TRUE(sandbox.visibleBanners().empty());
    // A position set while the banner is hidden is kept and used once it is shown.
    banner->setPosition(engine::BannerPosition::TopLeft);
    banner->show();
    ASSERT_EQ(sandbox.visibleBanners().size(), 1u);
    EXPECT_EQ(sandbox.visibleBanners()[0]->position(), engine::BannerPosition::TopLeft);
    EXPECT_EQ(sandbox.visibleBanners()[0]->text(), "Ad network A: banner");
    // Destroying is final: the handle may still be called, but show() and load() no longer bring
    // the banner back.
    banner->destroy();
    banner->show();
    banner->load();
    EXPECT_TRUE(sandbox.visibleBanners().empty());

    sandbox.networkB().setSdkKey("key");
    ASSERT_TRUE(sandbox.networkB().start());
    // Network B supplies its own banner, which here appears at the bottom without a load() or a
    // position being set.
    sandbox.networkB().banner().show();
    ASSERT_EQ(sandbox.visibleBanners().size(), 1u);
    EXPECT_EQ(sandbox.visibleBanners()[0]->network(), AdNetwork::B);
    EXPECT_EQ(sandbox.visibleBanners()[0]->position(), engine::BannerPosition::Bottom);
}

TEST_F(AdSandboxTest, NetworkBNeedsItsKey) {
    EXPECT_FALSE(sandbox.networkB().start());
    // Loading before a successful start leaves the unit not ready, and setting the key afterwards
    // still allows the network to start.
    sandbox.networkB().interstitial().load();
    EXPECT_FALSE(sandbox.networkB().interstitial().isReady());
    sandbox.networkB().setSdkKey("key");
    EXPECT_TRUE(sandbox.networkB().start());
}

}  // namespace
