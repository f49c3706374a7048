#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads_sdk/ad_types.h"

namespace engine {

class AdSandbox;
class AdUnit;
class SandboxBanner;

// Sandbox of ad network A: started with an app id; one shared rewarded-video object,
// interstitials and banners addressed by ad unit ids. Nothing loads before start().
class NetworkASdk {
public:
    explicit NetworkASdk(AdSandbox& sandbox);
    ~NetworkASdk();

    // False, and nothing starts, without an app id.
    bool start(std::string_view appId);
    bool started() const { return started_; }

    // The SDK's one rewarded-video object; give it the unit id before loading.
    AdUnit& rewardedVideo() { return *rewarded_; }
    std::shared_ptr<AdUnit> createInterstitial(std::string unitId);
    // The standard small banner.
    std::shared_ptr<SandboxBanner> createBanner(const std::string& unitId, BannerPosition position);

private:
    AdSandbox& sandbox_;
    bool started_ = false;
    std::shared_ptr<AdUnit> rewarded_;
};

}  // namespace engine
