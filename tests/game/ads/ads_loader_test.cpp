/*
 * Exercises AdsLoader through the ad sandbox: which network a placement asks, when its counter
 * moves, and what the store, log, toasts and banners show afterwards. A placement picks a network
 * from its counter, tries to show an ad and then steps the counter, which wraps after three. Ids
 * are set before begin(), because the networks start there, while the platform and the remote
 * configuration may also change later. Tests that need a clear screen call finishAd() so that the
 * running ad ends and its reports arrive before the next call.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/scene_object.h"
#include "game/ads/ad_ids.h"
#include "game/ads/net_b_ads.h"
#include "game/ads/net_c_ads.h"
#include "game/ads/on_rewarded_complete.h"
#include "game/shell/keys.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;

// The name must match the one AdsLoader keeps the counter under, as it is passed to counterOf()
// and looked up in the cadence table.
struct Placement {
    const char* name;
    void (AdsLoader::*call)();
};
// FreeCash is left out because it has no rotation counter; counterOf() gives -1 for it.
const Placement kPlacements[] = {
    {"MainMenu_Ads", &AdsLoader::MainMenu_Ads},
    {"PauseMenuAds", &AdsLoader::PauseMenuAds},
    {"Pause_RestartAds", &AdsLoader::Pause_RestartAds},
    {"Pause_HomeAds", &AdsLoader::Pause_HomeAds},
    {"GameOver_HomeAds", &AdsLoader::GameOver_HomeAds},
    {"GameOver_NextAds", &AdsLoader::GameOver_NextAds},
    {"GameOver_RestartAds", &AdsLoader::GameOver_RestartAds},
};

using AdsLoaderTest = AdsFixture;

// 'A' network A's interstitial, 'B' network B's interstitial, 'C' network C's plain video.
std::string shownAs(const engine::AdPlaceholder& p) {
    if (p.network == AdNetwork::A && p.kind == AdKind::Interstitial) return "A";
    if (p.network == AdNetwork::B && p.kind == AdKind::Interstitial) return "B";
    if (p.network == AdNetwork::C && p.kind == AdKind::Video) return "C";
    // No cadence contains a question mark, so an unexpected kind, such as a rewarded video, fails
    // the comparison.
    return "?";
}

// Seven calls make two full rounds of three and one more, so the test sees the wrap twice and the
// counter ends at 7 mod 3 = 1. Finishing the ad after a call frees the screen for the next one.
TEST_F(AdsLoaderTest, EveryPlacementRotatesThroughItsNetworksWhenAllAreReady) {
    const std::map<std::string, std::string> cadence = {
        {"MainMenu_Ads", "ABCABCA"},        {"PauseMenuAds", "ABCABCA"},     {"Pause_RestartAds", "CBACBAC"},
        {"Pause_HomeAds", "ABCABCA"},       {"GameOver_HomeAds", "ABCABCA"}, {"GameOver_NextAds", "ACBACBA"},
        {"GameOver_RestartAds", "ACBACBA"},
    };
    begin();
    for (const auto& p : kPlacements) {
        std::string seen;
        for (int call = 0; call < 7; ++call) {
            // The list of shown ads grows across placements, so a call is judged by the one entry
            // it adds.
            const std::size_t before = shown();
            (ads().*p.call)();
            ASSERT_EQ(shown(), before + 1) << p.name << " call " << call;
            seen += shownAs(sandbox.shownAds().back());
            finishAd();
        }
        // at() throws for a name without a cadence, so a placement added to kPlacements needs an
        // entry in the map too.
        EXPECT_EQ(seen, cadence.at(p.name)) << p.name;
        EXPECT_EQ(ads().counterOf(p.name), 1) << p.name;
    }
    EXPECT_EQ(ads().counterOf("FreeCash"), -1);
}

TEST_F(AdsLoaderTest, OffThePhonePlatformsCountersMoveAndNothingShows) {
    platform.setRunning(engine::Platform::Kind::Other);
    begin();
    for (const auto& p : kPlacements) {
        for (int call = 0; call < 3; ++call) {
            (ads().*p.call)();
            // The third call wraps the counter, so it reads 1, 2 and then 0; the last value is
            // checked after the loop.
            if (call < 2) {
                EXPECT_EQ(ads().counterOf(p.name), call + 1) << p.name;
            }
        }
        EXPECT_EQ(ads().counterOf(p.name), 0) << p.name;
    }
    ads().ShowBanner_Top();
    ads().ShowNetB_BannerAd();
    ads().ShowNetA_Rewarded();
    frames(2);
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(sandbox.visibleBanners().empty());
    EXPECT_FALSE(engine.log().contains("Showing interstitial ad"));
    EXPECT_FALSE(engine.log().contains("not ready yet"));

    // The request still sets the latch; the reward stays owed.
    ads().FreeCash();
    EXPECT_EQ(store.get(keys::IsFreeCash), "Yes");
    EXPECT_EQ(store.get(keys::FreeCash), 1);
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(platform.toasts().empty());
}

// With the setting off, counters stay at 0, unlike on a platform that is not a phone, where they
// still move. FreeCash() returns before it touches the store; hasKey() tells a key that was not
// written from one that holds a default.
TEST_F(AdsLoaderTest, AdsStatusFalseSwitchesPlacementsAndFreeCashOffWithoutWritingAKey) {
    engine.settings().set("AdsStatus", "false");
    begin();
    for (const auto& p : kPlacements) {
        (ads().*p.call)();
        EXPECT_EQ(ads().counterOf(p.name), 0) << p.name;
    }
    ads().FreeCash();
    frames(2);
    EXPECT_FALSE(store.hasKey(keys::IsFreeCash.name));
    EXPECT_FALSE(store.hasKey(keys::FreeCash.name));
    EXPECT_EQ(shown(), 0u);

    // Banners and direct network calls are not switched by it.
    ads().ShowBanner_Bottom();
    EXPECT_EQ(sandbox.visibleBanners().size(), 1u);
    ads().ShowNetB_InterstitialAd();
    EXPECT_EQ(shown(), 1u);
}

TEST_F(AdsLoaderTest, AdsStatusComesFromTheRemoteConfigurationDocument) {
    // Both documents arrive after start and the next placement obeys them, so the flag is read at
    // the time of the call. The call made while it is false is dropped, not postponed: the counter
    // goes from 0 to 1, not to 2.
    begin();
    ASSERT_TRUE(platform.remoteConfig().applyDocument(R"({"AdsStatus": false})"));
    ads().MainMenu_Ads();
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 0);
    ASSERT_TRUE(platform.remoteConfig().applyDocument(R"({"AdsStatus": true})"));
    ads().MainMenu_Ads();
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 1);
}

TEST_F(AdsLoaderTest, RestartPlacementsWriteNoEvenWhenNothingShows) {
    // Nothing can load, so "No" has to be written whether or not an ad appears. "Yes" is put back
    // before the next call, and GameOver_NextAds is the contrast that leaves it alone.
    noFill();
    begin();
    store.set(keys::IsFreeCash, "Yes");
    ads().Pause_RestartAds();
    EXPECT_EQ(store.get(keys::IsFreeCash), "No");
    store.set(keys::IsFreeCash, "Yes");
    ads().GameOver_RestartAds();
    EXPECT_EQ(store.get(keys::IsFreeCash), "No");
    store.set(keys::IsFreeCash, "Yes");
    ads().GameOver_NextAds();
    EXPECT_EQ(store.get(keys::IsFreeCash), "Yes");
    EXPECT_EQ(shown(), 0u);
}

// The counter steps after the network call has succeeded. A step that fails is therefore repeated
// by the next call and logs its error again, instead of being skipped.
TEST_F(AdsLoaderTest, AnErrorInsideAPlacementLeavesItsCounter) {
    // Network A's adapter missing from the ad object.
    build = [](engine::Scene& s) {
        auto& o = s.create("AdsManager");
        o.add<AdsLoader>();
        o.add<AdIds>().NetCAdId = "test-id";
        o.add<NetBAds>();
        o.add<NetCAds>();
        o.add<OnRewardedComplete>();
    };
    begin();
    ads().MainMenu_Ads();
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 0);
    EXPECT_TRUE(engine.log().contains("MainMenu_Ads: ad network A adapter is missing"));
    ads().MainMenu_Ads();  // the same step again
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 0);
    EXPECT_EQ(engine.log().count("MainMenu_Ads: ad network A adapter is missing"), 2u);
    EXPECT_EQ(shown(), 0u);

    // C, then B work; step 2 (A) fails and stays at 2.
    ads().Pause_RestartAds();
    finishAd();
    ads().Pause_RestartAds();
    finishAd();
    EXPECT_EQ(shown(), 2u);
    // This placement runs C, B, A, so the missing adapter is met on the third call. The counter
    // stays at 2 where a successful call would have wrapped it to 0.
    ads().Pause_RestartAds();
    EXPECT_EQ(ads().counterOf("Pause_RestartAds"), 2);
}

TEST_F(AdsLoaderTest, PlatformMissingIsAnError) {
    // A second engine is needed because the fixture's own one already has a platform. It gets a
    // store but no platform, and runs two frames just as begin() does.
    engine::Engine bare{engine::Engine::Config{}};
    bare.log().setEcho(false);
    bare.add(engine::Store::open("", bare.log()));
    bare.scenes().registerScene("S", 0, [](engine::Scene& s) { scenes::buildAdsManager(s); });
    bare.scenes().loadScene("S");
    bare.runFrame(1.f / 60);
    bare.runFrame(1.f / 60);
    ASSERT_TRUE(AdsLoader::instance);
    AdsLoader::instance->MainMenu_Ads();
    EXPECT_EQ(AdsLoader::instance->counterOf("MainMenu_Ads"), 0);
    EXPECT_TRUE(bare.log().contains("MainMenu_Ads: no platform service"));
}

TEST_F(AdsLoaderTest, StartKeepsTheScreenAwake) {
    begin();
    EXPECT_EQ(platform.sleepTimeout(), engine::Platform::kNeverSleep);
}

TEST_F(AdsLoaderTest, BannerOfNetworkAMovesShowsHidesAndIsDestroyedForGood) {
    begin();
    EXPECT_TRUE(sandbox.visibleBanners().empty());  // loaded, then hidden at once
    ads().ShowBanner_TopLeft();
    ads().HideBanner();
    EXPECT_TRUE(sandbox.visibleBanners().empty());
    // ShowBanner() takes no position; the banner comes back where ShowBanner_TopLeft() had put it.
    ads().ShowBanner();
    ASSERT_EQ(sandbox.visibleBanners().size(), 1u);
    EXPECT_EQ(sandbox.visibleBanners()[0]->position(), engine::BannerPosition::TopLeft);

    const std::pair<void (AdsLoader::*)(), engine::BannerPosition> positions[] = {
        {&AdsLoader::ShowBanner_Top, engine::BannerPosition::Top},
        {&AdsLoader::ShowBanner_TopRight, engine::BannerPosition::TopRight},
        {&AdsLoader::ShowBanner_Bottom, engine::BannerPosition::Bottom},
        {&AdsLoader::ShowBanner_BottomLeft, engine::BannerPosition::BottomLeft},
        {&AdsLoader::ShowBanner_BottomRight, engine::BannerPosition::BottomRight},
        {&AdsLoader::ShowBanner_Center, engine::BannerPosition::Center},
    };
    for (auto [call, where] : positions) {
        // Hidden first, so the call has to make the banner visible as well as move it.
        ads().HideBanner();
        (ads().*call)();
        ASSERT_EQ(sandbox.visibleBanners().size(), 1u);
        EXPECT_EQ(sandbox.visibleBanners()[0]->position(), where);
    }

    // Off the phone even DestroyBanners works; afterwards nothing brings the banner back.
    platform.setRunning(engine::Platform::Kind::Other);
    ads().DestroyBanners();
    // Back on a phone, so that the banner staying away is due to its destruction and not to the
    // platform check.
    platform.setRunning(engine::Platform::Kind::Android);
    ads().ShowBanner_Top();
    ads().ShowBanner();
    EXPECT_TRUE(sandbox.visibleBanners().empty());

    // Network B's banner is a separate one and still works after A's has been destroyed.
    ads().ShowNetB_BannerAd();
    ASSERT_EQ(sandbox.visibleBanners().size(), 1u);
    EXPECT_EQ(sandbox.visibleBanners()[0]->network(), AdNetwork::B);
    EXPECT_EQ(sandbox.visibleBanners()[0]->position(), engine::BannerPosition::Bottom);
}

TEST_F(AdsLoaderTest, NetworkBBannerWithoutItsNetworkIsLogged) {
    engine.settings().set("NetBSdkKey", "");
    begin();
    ads().ShowNetB_BannerAd();
    EXPECT_TRUE(engine.log().contains("ShowNetB_BannerAd: ad network B is not started"));
    EXPECT_TRUE(sandbox.visibleBanners().empty());
}

// The second scene builds its own ad object, but the first loader lives in the persistent scene
// and stays the instance, with its counter intact. Raw pointers are kept from before the change to
// prove that it is the same object and not an equal copy.
TEST_F(AdsLoaderTest, SurvivesSceneChangesAndALaterCopyDestroysItself) {
    begin();
    AdsLoader* first = &ads();
    auto* reward = OnRewardedComplete::instance.get();
    ads().MainMenu_Ads();
    finishAd();
    engine.scenes().registerScene("Next", 1, [](engine::Scene& s) { scenes::buildAdsManager(s); });
    engine.scenes().loadScene("Next");
    frames(3);
    EXPECT_EQ(AdsLoader::instance.get(), first);
    EXPECT_EQ(OnRewardedComplete::instance.get(), reward);
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 1);
    EXPECT_EQ(engine.scenes().active().findBehaviour<AdsLoader>(true), nullptr);
    EXPECT_EQ(engine.scenes().persistent().findBehaviour<AdsLoader>(true), first);
    // The copy's adapters went with it: the networks started once.
    EXPECT_EQ(engine.log().count("Ad network C: starting"), 1u);
}

TEST_F(AdsLoaderTest, IdsAndTheSdkKeyAreNeverLogged) {
    for (const char* key :
         {"NetAAppId", "NetABannerId", "NetAInterstitialId", "NetARewardedVideoId", "NetCAdId", "NetBSdkKey"})
        engine.settings().set(key, std::string("secret-") + key);
    // The ids have to be replaced before this, since the networks start here and would log during
    // start. The shared prefix lets one search catch any of the six values.
    begin();
    for (const auto& p : kPlacements) (ads().*p.call)();
    ads().FreeCash();
    finishAd();
    for (const auto& line : engine.log().lines())
        EXPECT_EQ(line.text.find("secret-"), std::string::npos) << line.text;
    // An empty log would pass the loop above without checking anything.
    EXPECT_GT(engine.log().lines().size(), 3u);
}

TEST_F(AdsLoaderTest, EmptyIdsStartNoNetwork) {
    for (const char* key : {"NetAAppId", "NetCAdId", "NetBSdkKey"}) engine.settings().set(key, "");
    begin();
    EXPECT_TRUE(engine.log().contains("Ad network A: no app id set; not started"));
    EXPECT_TRUE(engine.log().contains("Ad network B: no SDK key set; not started"));
    EXPECT_TRUE(engine.log().contains("Ad network C: no game id set; not started"));
    // Placements are still called on networks that did not start; their chains must run to the end
    // without showing an ad.
    for (const auto& p : kPlacements) (ads().*p.call)();
    EXPECT_EQ(shown(), 0u);
}

}  // namespace
