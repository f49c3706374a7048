/*
 * Builds the banner's label from its network's letter, whatever its state.
 */
#include "engine/ads_sdk/sandbox_banner.h"

namespace engine {

std::string SandboxBanner::text() const {
    return std::string("Ad network ") + adNetworkLetter(network_) + ": banner";
}

}  // namespace engine
