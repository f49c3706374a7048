#pragma once
#include <memory>

#include "engine/ads_sdk/ad_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class AdUnit;
class NetworkASdk;
class SandboxBanner;
}  // namespace engine

// Adapter of ad network A: its interstitial, rewarded video and the one banner.
class NetAAds : public engine::Behaviour, public engine::SingleInstance<NetAAds> {
public:
    void awake() override;
    void start() override;

    bool interstitialLoaded() const;
    void showInterstitial();
    void requestInterstitial();
    bool rewardedLoaded() const;
    void showRewarded();
    void requestRewarded();

    // The banner, or nullptr before the network started or after DestroyBanners.
    engine::SandboxBanner* banner() const;
    void destroyBanner();

private:
    engine::NetworkASdk* sdk() const;
    void subscribe(engine::AdUnit& unit, const char* what, bool reward);

    std::shared_ptr<engine::AdUnit> interstitial_;
    std::shared_ptr<engine::SandboxBanner> banner_;
    bool started_ = false;
};
