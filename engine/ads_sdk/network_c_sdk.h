#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads_sdk/ad_types.h"

namespace engine {

class AdSandbox;
class AdUnit;

// Sandbox of ad network C: two placements, "video" and "rewardedVideo", that load by
// themselves once the network is initialised and again after every show. The end of every
// shown video is reported (finished, skipped or failed) from a worker thread and handed to
// the main thread before onFinish runs.
class NetworkCSdk {
public:
    static constexpr const char* kVideo = "video";
    static constexpr const char* kRewardedVideo = "rewardedVideo";

    explicit NetworkCSdk(AdSandbox& sandbox);
    ~NetworkCSdk();

    // The network runs on Android and iPhone only.
    bool isSupported() const;
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    // False, and nothing starts, without a game id or off the phone platforms.
    bool initialize(std::string_view gameId, bool testMode);

    bool isReady(std::string_view placement) const;
    // A placement that is not ready reports Failed.
    void show(std::string_view placement);

    std::function<void(const std::string& placement, AdResult result)> onFinish;

private:
    AdUnit* unit(std::string_view placement) const;
    void report(std::string placement, AdResult result);

    AdSandbox& sandbox_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::shared_ptr<AdUnit> video_;
    std::shared_ptr<AdUnit> rewarded_;
};

}  // namespace engine
