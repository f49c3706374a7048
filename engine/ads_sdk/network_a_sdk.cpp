/*
 * Creates network A's ads and registers them with the sandbox, which advances and draws them. The
 * units share the started flag by reference, so they may be created before start() but load only
 * after it.
 */
#include "engine/ads_sdk/network_a_sdk.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/sandbox_banner.h"

namespace engine {

NetworkASdk::NetworkASdk(AdSandbox& sandbox)
    : sandbox_(sandbox),
      rewarded_(std::make_shared<AdUnit>(sandbox, AdNetwork::A, AdKind::RewardedVideo, "rewarded video",
                                         started_)) {
    // Setting even an empty id marks the id as required, so loading fails with "no ad unit id"
    // until a real one is set.
    rewarded_->setUnitId({});
    sandbox_.track(rewarded_);
}

NetworkASdk::~NetworkASdk() = default;

bool NetworkASdk::start(std::string_view appId) {
    if (appId.empty()) return false;
    started_ = true;
    return true;
}

std::shared_ptr<AdUnit> NetworkASdk::createInterstitial(std::string unitId) {
    auto unit =
        std::make_shared<AdUnit>(sandbox_, AdNetwork::A, AdKind::Interstitial, "interstitial", started_);
    unit->setUnitId(std::move(unitId));
    sandbox_.track(unit);
    return unit;
}

std::shared_ptr<SandboxBanner> NetworkASdk::createBanner(const std::string& unitId, BannerPosition position) {
    // Unlike the units, a banner gets the flag's value at creation, so a later start() does not
    // reach it.
    auto banner = std::make_shared<SandboxBanner>(AdNetwork::A, position, started_ && !unitId.empty());
    sandbox_.track(banner);
    return banner;
}

}  // namespace engine
