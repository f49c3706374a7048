#pragma once
#include <string>

#include "engine/ads_sdk/ad_types.h"

namespace engine {

// The full-screen stand-in for an ad while it is "shown": what the renderer draws.
struct AdPlaceholder {
    std::string text;  // "Ad network A: interstitial"
    AdNetwork network = AdNetwork::A;
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0.0;  // real time until it closes by itself
    bool skippable() const { return kind != AdKind::Interstitial; }
};

}  // namespace engine
