/*
 * Decides which network's ad a screen gets and what is tried instead when that network has nothing
 * ready. Placements rotate through their steps in placement(), while single operations go through
 * run(); both log the error a step returns, so the calling screen never sees a failure. The steps
 * call one another as fallbacks in chains that end: interstitials go from A to B to C's video,
 * rewarded videos from A to C to B. The rotation counters live in memory, whereas the free-cash
 * marks are in the saved store, where netB_Rewarded() reads one back.
 */
#include "game/ads/ads_loader.h"

#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/platform/remote_config.h"
#include "engine/store/store.h"
#include "game/ads/net_a_ads.h"
#include "game/ads/net_b_ads.h"
#include "game/ads/net_c_ads.h"
#include "game/shell/keys.h"

namespace {
constexpr const char* kVideo = "video";
constexpr const char* kRewardedVideo = "rewardedVideo";
}  // namespace

void AdsLoader::awake() {
    // A duplicate stops here, before its object would be kept across scene loads.
    if (!keepFirstInstance()) return;
    engine().scenes().keepAcrossLoads(object());
}

void AdsLoader::start() {
    // Each rotation begins again at its first step; the counters are not saved between runs.
    mainMenuCounter = pauseCounter = pauseRestartCounter = pauseHomeCounter = 0;
    GOhomeCounter = GONextCounter = GOrestartCounter = 0;
    if (auto* platform = need(engine().services().platform, "platform"))
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
}

// ---- placements

void AdsLoader::placement(const char* name, int& counter, const std::array<Step, 3>& steps, bool writesNo) {
    // Runs the step the counter points at and moves the counter on only when no error came back.
    // Errors from the status check, the store and the step all end in the same log line below.
    bool on = false;
    Error error = adsStatus(on);
    // With ads switched off the visit leaves no trace: the counter stays and IsFreeCash is not
    // touched.
    if (!error && !on) return;
    // Written before the step runs, so the mark is already "No" even if the step then fails.
    // Without a store the step is skipped and the counter stays.
    if (!error && writesNo) {
        if (auto* store = engine().services().store)
            store->set(keys::IsFreeCash, "No");
        else
            error = "no saved store";
    }
    if (!error) {
        // Guards the array index: a counter outside 0..2 shows nothing and stays as it is.
        if (counter < 0 || counter > 2) return;
        error = (this->*steps[static_cast<std::size_t>(counter)])();
    }
    if (error) {
        // The counter stays, so the same step is tried at the next visit.
        engine().log().error(std::string(name) + ": " + *error);
        return;
    }
    // Goes 0, 1, 2, 0. A step that showed nothing but gave no error counts as done, so off a phone
    // the rotation still advances.
    counter = counter == 2 ? 0 : counter + 1;
}

void AdsLoader::MainMenu_Ads() {
    placement("MainMenu_Ads", mainMenuCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netB_Interstitial, &AdsLoader::netC_Video}, false);
}
void AdsLoader::PauseMenuAds() {
    placement("PauseMenuAds", pauseCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netB_Interstitial, &AdsLoader::netC_Video}, false);
}
void AdsLoader::Pause_RestartAds() {
    placement("Pause_RestartAds", pauseRestartCounter,
              {&AdsLoader::netC_Video, &AdsLoader::netB_Interstitial, &AdsLoader::netA_Interstitial}, true);
}
void AdsLoader::Pause_HomeAds() {
    placement("Pause_HomeAds", pauseHomeCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netB_Interstitial, &AdsLoader::netC_Video}, false);
}
void AdsLoader::GameOver_HomeAds() {
    placement("GameOver_HomeAds", GOhomeCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netB_Interstitial, &AdsLoader::netC_Video}, false);
}
void AdsLoader::GameOver_NextAds() {
    placement("GameOver_NextAds", GONextCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netC_Video, &AdsLoader::netB_Interstitial}, false);
}
void AdsLoader::GameOver_RestartAds() {
    placement("GameOver_RestartAds", GOrestartCounter,
              {&AdsLoader::netA_Interstitial, &AdsLoader::netC_Video, &AdsLoader::netB_Interstitial}, true);
}

// The names must match the operation names exactly, including case. The -1 for an unknown name
// cannot be mistaken for a step, since steps run from 0 to 2.
int AdsLoader::counterOf(std::string_view placement) const {
    if (placement == "MainMenu_Ads") return mainMenuCounter;
    if (placement == "PauseMenuAds") return pauseCounter;
    if (placement == "Pause_RestartAds") return pauseRestartCounter;
    if (placement == "Pause_HomeAds") return pauseHomeCounter;
    if (placement == "GameOver_HomeAds") return GOhomeCounter;
    if (placement == "GameOver_NextAds") return GONextCounter;
    if (placement == "GameOver_RestartAds") return GOrestartCounter;
    return -1;
}

void AdsLoader::FreeCash() { run("FreeCash", &AdsLoader::freeCash); }

AdsLoader::Error AdsLoader::freeCash() {
    bool on = false;
    if (auto e = adsStatus(on)) return e;
    if (!on) return {};
    auto* store = engine().services().store;
    if (!store) return "no saved store";
    // Must come before the video request: netC_Rewarded() can fall back to netB_Rewarded(), which
    // shows its toast only while this mark is "Yes".
    store->set(keys::IsFreeCash, "Yes");
    store->set(keys::FreeCash, 1);
    return netC_Rewarded();
}

// ---- gates

AdsLoader::Error AdsLoader::adsStatus(bool& on) const {
    // The result is written only when the platform exists, so callers have to look at the error
    // before they use it.
    const auto* platform = engine().services().platform;
    if (!platform) return "no platform service";
    on = platform->remoteConfig().getBool("AdsStatus", true);
    return {};
}

// Keeps two outcomes apart: an error means that the platform could not be asked, while no error
// with phone false means there is quietly nothing to do.
AdsLoader::Error AdsLoader::onPhone(bool& phone) const {
    const auto* platform = engine().services().platform;
    if (!platform) return "no platform service";
    phone = platform->isPhone();
    return {};
}

// Unlike placement(), this neither checks AdsStatus nor keeps a counter, so the direct Show calls
// work even with the placements switched off. FreeCash() is gated because freeCash() checks the
// status itself.
void AdsLoader::run(const char* operation, Step step) {
    if (auto error = (this->*step)()) engine().log().error(std::string(operation) + ": " + *error);
}

// ---- network operations

void AdsLoader::ShowNetA_Interstitial() { run("ShowNetA_Interstitial", &AdsLoader::netA_Interstitial); }
void AdsLoader::ShowNetA_Rewarded() { run("ShowNetA_Rewarded", &AdsLoader::netA_Rewarded); }
void AdsLoader::ShowNetB_InterstitialAd() { run("ShowNetB_InterstitialAd", &AdsLoader::netB_Interstitial); }
void AdsLoader::ShowNetB_Rewarded() { run("ShowNetB_Rewarded", &AdsLoader::netB_Rewarded); }
void AdsLoader::ShowNetB_BannerAd() { run("ShowNetB_BannerAd", &AdsLoader::netB_Banner); }
void AdsLoader::ShowNetC_VideoAd() { run("ShowNetC_VideoAd", &AdsLoader::netC_Video); }
void AdsLoader::ShowNetC_RewardedVideo() { run("ShowNetC_RewardedVideo", &AdsLoader::netC_Rewarded); }

AdsLoader::Error AdsLoader::netA_Interstitial() {
    bool phone = false;
    // One return serves both cases: off a phone e is empty, which the caller takes as success.
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* a = NetAAds::instance.get();
    if (!a) return "ad network A adapter is missing";
    if (a->interstitialLoaded()) {
        a->showInterstitial();
        // Asks for the next ad right after showing this one, so that it can load before a later
        // visit.
        a->requestInterstitial();
        return {};
    }
    // The request is for a later visit; this one is served by network B, which may pass it on to
    // C. The error returned is then the fallback's.
    a->requestInterstitial();
    Error e = netB_Interstitial();
    engine().log().info("Interstitial is not ready yet");
    return e;
}

AdsLoader::Error AdsLoader::netA_Rewarded() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* a = NetAAds::instance.get();
    if (!a) return "ad network A adapter is missing";
    if (a->rewardedLoaded()) {
        a->showRewarded();
        a->requestRewarded();
        return {};
    }
    a->requestRewarded();
    // Rewarded videos fall back to C before B, the reverse of the interstitials. B calls no
    // further network, so the chain cannot loop.
    Error e = netC_Rewarded();
    engine().log().info("Reward based video ad is not ready yet");
    return e;
}

AdsLoader::Error AdsLoader::netB_Interstitial() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    engine().log().info("Showing interstitial ad");
    auto* b = NetBAds::instance.get();
    if (!b) return "ad network B adapter is missing";
    if (b->hasInterstitial()) {
        b->showInterstitial();
        return {};
    }
    // Starts loading for a later visit while network C's video fills this one.
    b->preloadInterstitial();
    return netC_Video();
}

AdsLoader::Error AdsLoader::netB_Rewarded() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* b = NetBAds::instance.get();
    if (!b) return "ad network B adapter is missing";
    if (b->rewardedReady()) {
        b->showRewarded();
        return {};
    }
    // Last link of the rewarded chain: nothing can be shown now, so it starts a load and returns
    // without an error.
    b->loadRewarded();
    auto* store = engine().services().store;
    if (!store) return "no saved store";
    // The mark is set by freeCash() and cleared by the two restart placements, so the player is
    // told about a missing video only while it is set.
    if (store->get(keys::IsFreeCash) == "Yes") engine().platform().showToast("Sorry! No Video Available...");
    return {};
}

AdsLoader::Error AdsLoader::netB_Banner() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* b = NetBAds::instance.get();
    if (!b) return "ad network B adapter is missing";
    // A refused banner is turned into an error here so that run() logs it.
    if (!b->showBanner()) return "ad network B is not started";
    return {};
}

AdsLoader::Error AdsLoader::netC_Video() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* c = NetCAds::instance.get();
    if (!c) return "ad network C adapter is missing";
    // Clears the mark that an earlier netC_Rewarded() may have left, before this plain video can
    // start.
    c->markRewarded(false);
    // No video ready is not an error, so a placement that ends here still moves on to its next
    // step.
    if (c->isReady(kVideo)) c->show(kVideo);
    return {};
}

AdsLoader::Error AdsLoader::netC_Rewarded() {
    bool phone = false;
    if (auto e = onPhone(phone); e || !phone) return e;
    auto* c = NetCAds::instance.get();
    if (!c) return "ad network C adapter is missing";
    // Set before the ready check, so it stays true even when the request goes on to network B,
    // until netC_Video() clears it.
    c->markRewarded(true);
    if (c->isReady(kRewardedVideo)) {
        c->show(kRewardedVideo);
        return {};
    }
    return netB_Rewarded();
}

// ---- banner of network A

void AdsLoader::banner(std::optional<engine::BannerPosition> position, bool show) {
    bool phone = false;
    // Banner calls do not pass through run(), so a failed platform check is logged here.
    if (auto e = onPhone(phone)) {
        engine().log().error("Banner: " + *e);
        return;
    }
    if (!phone) return;
    auto* a = need(NetAAds::instance, "ad network A adapter");
    if (!a) return;
    engine::SandboxBanner* b = a->banner();
    if (!b) return;  // never started, or destroyed
    if (!show) {
        b->hide();
        return;
    }
    // Moved before it is shown, so it does not first appear in its old place. Without a position
    // it stays where it was.
    if (position) b->setPosition(*position);
    b->show();
}

void AdsLoader::ShowBanner_Top() { banner(engine::BannerPosition::Top, true); }
void AdsLoader::ShowBanner_TopLeft() { banner(engine::BannerPosition::TopLeft, true); }
void AdsLoader::ShowBanner_TopRight() { banner(engine::BannerPosition::TopRight, true); }
void AdsLoader::ShowBanner_Bottom() { banner(engine::BannerPosition::Bottom, true); }
void AdsLoader::ShowBanner_BottomLeft() { banner(engine::BannerPosition::BottomLeft, true); }
void AdsLoader::ShowBanner_BottomRight() { banner(engine::BannerPosition::BottomRight, true); }
void AdsLoader::ShowBanner_Center() { banner(engine::BannerPosition::Center, true); }
void AdsLoader::ShowBanner() { banner(std::nullopt, true); }
void AdsLoader::HideBanner() { banner(std::nullopt, false); }

void AdsLoader::DestroyBanners() {
    if (auto* a = need(NetAAds::instance, "ad network A adapter")) a->destroyBanner();
}
