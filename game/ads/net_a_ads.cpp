/*
 * Connects ad network A to the game: start() brings the network up, hooks the events of the
 * interstitial and the rewarded video, and then requests the first ads. The show and request
 * methods are thin forwards that do nothing until that has happened. A reward travels from the
 * SDK's rewarded event through the lambda in subscribe() to OnRewardedComplete. The interstitial
 * and banner are held here, while the rewarded video is reached through sdk() on each call.
 */
#include "game/ads/net_a_ads.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/network_a_sdk.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ads/ad_ids.h"
#include "game/ads/on_rewarded_complete.h"

void NetAAds::awake() {
    if (!keepFirstInstance()) return;
}

engine::NetworkASdk* NetAAds::sdk() const {
    auto* sandbox = engine().services().ads;
    return sandbox ? &sandbox->networkA() : nullptr;
}

void NetAAds::start() {
    auto* ids = need(AdIds::_instance, "AdIds");
    auto* a = need(sdk(), "ad network A");
    if (!ids || !a) return;
    if (!a->start(ids->NetAAppId)) {
        engine().log().error("Ad network A: no app id set; not started");
        return;
    }
    // Set only once the network has accepted the app id; the rewarded methods test it because
    // sdk() can return a network that never started.
    started_ = true;
    // Plain requests: no targeting, no test devices.
    subscribe(a->rewardedVideo(), "rewarded video", true);
    interstitial_ = a->createInterstitial(ids->NetAInterstitialId);
    // Both units are subscribed before their load() calls below, so the first loaded or failed
    // report is not missed.
    subscribe(*interstitial_, "interstitial", false);
    banner_ = a->createBanner(ids->NetABannerId, engine::BannerPosition::Bottom);
    banner_->load();
    // Keeps the banner off screen until a caller fetches it through banner() and shows it.
    banner_->hide();
    a->rewardedVideo().setUnitId(ids->NetARewardedVideoId);
    a->rewardedVideo().load();
    interstitial_->load();
}

void NetAAds::subscribe(engine::AdUnit& unit, const char* what, bool reward) {
    // The callbacks test this reference on each event, so a report that arrives after the object
    // is gone is dropped.
    engine::Ref<NetAAds> self = this;
    const std::string name = what;
    auto say = [self, name](const std::string& event) {
        if (auto* me = self.get()) me->engine().log().info("Ad network A: " + name + " " + event);
    };
    unit.events.loaded = [say] { say("loaded"); };
    unit.events.failedToLoad = [say](const std::string& reason) { say("failed to load: " + reason); };
    unit.events.opening = [say] { say("opening"); };
    unit.events.started = [say] { say("started"); };
    unit.events.closed = [say](engine::AdResult r) {
        say(std::string("closed (") + engine::adResultName(r) + ")");
    };
    unit.events.leavingApplication = [say] { say("leaving the app"); };
    // Without the flag no rewarded handler is attached, so an interstitial cannot pay.
    if (!reward) return;
    unit.events.rewarded = [self](const engine::AdReward& r) {
        auto* me = self.get();
        if (!me) return;
        me->engine().log().info("Ad network A: reward " + std::to_string(r.amount) + " " + r.currency);
        if (auto* pay = me->need(OnRewardedComplete::instance, "OnRewardedComplete")) pay->GiveReward();
    };
}

bool NetAAds::interstitialLoaded() const { return interstitial_ && interstitial_->isReady(); }

void NetAAds::showInterstitial() {
    if (interstitial_) interstitial_->show();
}

void NetAAds::requestInterstitial() {
    if (interstitial_) interstitial_->load();
}

bool NetAAds::rewardedLoaded() const {
    auto* a = sdk();
    return started_ && a && a->rewardedVideo().isReady();
}

void NetAAds::showRewarded() {
    if (auto* a = sdk(); a && started_) a->rewardedVideo().show();
}

void NetAAds::requestRewarded() {
    if (auto* a = sdk(); a && started_) a->rewardedVideo().load();
}

engine::SandboxBanner* NetAAds::banner() const {
    // A destroyed banner reads as nullptr even though banner_ still holds it.
    return banner_ && !banner_->destroyed() ? banner_.get() : nullptr;
}

void NetAAds::destroyBanner() {
    if (banner_) banner_->destroy();
}
