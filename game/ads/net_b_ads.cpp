/*
 * Connects ad network B to the game. start() sets the key, starts the SDK, hooks the events and
 * requests the first ads, in that order; afterwards the show and load methods forward to units
 * reached through the SDK, so this object keeps no ad state of its own. An approved reward goes
 * from the SDK's event to onRewardApproved(), which pays through OnRewardedComplete and requests
 * the next video.
 */
#include "game/ads/net_b_ads.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/network_b_sdk.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "game/ads/on_rewarded_complete.h"

void NetBAds::awake() {
    if (!keepFirstInstance()) return;
}

engine::NetworkBSdk* NetBAds::sdk() const {
    auto* sandbox = engine().services().ads;
    return sandbox ? &sandbox->networkB() : nullptr;
}

void NetBAds::start() {
    auto* b = need(sdk(), "ad network B");
    if (!b) return;
    // The key has to be in place before start(), which returns false without one.
    b->setSdkKey(engine().settings().getString(kSdkKeySetting));
    if (!b->start()) {
        engine().log().error("Ad network B: no SDK key set; not started");
        return;
    }
    // This object receives the network's events.
    engine::Ref<NetBAds> self = this;
    auto say = [self](const std::string& line) {
        if (auto* me = self.get()) me->engine().log().info("Ad network B: " + line);
    };
    for (auto* unit : {&b->interstitial(), &b->rewardedVideo()}) {
        const std::string what = unit == &b->interstitial() ? "interstitial " : "rewarded video ";
        // The label and the logger are copied into each callback, since both locals are gone by
        // the time the network reports.
        unit->events.loaded = [say, what] { say(what + "loaded"); };
        unit->events.failedToLoad = [say, what](const std::string& reason) {
            say(what + "failed to load: " + reason);
        };
        unit->events.closed = [say, what](engine::AdResult r) {
            say(what + "closed (" + engine::adResultName(r) + ")");
        };
    }
    b->rewardedVideo().events.rewarded = [self](const engine::AdReward& r) {
        if (auto* me = self.get()) me->onRewardApproved(r.amount, r.currency);
    };
    b->setUserName("demo_user");
    b->interstitial().load();
    b->rewardedVideo().load();
}

void NetBAds::onRewardApproved(int amount, const std::string& currency) {
    auto* platform = need(engine().services().platform, "platform");
    if (!platform) return;
    // Without a connection the approval is dropped: nothing is paid, and the early return also
    // skips the request for the next video.
    if (!platform->internetReachable()) {
        engine().log().info("Ad network B: reward approved without an internet connection; not paid");
        return;
    }
    engine().log().info("Ad network B: reward approved, " + std::to_string(amount) + " " + currency);
    if (auto* pay = need(OnRewardedComplete::instance, "OnRewardedComplete")) pay->GiveReward();
    // Sits outside the payment check, so the next video is requested even when OnRewardedComplete
    // is missing.
    loadRewarded();
}

bool NetBAds::hasInterstitial() const {
    auto* b = sdk();
    return b && b->interstitial().isReady();
}

void NetBAds::showInterstitial() {
    if (auto* b = sdk()) b->interstitial().show();
}

void NetBAds::preloadInterstitial() {
    if (auto* b = sdk()) b->interstitial().load();
}

bool NetBAds::rewardedReady() const {
    auto* b = sdk();
    return b && b->rewardedVideo().isReady();
}

void NetBAds::showRewarded() {
    if (auto* b = sdk()) b->rewardedVideo().show();
}

void NetBAds::loadRewarded() {
    if (auto* b = sdk()) b->rewardedVideo().load();
}

bool NetBAds::showBanner() {
    auto* b = sdk();
    // A missing SDK and one that has not started both give false before the banner is touched.
    if (!b || !b->started()) return false;
    b->banner().setPosition(engine::BannerPosition::Bottom);
    b->banner().show();
    return true;
}
