#pragma once
#include <string>

namespace engine {

enum class AdNetwork { A, B, C };
enum class AdKind { Interstitial, Video, RewardedVideo };
// How a shown ad ended: watched to the end (or an interstitial closed), skipped, or not shown.
enum class AdResult { Finished, Skipped, Failed };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdReward {
    std::string currency;
    int amount = 0;
};

// "A", "B", "C".
const char* adNetworkLetter(AdNetwork network);
const char* adKindName(AdKind kind);
const char* adResultName(AdResult result);
const char* bannerPositionName(BannerPosition position);

}  // namespace engine
