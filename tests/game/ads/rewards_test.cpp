/*
 * Checks when a watched video turns into coins. The FreeCash key is a latch: a request sets it to
 * 1, and GiveReward adds 100 to TotalEarning and clears it, so a report that finds no latch pays
 * nothing. The tests end or skip videos of the three networks and then read the latch, the total
 * and the log. begin() has to come before the loader or the reward object is used; the restart
 * test builds its own engines instead.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "ads_fixture.h"
#include "game/ads/on_rewarded_complete.h"
#include "game/shell/keys.h"

namespace {

using RewardsTest = AdsFixture;

// Only a latch of exactly 1 is owed: 250 becomes 350 and the latch drops to 0. With 0, 2 or -1 the
// total stays at 250 and the latch keeps its value.
TEST_F(RewardsTest, GiveRewardPaysOnlyAnOwedReward) {
    begin();
    struct Case {
        int freeCash;
        int paidTotal;
        int latchAfter;
    } cases[] = {{1, 350, 0}, {0, 250, 0}, {2, 250, 2}, {-1, 250, -1}};
    for (const auto& c : cases) {
        store.set(keys::FreeCash, c.freeCash);
        store.set(keys::TotalEarning, 250);
        OnRewardedComplete::instance->GiveReward();
        EXPECT_EQ(store.get(keys::TotalEarning), c.paidTotal) << c.freeCash;
        EXPECT_EQ(store.get(keys::FreeCash), c.latchAfter) << c.freeCash;
        // The first call has already cleared a latch of 1, so the second finds nothing owed and
        // the total does not move again.
        OnRewardedComplete::instance->GiveReward();  // a report delivered twice
        EXPECT_EQ(store.get(keys::TotalEarning), c.paidTotal) << c.freeCash;
    }
}

TEST_F(RewardsTest, RewardNearTheTopOfTheCashRangeStopsThere) {
    begin();
    store.set(keys::FreeCash, 1);
    // 40 below the maximum plus 100 would pass the range by 60. The sum is capped at the maximum
    // instead of wrapping, and the latch is cleared although only 40 coins were added.
    store.set(keys::TotalEarning, std::numeric_limits<std::int32_t>::max() - 40);
    OnRewardedComplete::instance->GiveReward();
    EXPECT_EQ(store.get(keys::TotalEarning), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.get(keys::FreeCash), 0);
}

// The latch holds one owed reward, not a count. The second request puts no second video on screen,
// so the two ads shown are the first request's and the one started afterwards, which finds the
// latch already cleared.
TEST_F(RewardsTest, TwoRequestsArePaidOnce) {
    begin();
    ads().FreeCash();
    ads().FreeCash();  // while the first video is still on screen
    finishAd();
    ads().ShowNetC_RewardedVideo();  // a second earned video, no new request
    finishAd();
    EXPECT_EQ(sandbox.shownAds().size(), 2u);
    EXPECT_EQ(store.get(keys::TotalEarning), 100);
    EXPECT_EQ(store.get(keys::FreeCash), 0);
}

TEST_F(RewardsTest, SkippedVideoLeavesTheRewardOwedForTheNextEarnedOne) {
    begin();
    ads().FreeCash();
    skipAd();
    EXPECT_EQ(store.get(keys::TotalEarning), 0);
    EXPECT_EQ(store.get(keys::FreeCash), 1);
    EXPECT_TRUE(engine.log().contains("Ad network C: rewardedVideo skipped; nothing paid"));
    ads().ShowNetA_Rewarded();  // any later earned video pays the owed reward
    finishAd();
    EXPECT_EQ(store.get(keys::TotalEarning), 100);
    EXPECT_EQ(store.get(keys::FreeCash), 0);
}

TEST_F(RewardsTest, VideoStartedWithoutTheRequestPaysNothing) {
    begin();
    ads().ShowNetA_Rewarded();
    finishAd();
    ads().ShowNetC_RewardedVideo();
    finishAd();
    EXPECT_EQ(store.get(keys::TotalEarning), 0);
    // The line records the network's report, not a payment: it is logged here while the total
    // stays at 0.
    EXPECT_TRUE(engine.log().contains("Ad network A: reward 100 coins"));
}

TEST_F(RewardsTest, PlainVideoOfNetworkCIsNeverPaid) {
    begin();
    // The latch is set by hand so that a payment by the plain video would show up in the total.
    store.set(keys::FreeCash, 1);
    ads().ShowNetC_VideoAd();
    finishAd();
    EXPECT_EQ(store.get(keys::FreeCash), 1);
    EXPECT_EQ(store.get(keys::TotalEarning), 0);
    EXPECT_TRUE(engine.log().contains("Ad network C: video finished; nothing to pay"));
}

TEST_F(RewardsTest, NetworkBPaysOnlyWithAnInternetConnection) {
    // With these settings the request is served by network B instead of C.
    fill("NetC", "0");
    engine.settings().set("NetCAdId", "");
    begin();
    ads().FreeCash();  // B's rewarded video
    ASSERT_EQ(shown(), 1u);
    // The connection goes after the video has started, so the test covers the check made when the
    // reward is reported, not one made at the request.
    platform.setInternetReachable(false);
    finishAd();
    EXPECT_EQ(store.get(keys::TotalEarning), 0);
    EXPECT_EQ(store.get(keys::FreeCash), 1);
    EXPECT_TRUE(
        engine.log().contains("Ad network B: reward approved without an internet connection; not paid"));

    platform.setInternetReachable(true);
    ads().FreeCash();  // the unpaid report loaded no next video: this request asks for one
    // With no video ready the request ends in a toast and the count of shown ads stays at 1; the
    // following request shows the second.
    EXPECT_EQ(platform.toasts().size(), 1u);
    ads().FreeCash();
    ASSERT_EQ(shown(), 2u);
    finishAd();
    EXPECT_EQ(store.get(keys::TotalEarning), 100);
    EXPECT_TRUE(engine.log().contains("Ad network B: reward approved, 100 coins"));
    EXPECT_TRUE(engine.log().contains("Ad network B: rewarded video loaded"));  // the next one
}

TEST_F(RewardsTest, OwedRewardSurvivesARestartOfTheApp) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/citybus-ads-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    {
        // The first engine ends with this block, before the second opens the same folder, so the
        // latch can reach the second only through the saved data.
        engine::Engine first{engine::Engine::Config{}};
        first.log().setEcho(false);
        auto& s = first.add(engine::Store::open(dir, first.log()));
        s.set(keys::FreeCash, 1);  // requested, then skipped
    }
    engine::Engine::Config config;
    config.dataDir = dir;
    engine::Engine again{config};
    again.log().setEcho(false);
    auto& s = again.add(engine::Store::open(dir, again.log()));
    again.add(std::make_unique<engine::FakePlatform>(engine::Platform::Kind::Android));
    again.scenes().registerScene("S", 0, [](engine::Scene& sc) { scenes::buildAdsManager(sc); });
    again.scenes().loadScene("S");
    // A frame is run after the load before the reward object's instance is looked for.
    again.runFrame(1.f / 60);
    ASSERT_TRUE(OnRewardedComplete::instance);
    OnRewardedComplete::instance->GiveReward();
    EXPECT_EQ(s.get(keys::TotalEarning), 100);
    std::filesystem::remove_all(dir);
}

}  // namespace
