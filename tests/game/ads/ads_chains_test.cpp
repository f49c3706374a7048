/*
 * Follows the fallback chains behind AdsLoader's show calls: when a network has nothing ready, the
 * next one is tried, until an ad shows or the chain ends. Fill rates decide which networks can
 * load, and the results are read from the log, the toasts and the sandbox's list of shown ads.
 * Rates set before begin() affect the loads made at start; a later change affects only the loads
 * that follow.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/shell/keys.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;

using AdsChainTest = AdsFixture;

constexpr const char* kToast = "Sorry! No Video Available...";

// Lines the chain's steps leave: the requests each network gets when it has nothing ready.
constexpr const char* kAInterstitialRequested = "Ad network A: interstitial failed to load";
// The same line is written when a load at start fails, so it proves a request by a chain only
// after the log has been cleared.
constexpr const char* kBInterstitialRequested = "Ad network B: interstitial failed to load";
constexpr const char* kARewardedRequested = "Ad network A: rewarded video failed to load";
constexpr const char* kBRewardedRequested = "Ad network B: rewarded video failed to load";

// The rows trace where a chain enters and ends. An interstitial call on A goes on to B, one on B
// does not go back to A, and C's plain video asks B for nothing. The rewarded rows come in pairs
// that differ in the stored flag: with "Yes" the failed chain ends in a toast, with "No" it ends
// silently.
TEST_F(AdsChainTest, WithNoAdReadyEveryChainEndsWhereItShould) {
    struct Case {
        const char* start;
        void (AdsLoader::*call)();
        const char* isFreeCash;
        std::vector<const char*> lines;  // each written once by the call
        std::vector<const char*> absent;
        bool toast;
    } cases[] = {
        {"A interstitial",
         &AdsLoader::ShowNetA_Interstitial,
         "Yes",
         {"Interstitial is not ready yet", "Showing interstitial ad", kAInterstitialRequested,
          kBInterstitialRequested},
         {kBRewardedRequested},
         false},
        {"B interstitial",
         &AdsLoader::ShowNetB_InterstitialAd,
         "Yes",
         {"Showing interstitial ad", kBInterstitialRequested},
         {"Interstitial is not ready yet", kAInterstitialRequested},
         false},
        {"C plain video",
         &AdsLoader::ShowNetC_VideoAd,
         "Yes",
         {},
         {kBInterstitialRequested, kBRewardedRequested},
         false},
        {"C rewarded, free cash",
         &AdsLoader::ShowNetC_RewardedVideo,
         "Yes",
         {kBRewardedRequested},
         {kARewardedRequested},
         true},
        {"C rewarded, after a restart",
         &AdsLoader::ShowNetC_RewardedVideo,
         "No",
         {kBRewardedRequested},
         {},
         false},
        {"A rewarded, free cash",
         &AdsLoader::ShowNetA_Rewarded,
         "Yes",
         {"Reward based video ad is not ready yet", kARewardedRequested, kBRewardedRequested},
         {"Showing interstitial ad"},
         true},
        {"A rewarded, after a restart",
         &AdsLoader::ShowNetA_Rewarded,
         "No",
         {"Reward based video ad is not ready yet", kARewardedRequested, kBRewardedRequested},
         {},
         false},
    };
    noFill();
    begin();
    for (const auto& c : cases) {
        store.set(keys::IsFreeCash, c.isFreeCash);
        // Drops the failures logged at start and by earlier rows, which would break the count of
        // exactly one.
        engine.log().clear();
        // Toasts pile up over the rows, so the growth is compared, not the total.
        const std::size_t toasts = platform.toasts().size();
        (ads().*c.call)();
        for (const char* line : c.lines) EXPECT_EQ(engine.log().count(line), 1u) << c.start << ": " << line;
        for (const char* line : c.absent)
            EXPECT_FALSE(engine.log().contains(line)) << c.start << ": " << line;
        EXPECT_EQ(platform.toasts().size(), toasts + (c.toast ? 1 : 0)) << c.start;
        // Early rows leave the toast list empty, and back() on an empty list is undefined.
        if (c.toast) {
            EXPECT_EQ(platform.toasts().back(), kToast);
        }
        EXPECT_EQ(sandbox.placeholder(), nullptr) << c.start;
    }
    EXPECT_EQ(shown(), 0u);
}

TEST_F(AdsChainTest, FirstStepWithoutAOrBShowsCsVideoAndStillAdvances) {
    fill("NetA", "0");
    fill("NetB", "0");
    begin();
    ads().MainMenu_Ads();
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(sandbox.shownAds()[0].network, AdNetwork::C);
    EXPECT_EQ(sandbox.shownAds()[0].kind, AdKind::Video);
    // The ad came from C, the last fallback, yet the placement counts as served and its counter
    // moves from 0 to 1.
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 1);
}

TEST_F(AdsChainTest, ChainStopsAtTheFirstNetworkWithAnAd) {
    fill("NetA", "0");
    begin();
    ads().ShowNetA_Interstitial();
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(sandbox.shownAds()[0].network, AdNetwork::B);
    finishAd();

    // Takes effect at C's next load. The video C already holds still plays for the first request;
    // the reload after it fails, so the second request falls through to B.
    fill("NetC", "0");
    ads().FreeCash();  // C's rewarded placement was loaded at start, so C still has one
    ASSERT_EQ(shown(), 2u);
    EXPECT_EQ(sandbox.shownAds()[1].network, AdNetwork::C);
    EXPECT_EQ(sandbox.shownAds()[1].kind, AdKind::RewardedVideo);
    finishAd();
    ads().FreeCash();  // C could not load another: B's rewarded video
    ASSERT_EQ(shown(), 3u);
    EXPECT_EQ(sandbox.shownAds()[2].network, AdNetwork::B);
    EXPECT_EQ(sandbox.shownAds()[2].kind, AdKind::RewardedVideo);
}

TEST_F(AdsChainTest, FreeCashWithNoVideoAnywhereTellsThePlayer) {
    noFill();
    begin();
    ads().FreeCash();
    // The request is recorded before a video is found, so both keys stay set although nothing
    // played.
    EXPECT_EQ(store.get(keys::IsFreeCash), "Yes");
    EXPECT_EQ(store.get(keys::FreeCash), 1);
    ASSERT_EQ(platform.toasts().size(), 1u);
    EXPECT_EQ(platform.toasts()[0], kToast);
    ASSERT_NE(platform.currentToast(), nullptr);
}

TEST_F(AdsChainTest, NetworkBRewardedAfterARestartPlacementShowsNoToast) {
    noFill();
    begin();
    ads().FreeCash();
    // FreeCash() left the flag at "Yes"; this placement writes "No", which is what keeps the
    // failed rewarded call below silent.
    ads().Pause_RestartAds();
    ads().ShowNetB_Rewarded();
    EXPECT_EQ(platform.toasts().size(), 1u);  // only the free-cash request's
}

}  // namespace
