#pragma once
#include <string>

#include "engine/core/behaviour.h"

// The identifiers with which the ad networks start. The scene builder fills them from the
// settings of the same names; they are never logged.
class AdIds : public engine::Behaviour {
public:
    static engine::Ref<AdIds> _instance;

    std::string NetAAppId;
    std::string NetABannerId;
    std::string NetAInterstitialId;
    std::string NetARewardedVideoId;
    std::string NetCAdId;

    void awake() override;
};
