#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

// Pays the owed rewarded-video reward. Runs on the main thread only: the ad adapters hand
// reports from the networks' threads over before calling GiveReward.
class OnRewardedComplete : public engine::Behaviour, public engine::SingleInstance<OnRewardedComplete> {
public:
    static constexpr int kReward = 100;

    void awake() override;
    // "FreeCash" exactly 1: clears it and adds kReward to "TotalEarning"; otherwise nothing.
    void GiveReward();
};
