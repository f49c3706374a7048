#pragma once
#include <memory>
#include <string>

namespace engine {

class AdSandbox;
class AdUnit;
class SandboxBanner;

// Sandbox of ad network B: an SDK key, then start(); one interstitial (cached again by
// itself after each show), one rewarded video (whose reward reports count as approved; the
// next one loads only when asked) and a banner at the bottom centre.
class NetworkBSdk {
public:
    explicit NetworkBSdk(AdSandbox& sandbox);
    ~NetworkBSdk();

    void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // False, and nothing starts, without an SDK key.
    bool start();
    bool started() const { return started_; }
    void setUserName(std::string name) { userName_ = std::move(name); }
    const std::string& userName() const { return userName_; }

    AdUnit& interstitial() { return *interstitial_; }
    AdUnit& rewardedVideo() { return *rewarded_; }
    // Horizontally centred on the bottom edge; loads when the network starts.
    SandboxBanner& banner() { return *banner_; }

private:
    AdSandbox& sandbox_;
    std::string sdkKey_;
    std::string userName_;
    bool started_ = false;
    std::shared_ptr<AdUnit> interstitial_;
    std::shared_ptr<AdUnit> rewarded_;
    std::shared_ptr<SandboxBanner> banner_;
};

}  // namespace engine
