#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class NetworkCSdk;
enum class AdResult;
}  // namespace engine

// Adapter of ad network C: placements "video" and "rewardedVideo". Remembers whether the
// last request was a plain or a rewarded video (in memory only).
class NetCAds : public engine::Behaviour, public engine::SingleInstance<NetCAds> {
public:
    bool testMode = false;  // set in the scene (the setting "NetCTestMode")

    void awake() override;
    void start() override;

    void markRewarded(bool rewarded) { rewardedRequest_ = rewarded; }
    bool rewardedRequest() const { return rewardedRequest_; }
    bool isReady(const char* placement) const;
    void show(const char* placement);

private:
    engine::NetworkCSdk* sdk() const;
    void onFinish(const std::string& placement, engine::AdResult result);

    bool rewardedRequest_ = false;
};
