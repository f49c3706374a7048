/*
 * Maps the ad enums to fixed, lower-case names and network letters for texts and keys. The
 * functions return string literals, so callers need not free or copy the result, and it is never
 * null.
 */
#include "engine/ads_sdk/ad_types.h"

namespace engine {

// The letter is part of the settings keys as well as the placeholder text: changing "A" would make
// the sandbox look up other keys than "NetAFillRate" and "NetALoadDelay".
const char* adNetworkLetter(AdNetwork network) {
    switch (network) {
        case AdNetwork::A:
            return "A";
        case AdNetwork::B:
            return "B";
        case AdNetwork::C:
            return "C";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Video:
            return "video";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    return "?";
}

const char* adResultName(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            return "finished";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Failed:
            return "failed";
    }
    return "?";
}

const char* bannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return "top";
        case BannerPosition::Bottom:
            return "bottom";
        case BannerPosition::TopLeft:
            return "top-left";
        case BannerPosition::TopRight:
            return "top-right";
        case BannerPosition::BottomLeft:
            return "bottom-left";
        case BannerPosition::BottomRight:
            return "bottom-right";
        case BannerPosition::Center:
            return "centre";
    }
    return "?";
}

}  // namespace engine
