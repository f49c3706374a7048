#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class NetworkBSdk;
}

// Adapter of ad network B: interstitial, rewarded video and its banner. The SDK key is the
// setting "NetBSdkKey" (empty by default: the network does not start); it is never logged.
class NetBAds : public engine::Behaviour, public engine::SingleInstance<NetBAds> {
public:
    static constexpr const char* kSdkKeySetting = "NetBSdkKey";

    void awake() override;
    void start() override;

    bool hasInterstitial() const;
    void showInterstitial();
    void preloadInterstitial();
    bool rewardedReady() const;
    void showRewarded();
    void loadRewarded();
    // False when the banner cannot show (the network did not start).
    bool showBanner();

private:
    engine::NetworkBSdk* sdk() const;
    void onRewardApproved(int amount, const std::string& currency);
};
