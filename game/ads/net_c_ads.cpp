/*
 * Connects ad network C, which reports through one finish callback instead of events per unit.
 * start() installs that callback and then initialises the SDK, show() plays a placement by name,
 * and onFinish() decides from the reported name and result whether to call OnRewardedComplete. The
 * flag rewardedRequest_ is set through markRewarded() and plays no part in the payment.
 */
#include "game/ads/net_c_ads.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/network_c_sdk.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ads/ad_ids.h"
#include "game/ads/on_rewarded_complete.h"

void NetCAds::awake() {
    if (!keepFirstInstance()) return;
}

engine::NetworkCSdk* NetCAds::sdk() const {
    auto* sandbox = engine().services().ads;
    return sandbox ? &sandbox->networkC() : nullptr;
}

void NetCAds::start() {
    engine().log().info("Ad network C: starting");
    auto* c = need(sdk(), "ad network C");
    auto* ids = need(AdIds::_instance, "AdIds");
    if (!c || !ids) return;
    engine::Ref<NetCAds> self = this;
    // The callback looks this object up again on each report, so one that arrives after its
    // destruction is ignored.
    c->onFinish = [self](const std::string& placement, engine::AdResult result) {
        if (auto* me = self.get()) me->onFinish(placement, result);
    };
    // Tested after the callback is installed, so an SDK that is already initialised still reports
    // to this object.
    if (!c->isSupported() || c->isInitialized()) return;
    if (ids->NetCAdId.empty()) {
        engine().log().error("Ad network C: no game id set; not started");
        return;
    }
    c->initialize(ids->NetCAdId, testMode);
}

bool NetCAds::isReady(const char* placement) const {
    auto* c = sdk();
    return c && c->isReady(placement);
}

void NetCAds::show(const char* placement) {
    if (auto* c = sdk()) c->show(placement);
}

void NetCAds::onFinish(const std::string& placement, engine::AdResult result) {
    switch (result) {
        case engine::AdResult::Finished:
            // The report names the placement that played, so a plain video is never paid
            // and a watched rewarded video is paid even if a plain request came in meanwhile.
            if (placement == engine::NetworkCSdk::kRewardedVideo) {
                engine().log().info("Ad network C: " + placement + " finished; paying the reward");
                if (auto* pay = need(OnRewardedComplete::instance, "OnRewardedComplete")) pay->GiveReward();
            } else {
                // A finished rewarded video, a skip and a failure leave this flag as it was.
                rewardedRequest_ = false;
                engine().log().info("Ad network C: " + placement + " finished; nothing to pay");
            }
            break;
        case engine::AdResult::Skipped:
            engine().log().info("Ad network C: " + placement + " skipped; nothing paid");
            break;
        case engine::AdResult::Failed:
            engine().log().info("Ad network C: " + placement + " failed; nothing paid");
            break;
    }
}
