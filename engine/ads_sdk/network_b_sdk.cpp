/*
 * Owns network B's single interstitial, rewarded video and banner. The two units follow the
 * started flag by reference, while the banner is replaced on start.
 */
#include "engine/ads_sdk/network_b_sdk.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/sandbox_banner.h"

namespace engine {

NetworkBSdk::NetworkBSdk(AdSandbox& sandbox)
    : sandbox_(sandbox),
      interstitial_(
          std::make_shared<AdUnit>(sandbox, AdNetwork::B, AdKind::Interstitial, "interstitial", started_)),
      rewarded_(std::make_shared<AdUnit>(sandbox, AdNetwork::B, AdKind::RewardedVideo, "rewarded video",
                                         started_)) {
    // Network B caches its next interstitial by itself after each show.
    interstitial_->setAutoReload(true);
    sandbox_.track(interstitial_);
    sandbox_.track(rewarded_);
    // Stands in until start() so that banner_ is not null; it is not tracked, so the sandbox does
    // not draw it.
    banner_ = std::make_shared<SandboxBanner>(AdNetwork::B, BannerPosition::Bottom, false);
}

NetworkBSdk::~NetworkBSdk() = default;

bool NetworkBSdk::start() {
    if (sdkKey_.empty()) return false;
    started_ = true;
    // Anyone who kept the earlier banner pointer still holds the old object, so fetch it after
    // start().
    banner_ = std::make_shared<SandboxBanner>(AdNetwork::B, BannerPosition::Bottom, true);
    banner_->load();
    sandbox_.track(banner_);
    return true;
}

}  // namespace engine
