// Runs under the thread sanitizer as well (make tsan): the main thread keeps reading and
// writing the saved store and the log while the network's worker reports the reward.
#include <gtest/gtest.h>

#include <chrono>

#include "ads_fixture.h"
#include "game/ads/on_rewarded_complete.h"
#include "game/shell/keys.h"

namespace {

using RewardThreadTest = AdsFixture;

TEST_F(RewardThreadTest, RewardReportedFromAWorkerIsPaidOnTheMainThreadExactlyOnce) {
    struct Case {
        const char* network;
        void (AdsLoader::*show)();
        const char* paidLine;
    } cases[] = {
        {"A", &AdsLoader::ShowNetA_Rewarded, "Ad network A: reward 100 coins"},
        {"B", &AdsLoader::ShowNetB_Rewarded, "Ad network B: reward approved, 100 coins"},
        {"C", &AdsLoader::ShowNetC_RewardedVideo, "Ad network C: rewardedVideo finished; paying the reward"},
    };
    begin();
    int expectedTotal = 0;
    for (const auto& c : cases) {
        store.set(keys::FreeCash, 1);
        (ads().*c.show)();
        ASSERT_NE(sandbox.placeholder(), nullptr) << c.network;
        ASSERT_EQ(std::string(engine::adNetworkLetter(sandbox.placeholder()->network)), c.network);

        // Frames until the video ends and its worker has been started.
        while (sandbox.placeholder()) {
            engine.runFrame(1.f / 60);
            EXPECT_EQ(store.get(keys::TotalEarning), expectedTotal) << c.network << ": paid before the end";
        }
        // Meanwhile the worker reports; only a frame on this thread may pay.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int paidInFrames = 0;
        while (store.get(keys::TotalEarning) == expectedTotal &&
               std::chrono::steady_clock::now() < deadline) {
            store.set(keys::Shaker, store.get(keys::Shaker) + 1);  // main-thread traffic on the store
            engine.runFrame(1.f / 60);
            ++paidInFrames;
        }
        expectedTotal += 100;
        EXPECT_EQ(store.get(keys::TotalEarning), expectedTotal) << c.network;
        EXPECT_GE(paidInFrames, 1) << c.network;
        sandbox.waitForWorkers();
        for (int i = 0; i < 10; ++i) engine.runFrame(1.f / 60);
        EXPECT_EQ(store.get(keys::TotalEarning), expectedTotal) << c.network << ": paid twice";
        EXPECT_EQ(store.get(keys::FreeCash), 0);
        EXPECT_EQ(engine.log().count(c.paidLine), 1u) << c.network;
    }
}

}  // namespace
